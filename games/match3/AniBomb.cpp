/*
 * Draws a blast from two pictures, each laid down three times, with the smaller copies more opaque
 * so the centre is densest. Update moves size and life on and answers true once life is below 0,
 * while Draw only reads them. A missing picture is skipped and the timing stays the same.
 */
#include "AniBomb.h"

#include "vornResMgr.h"
#include "vornSprite.h"

namespace
{
constexpr float SWELL_RATE = 16.0f;
constexpr float LIFE_RATE = 2.5f;
constexpr float MAX_START_SIZE = 0.5f;
constexpr uint32 WHITE = 0xFFFFFF;
constexpr uint32 YELLOW = 0xFFFF00;
constexpr uint32 MAGENTA = 0xFF00FF;
constexpr uint32 CYAN = 0x00FFFF;

std::unique_ptr<vornSprite> copyOf(const char* name)
{
    // Draw recolours its sprites, so it works on copies and the manager's shared ones keep their
    // colour.
    vornSprite* shared = g_resManager ? g_resManager->GetSprite(name) : nullptr;
    return shared ? std::make_unique<vornSprite>(*shared) : nullptr;
}
} // namespace

AniBomb::AniBomb(float px, float py) : wave(copyOf("bombwave")), glow(copyOf("bombglow")), x(px), y(py)
{
    size = m_vorn->RandomFloat(0.0f, MAX_START_SIZE);
}

AniBomb::~AniBomb() = default;

void AniBomb::Draw()
{
    const float L = life, S = size;
    if (wave)
    {
        wave->SetColor(Tint(WHITE, L * 32.0f));
        wave->RenderTransformed(x, y, 0.0f, S, S);
        wave->SetColor(Tint(WHITE, L * 128.0f));
        wave->RenderTransformed(x, y, 0.0f, 0.7f * S, 0.7f * S);
        wave->SetColor(Tint(YELLOW, L * 255.0f));
        wave->RenderTransformed(x, y, 0.0f, 0.4f * S, 0.4f * S);
    }
    if (glow)
    {
        glow->SetColor(Tint(WHITE, L * 64.0f));
        glow->RenderTransformed(x, y, -L, S, S);
        glow->SetColor(Tint(MAGENTA, L * 128.0f));
        glow->RenderTransformed(x, y, 0.5f * L, 0.7f * S, 0.7f * S);
        glow->SetColor(Tint(CYAN, L * 255.0f));
        glow->RenderTransformed(x, y, L, 0.4f * S, 0.4f * S);
    }
}

bool AniBomb::Update(float dt)
{
    // Over the 0.4 seconds of life the size gains about 6.2: 16 x 0.4 = 6.4, less some 0.2 for the
    // life term.
    size += SWELL_RATE * dt - life * dt;
    life -= LIFE_RATE * dt;
    return life < 0.0f;
}
