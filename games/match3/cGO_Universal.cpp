/*
 * Adds a sparkle to the animated piece: a second animation, copied from a shared one, that is
 * started at creation and again each time a random timer of 2 to 5 seconds runs out.
 */
#include "cGO_Universal.h"

#include "PieceType.h"
#include "vornAnimation.h"
#include "vornResMgr.h"

namespace
{
constexpr float SPARKLE_FRAME_TIME = 0.0625f;
constexpr int SPARKLE_MIN_MS = 2000;
constexpr int SPARKLE_MAX_MS = 5000;
// The sparkle is drawn a little up and left of the piece's centre, faintly.
constexpr float SPARKLE_OFFSET = -5.0f;
constexpr int SPARKLE_ALPHA_CAP = 79;
} // namespace

cGO_Universal::cGO_Universal() : cGO_ObjAni(PIECE_UNIVERSAL, "aniRom", true, false)
{
    if (vornAnimation* shared = g_resManager ? g_resManager->GetAnimation("aniSplash") : nullptr)
    {
        sparkle = std::make_unique<vornAnimation>(*shared);
        sparkle->frameTime = SPARKLE_FRAME_TIME;
        sparkle->Play();
    }
    sparkleTimer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(SPARKLE_MIN_MS, SPARKLE_MAX_MS)));
}

cGO_Universal::~cGO_Universal() = default;

void cGO_Universal::Update(float dt)
{
    cGO_ObjAni::Update(dt);
    if (sparkle)
        sparkle->Update(dt);
    if (sparkleTimer.HasExpired())
    {
        // A new random wait each time lets several Universal pieces sparkle at different moments,
        // though their main frames are in step.
        sparkleTimer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(SPARKLE_MIN_MS, SPARKLE_MAX_MS)));
        if (sparkle)
            sparkle->Play();
    }
}

void cGO_Universal::Draw(float offsetX, float offsetY)
{
    // The piece is drawn first so that the sparkle lies on top of it.
    cGO_ObjAni::Draw(offsetX, offsetY);
    if (alpha > SPARKLE_ALPHA_CAP)
        alpha = SPARKLE_ALPHA_CAP;
    if (!sparkle)
        return;
    sparkle->SetColor(static_cast<uint32>(alpha < 0 ? 0 : alpha) << 24 | 0xFFFFFFu);
    sparkle->RenderTransformed(x + offsetX + SPARKLE_OFFSET, y + offsetY + SPARKLE_OFFSET, 0.0f, 1.0f, 1.0f);
}
