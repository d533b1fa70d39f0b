// A sprite that steps through equal-sized frames laid out in one texture,
// left to right from the first frame and on in rows below. Whoever creates
// one deletes it; resource animations belong to the resource manager and
// objects play their own copies.
#pragma once
#include "vornAnimMode.h"
#include "vornSprite.h"

class vornAnimation : public vornSprite
{
  public:
    // The texture is not owned; (x, y, w, h) is the first frame. Not playing,
    // mode LOOP. A non-positive fps never advances.
    vornAnimation(vornTexture texture, int frameCount, float fps, float x, float y, float w, float h);
    vornAnimation(const vornAnimation& other);

    // n modulo the frame count becomes the current frame; the timer restarts.
    void SetFrame(int n);
    // Stores the mode and goes to its first frame; does not start playing.
    void SetMode(int mode);
    void Play();
    // Steps at most one frame per call; nothing while not playing.
    void Update(float dt);

    int imageWidth;
    bool playing = false;
    float frameTime;
    float timer = 0.0f;
    int mode = LOOP;
    int direction = 1;
    int frameCount;
    int current = 0;
};
