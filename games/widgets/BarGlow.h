// The turning light behind the buttons of the button bars: an own copy of
// the resource sprite "RayGlow", drawn tinted, turned and scaled. Without
// the sprite nothing is drawn. Held by the bar that draws it.
#pragma once
#include "vornTypes.h"

#include <memory>

class vornSprite;

class BarGlow
{
  public:
    static constexpr const char* kSprite = "RayGlow";
    // The faint layer that always turns over a button.
    static constexpr uint32 kFaint = 0x3FFFFFFF;

    BarGlow();
    ~BarGlow();
    BarGlow(const BarGlow&) = delete;
    BarGlow& operator=(const BarGlow&) = delete;

    void Draw(float x, float y, uint32 argb, float angle, float scale);
    bool IsPresent() const { return sprite != nullptr; }

  private:
    std::unique_ptr<vornSprite> sprite;
};
