// A sprite that steps through frames listed one by one in a VAF text file,
// each with its own texture (numbered image files), source rectangle and
// hot-spot offset. It owns the frame textures it loaded. Whoever creates one
// deletes it; resource VAFs belong to the resource manager.
#pragma once
#include "PtrArray.h"
#include "vornAnimMode.h"
#include "vornSprite.h"

#include <string>

class vornAnimVAF : public vornSprite
{
  public:
    // One RECT line of the file.
    struct Frame
    {
        int texture;
        float offX, offY;
        float x, y, w, h;
    };

    // Reads the file and loads its frame textures. A missing file gives an
    // animation without frames, which draws nothing but its empty rectangle.
    explicit vornAnimVAF(const char* file);
    vornAnimVAF(const vornAnimVAF&) = delete;
    ~vornAnimVAF() override;

    // The same frame selection, modes and stepping as vornAnimation.
    void SetFrame(int n);
    void SetMode(int mode);
    void Play();
    void Update(float dt);

    bool playing = false;
    float frameTime;
    float timer = 0.0f;
    int mode = LOOP;
    int direction = 1;
    int frameCount = 0;
    int current = 0;
    vornArray<Frame> frames;
    PtrArray textures; // vornTexture by texture number; 0 where none loaded
    float baseHotX = 0.0f, baseHotY = 0.0f;

  private:
    void read(char* text, int length, const char* file);
    void loadTextures();
    vornTexture textureFor(int number);

    std::string m_prefix; // frame textures are prefix + number + ".png"
};
