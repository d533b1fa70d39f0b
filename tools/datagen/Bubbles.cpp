// The bubble every GUI window's particles are drawn with: one bubble centred
// in 64 x 64 frames, wobbling as it rises and catching the light.
#include "Art.h"
#include "Canvas.h"

#include <cmath>

namespace
{
constexpr int kFrameSize = 64;
constexpr int kFrames = 8;
constexpr double kFps = 12.0;
constexpr double kRadius = 26.0;
constexpr double kWobble = 0.07;
constexpr const char* kFile = "bubbles.png";
} // namespace

void drawBubbles(DataTree& tree, ResourceScript& script)
{
    Canvas sheet(kFrameSize * kFrames, kFrameSize);
    for (int f = 0; f < kFrames; ++f)
    {
        const double phase = 2 * M_PI * f / kFrames;
        const double c = kFrameSize / 2.0;
        paint::bubble(sheet.cr(), f * kFrameSize + c, c, kRadius, 1.0 + kWobble * std::sin(phase),
                      0.6 + 0.25 * std::sin(phase * 0.5), 0.5 + 0.5 * std::sin(phase));
    }
    tree.add(std::string("image/") + kFile, sheet.png());
    script.add(kGuiPart, kGuiHeading, ResourceItem::makeTexture("tex_bubbles", kFile));
    script.add(kGuiPart, kGuiHeading,
               ResourceItem::makeAnimation("bubbles", "tex_bubbles", {0, 0, kFrameSize, kFrameSize},
                                           kFrameSize / 2.0, kFrameSize / 2.0, kFrames, kFps, kModeLoop));
}
