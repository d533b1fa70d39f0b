// The one 2D picture: a rectangle cut out of a texture, drawn as one quad
// through the batcher, plainly, rotated and scaled about its hot spot, or
// stretched; mirrored, tinted per vertex and given a depth. Whoever creates a
// sprite deletes it; resource sprites belong to the resource manager, and
// many objects keep their own copies of them.
#pragma once
#include "vornBasic.h"

class vornSprite : public vornBasic
{
  public:
    // Loads the file as a texture the sprite owns; the source rectangle runs
    // from (x, y) over the image's own size.
    vornSprite(const char* file, float x, float y);
    // A sprite over a texture it does not own (0 for none).
    vornSprite(vornTexture texture, float x, float y, float w, float h);
    // Loads the file as a texture the sprite owns.
    vornSprite(const char* file, float x, float y, float w, float h);
    // Shares the texture but never owns it, so only the original frees it.
    vornSprite(const vornSprite& other);
    vornSprite& operator=(const vornSprite&) = delete;
    ~vornSprite() override;

    // Each draw writes the four screen corners and sends one quad.
    void Render(float x, float y);
    // vScale 0 means vScale = hScale; rotation in radians about the hot spot.
    void RenderTransformed(float x, float y, float rotation, float hScale, float vScale);
    // Ignores the hot spot.
    void RenderStretched(float x1, float y1, float x2, float y2);

    // vertex 0..3 (top-left, top-right, bottom-right, bottom-left), -1 all.
    void SetColor(uint32 argb, int vertex = -1);
    void SetZ(float z, int vertex = -1);
    void SetFlip(bool flipX, bool flipY, bool flipHot);
    // Moves the source rectangle (and sizes it when setSize); the mirroring
    // stays as it was.
    void SetTextureRect(float x, float y, float w, float h, bool setSize);
    // Changes the texture (ownership unchanged), rescaling the texture
    // coordinates when its size differs.
    void SetTexture(vornTexture texture);

    // Owners read and set these directly (blend is quad.blend).
    vornQuad quad;
    float srcX, srcY, srcW, srcH;
    float texW = 1.0f, texH = 1.0f;
    float hotX = 0.0f, hotY = 0.0f;
    bool flipX = false, flipY = false;
    bool flipHot = false;
    bool ownsTexture = false;

  protected:
    // Texture coordinates of the rectangle (x, y, w, h) in texture pixels,
    // with the current mirroring applied again.
    void mapTextureRect(float x, float y, float w, float h);

  private:
    void init(vornTexture texture, bool owns, bool imageSize, float x, float y, float w, float h);
    void drawCorners(const float (&xs)[4], const float (&ys)[4]);
};
