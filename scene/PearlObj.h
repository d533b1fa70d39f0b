// One level's button on the map: a pearl lying in the scene that pops in
// with a hop and a flash of glow, shows the level's name while the mouse is
// over it and reports a click to the screen that laid it out. The scene owns
// the pearl; the pearl owns its two animations and borrows the textures, the
// shadow and the reporter.
#pragma once
#include "AquaObj.h"

#include <memory>

class PearlReporter;
class vornAnimation;
class vornSprite;

enum PearlState
{
    PEARL_APPEAR = 0,
    PEARL_VANISH = 1,
    PEARL_REST = 2,
    PEARL_SETTLE = 3,
    PEARL_FLASH = 4,
};

class PearlObj : public AquaObj
{
public:
    static constexpr const char* kPicture = "pearls";
    static constexpr const char* kGlow = "pearls_sel";
    static constexpr const char* kShadow = "fish_shadow";
    static constexpr const char* kCaptionKey = "LevelName_%02d";
    // The hover box is this many pixels (times the scale) to each side of
    // the floor point.
    static constexpr float kHoverHalf = 15.0f;

    // frame: the picture 0..3 (none, bronze, silver, gold). reporter may be
    // null (nothing is reported).
    PearlObj(float x, float height, float depth, int level, float scale, int frame, PearlReporter* reporter);
    ~PearlObj() override;

    void SetState(int state);

    void Update(float dt, PtrArray* objects) override;
    void Render() override;
    Vec3 GetPos() override { return {x, y, depth}; }

    int GetState() const { return state; }
    int GetLevel() const { return level; }
    int GetFrame() const { return frame; }
    float GetScale() const { return scale; }
    float GetSize() const { return size; }
    float GetHop() const { return hop; }
    bool IsHovered() const { return hovered; }

private:
    void drawAt(vornSprite* picture, float px, float py, float s);

    std::unique_ptr<vornAnimation> glow;
    std::unique_ptr<vornAnimation> picture;
    float x, y, depth;
    float scale = 1.0f;
    float size = 0.0f;
    float hop = 0.0f;
    float fade = 0.0f;
    int state = PEARL_APPEAR;
    bool hovered = false;
    float hopSpeed = 0.0f;
    int level;
    int frame;
    PearlReporter* reporter;
    const char* caption = nullptr; // the level's name, looked up once
    vornSprite* shadow = nullptr;
};
