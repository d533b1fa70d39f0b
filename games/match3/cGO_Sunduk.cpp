/*
 * Draws the chest in place of the base class's drawing, so the wobble, pop and fade-in never show
 * on it.
 */
#include "cGO_Sunduk.h"

#include "PieceType.h"
#include "vornAnimation.h"

namespace
{
constexpr int CLOSED_FRAME = 1;
constexpr float CHEST_SCALE = 0.45f;
// A chest right of the screen's middle is mirrored so it faces the middle.
constexpr float MIRROR_FROM_X = 512.0f;
constexpr float OFFSET_X_MIRRORED = 16.0f;
constexpr float OFFSET_X = 2.0f;
constexpr float OFFSET_Y = 13.0f;
} // namespace

cGO_Sunduk::cGO_Sunduk() : cGO_ObjAni(PIECE_SUNDUK, "sunduk", false, false)
{
    if (animation)
        animation->SetFrame(CLOSED_FRAME);
}

cGO_Sunduk::~cGO_Sunduk() = default;

void cGO_Sunduk::Draw(float offsetX, float offsetY)
{
    if (!animation)
        return;
    // The side is judged by the piece's own x, without the draw offset, and exactly 512 is not
    // mirrored: x 600 draws at 616 and x 300 at 302, before offsetX.
    const bool mirrored = x > MIRROR_FROM_X;
    animation->SetFlip(mirrored, false, false);
    animation->quad.blend = BLEND_ALPHABLEND;
    animation->SetColor(static_cast<uint32>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha) << 24 | 0xFFFFFFu);
    const float px = x + offsetX + (mirrored ? OFFSET_X_MIRRORED : OFFSET_X);
    animation->RenderTransformed(px, y + offsetY + OFFSET_Y, 0.0f, CHEST_SCALE, CHEST_SCALE);
}
