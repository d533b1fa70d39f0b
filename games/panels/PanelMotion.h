// How the game's pop-up panels come and go: dropped in from the top, they
// grow out of nothing while sinking, and shrink away the same way as they
// sink further. A plain value held by each panel (the results, help and
// high-score panels).
#pragma once

class PanelMotion
{
public:
    // Where a panel starts when it opens, and how fast.
    static constexpr float kOpenX = 512;
    static constexpr float kOpenY = 100;
    static constexpr float kOpenSpeed = 4;
    // How far the panel sinks for each unit it grows or shrinks.
    static constexpr float kSink = 270;

    // Back to the start: nothing shown, at (512, 100), speed 4, no turn.
    void Open();
    // One frame of growing; true in the frame it has grown to full size.
    bool Grow(float dt);
    // One frame of shrinking; true in the frame it has shrunk to nothing.
    bool Shrink(float dt);

    float x = kOpenX, y = kOpenY;
    float fade = 0;    // horizontal scale of the panel and what is on it
    float opening = 0; // vertical scale, and the factor of every vertical offset
    float turn = 0;    // radians
    float speed = kOpenSpeed;
};
