/*
 * Cuts the visible part of a picture into four sprites that start out joined and then move apart.
 * The constructor works out the cuts and gives each quarter its speed; after that Update moves and
 * fades them, and Draw uses alpha both as opacity and as scale. The quarters hold their own sprite
 * copies, so the source is not needed after construction.
 */
#include "AnimSchism.h"

#include "vornSprite.h"

#include <algorithm>

namespace
{
// Vertical speed and gravity count in hundreds of pixels, horizontal speed in single pixels: a vy
// of -2 rises 200 pixels a second, a vx of 64 moves 64.
constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr float TURN_DIVISOR = 10.0f;
// Burst speeds, top-left, top-right, bottom-right, bottom-left.
constexpr float BURST_VY[4] = {-2.0f, -2.0f, -1.0f, -1.0f};
constexpr float BURST_VX[4] = {-64.0f, 64.0f, -40.0f, 40.0f};
constexpr float RANDOM_VY = 1.0f;
constexpr float RANDOM_VX = 64.0f;
} // namespace

AnimSchism::AnimSchism(const vornSprite* source, float px, float py, float g, float fade, bool burst)
    : gravity(g), fadeRate(fade)
{
    // The current frame in texture pixels, read from the quad's texture
    // coordinates (an animation moves them from frame to frame).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (source)
    {
        u0 = u1 = source->quad.v[0].tx;
        v0 = v1 = source->quad.v[0].ty;
        // Taking the extremes of all corners gives the same rectangle for a mirrored quad. With u
        // from 0.25 to 0.5 on a texture 256 wide, left is 64 and halfW 32.
        for (const vornVertex& v : source->quad.v)
        {
            u0 = std::min(u0, v.tx);
            u1 = std::max(u1, v.tx);
            v0 = std::min(v0, v.ty);
            v1 = std::max(v1, v.ty);
        }
    }
    const float left = source ? u0 * source->texW : 0.0f, top = source ? v0 * source->texH : 0.0f;
    const float halfW = source ? (u1 - u0) * source->texW / 2.0f : 0.0f;
    const float halfH = source ? (v1 - v0) * source->texH / 2.0f : 0.0f;
    // Quarter origins and their pivots at the frame's centre, in the order
    // top-left, top-right, bottom-right, bottom-left.
    const float qx[4] = {left, left + halfW, left + halfW, left};
    const float qy[4] = {top, top, top + halfH, top + halfH};
    // Each pivot is the quarter's corner that touches the frame's centre, so four quarters drawn
    // at the same x, y with no turn form the whole picture.
    const float hx[4] = {halfW, 0.0f, 0.0f, halfW};
    const float hy[4] = {halfH, halfH, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
    {
        Quarter& q = quarters[static_cast<size_t>(i)];
        q.x = px;
        q.y = py;
        if (burst)
        {
            q.vy = BURST_VY[i];
            q.vx = BURST_VX[i];
        }
        else
        {
            q.vy = m_vorn->RandomFloat(-RANDOM_VY, RANDOM_VY);
            q.vx = m_vorn->RandomFloat(-RANDOM_VX, RANDOM_VX);
        }
        if (!source)
        {
            // With nothing to cut, the quarter counts as faded already, and the first Update can
            // end the effect.
            q.alpha = -1.0f;
            continue;
        }
        q.sprite = std::make_unique<vornSprite>(*source);
        q.sprite->SetFlip(false, false, false);
        q.sprite->SetTextureRect(qx[i], qy[i], halfW, halfH, true);
        q.sprite->hotX = hx[i];
        q.sprite->hotY = hy[i];
    }
}

AnimSchism::~AnimSchism() = default;

void AnimSchism::Draw()
{
    for (Quarter& q : quarters)
        if (q.sprite && q.alpha > 0.0f)
        {
            q.sprite->SetColor(White(q.alpha));
            q.sprite->RenderTransformed(q.x, q.y, q.angle, q.alpha, q.alpha);
        }
}

bool AnimSchism::Update(float dt)
{
    bool allGone = true;
    for (Quarter& q : quarters)
    {
        q.vy += gravity * dt;
        // Sideways speed also sets the spin: 64 pixels a second turns 6.4 radians a second, and
        // leftward quarters turn the other way.
        q.angle += dt * q.vx / TURN_DIVISOR;
        q.y += PIXELS_PER_UNIT * dt * q.vy;
        q.x += dt * q.vx;
        q.alpha -= fadeRate * dt;
        // Quarters cut from a picture start at alpha 1 and share one rate, so they vanish
        // together; a fadeRate of 2 takes half a second.
        allGone = allGone && q.alpha < 0.0f;
    }
    return allGone;
}
