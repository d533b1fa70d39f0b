/*
 * Animates a level pearl and turns the mouse over it into reports. PEARL_APPEAR runs through
 * PEARL_SETTLE and PEARL_FLASH to PEARL_REST, while PEARL_VANISH goes to PEARL_REST directly.
 * Update tests the mouse first, then steps the state, then the hop, and reads the two keys last.
 * Render combines size and hop with the perspective scale fixed at construction. The glow's own
 * colour carries the fade from Update to Render, so code that recolours it for one draw must put
 * it back.
 */
#include "PearlObj.h"

#include "AquaProject.h"
#include "PearlReporter.h"
#include "SceneResources.h"
#include "vornAnimation.h"
#include "vornSprite.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr int kLeftButton = 1;
constexpr int kReplayKey = 66; // B
constexpr int kVanishKey = 86; // V

constexpr float kFrameSize = 64.0f;
constexpr float kHotX = 32.0f, kHotY = 39.0f;
constexpr int kGlowFrames = 12;
constexpr float kGlowFps = 30.0f;
constexpr int kPictureFrames = 4;

// Popping in: growing past full size, settling back, then the glow fades.
constexpr float kGrowRate = 5.0f;
// Growth to just over 1 takes about 0.2 s, settling to 0.8 another 0.1 s, and the fade 0.5 s.
constexpr float kSettleRate = 2.0f;
constexpr float kSettledSize = 0.8f;
constexpr float kFadeRate = 2.0f;
constexpr float kVanishRate = 4.0f;
// The hop: an upward kick that gravity takes back, in pixels per frame.
constexpr float kHopKick = -1.6f;
constexpr float kHopGravity = 10.0f;

constexpr uint32 kGlowHidden = 0x00FFFFFF;
constexpr uint32 kWhite = 0xFFFFFFFF;
constexpr uint32 kShadowColour = 0x5FFFFFFF;
constexpr float kShadowScale = 0.4f;
constexpr float kShadowDrop = 8.0f;
constexpr float kCaptionX = 20.0f, kCaptionY = -20.0f;

std::unique_ptr<vornAnimation> strip(const char* name, int frames, float fps)
{
    vornTexture texture = SceneTexture(name);
    if (!texture)
        return nullptr;
    auto a = std::make_unique<vornAnimation>(texture, frames, fps, 0, 0, kFrameSize, kFrameSize);
    a->hotX = kHotX;
    a->hotY = kHotY;
    return a;
}

uint32 fadingWhite(float fade)
{
    return static_cast<uint32>(static_cast<int>(255.0f - 255.0f * fade)) << 24 | 0xFFFFFFu;
}
} // namespace

PearlObj::PearlObj(float atX, float height, float atDepth, int atLevel, float atScale, int atFrame,
                   PearlReporter* to)
    : AquaObj(AQUA_PEARL), x(atX), depth(atDepth), level(atLevel), frame(atFrame), reporter(to)
{
    float perspective = 1.0f;
    y = AquaProject(height, atDepth, &perspective);
    scale = perspective * atScale;
    glow = strip(kGlow, kGlowFrames, kGlowFps);
    if (glow)
    {
        glow->SetMode(LOOP);
        glow->Play();
    }
    picture = strip(kPicture, kPictureFrames, 0.0f);
    if (picture)
        picture->SetFrame(frame);
    // Borrowed and shared with other users, so Render sets its colour before each draw.
    shadow = SceneSprite(kShadow);
    if (g_resManager)
    {
        char key[32];
        // Levels count from 0 but caption names from 1: level 0 looks up "LevelName_01".
        std::snprintf(key, sizeof key, kCaptionKey, level + 1);
        caption = g_resManager->GetText(key);
    }
    // Must follow the creation of the glow, whose colour it sets to fully transparent.
    SetState(PEARL_APPEAR);
}

PearlObj::~PearlObj() = default;

// Appearing and vanishing restart the hop and the fade; the other states change nothing but the
// state itself. Vanishing keeps the current size, so the pearl shrinks from whatever size it had.
void PearlObj::SetState(int to)
{
    state = to;
    if (to == PEARL_APPEAR)
    {
        hop = 0;
        size = 0;
        hopSpeed = kHopKick;
        fade = 0;
        if (glow)
            glow->SetColor(kGlowHidden);
    }
    else if (to == PEARL_VANISH)
    {
        hop = 0;
        hopSpeed = 0;
        fade = 0;
        if (glow)
            glow->SetColor(kWhite);
    }
}

void PearlObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    if (glow)
        glow->Update(dt);

    float mx = 0, my = 0;
    m_vorn->GetMousePos(&mx, &my);
    // The box follows scale but neither size nor hop, so it holds still during the animation. A
    // scale of 0.8 gives 12 pixels to each side.
    const float half = kHoverHalf * scale;
    hovered = std::fabs(x - mx) < half && std::fabs(y - my) < half;
    if (hovered && m_vorn->WasKeyPressed(kLeftButton) && reporter)
        reporter->SetClickedLevel(level);

    switch (state)
    {
    case PEARL_APPEAR:
        size += kGrowRate * dt;
        if (size > 1)
            state = PEARL_SETTLE;
        break;
    case PEARL_SETTLE:
        size -= kSettleRate * dt;
        if (size < kSettledSize)
            state = PEARL_FLASH;
        break;
    case PEARL_FLASH:
        fade += kFadeRate * dt;
        if (fade > 1)
            state = PEARL_REST;
        else if (glow)
            glow->SetColor(fadingWhite(fade));
        break;
    case PEARL_VANISH:
        size -= kVanishRate * dt;
        // A negative size would draw the pearl mirrored and growing again while the fade is still
        // running.
        if (size < 0)
            size = 0;
        fade += kFadeRate * dt;
        if (fade > 1)
            state = PEARL_REST;
        else if (glow)
            glow->SetColor(fadingWhite(fade));
        break;
    default:
        break;
    }

    // The speed starts at -1.6 and hop subtracts it, so the pearl rises until gravity turns the
    // sign after about 0.16 s. Once it has landed, the clamp below holds it at 0.
    hopSpeed += kHopGravity * dt;
    hop -= hopSpeed;
    if (hop < 0)
        hop = 0;

    if (m_vorn->WasKeyPressed(kReplayKey))
        SetState(PEARL_APPEAR);
    else if (m_vorn->WasKeyPressed(kVanishKey))
        SetState(PEARL_VANISH);
}

void PearlObj::drawAt(vornSprite* sprite, float px, float py, float s)
{
    if (sprite)
        sprite->RenderTransformed(px, py, 0, s, s);
}

void PearlObj::Render()
{
    // The hop shrinks with the pearl, so a small pearl hops less; the shadow leaves hop out and
    // stays on the floor.
    const float px = x, py = y - scale * hop * size, s = size * scale;
    if (state != PEARL_REST && shadow)
    {
        shadow->SetColor(kShadowColour);
        drawAt(shadow, x, y + kShadowDrop * kShadowScale * scale * size, kShadowScale * size * scale);
    }
    drawAt(picture.get(), px, py, s);
    if (hovered)
    {
        if (glow)
        {
            // The hover glow is drawn at full white. The fading colour is then restored because
            // the last draw below, and the frames after it, still use it.
            const uint32 own = glow->quad.v[0].col;
            glow->SetColor(kWhite);
            drawAt(glow.get(), px, py, s);
            glow->SetColor(own);
        }
        if (reporter && caption)
            reporter->SetCaption(caption, static_cast<int>(x + kCaptionX), static_cast<int>(y + kCaptionY));
    }
    if (state != PEARL_REST)
        drawAt(glow.get(), px, py, s);
}
