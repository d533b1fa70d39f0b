// A font baked from DejaVu, read by the game's font class, measured and drawn.
#include "CoreHarness.h"
#include "FontBaker.h"
#include "ScratchData.h"
#include "vornFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// "Нет хода!" in the game's 8-bit text encoding.
const char* const NO_MOVE = "\xCD\xE5\xF2 \xF5\xEE\xE4\xE0!";
constexpr uint32 BACKGROUND = 0xFF000000;

struct Record
{
    int32_t x, y, w, h, pre, post;
};
} // namespace

TEST(FontBakeDraw, BakedTextMeasuresItsAdvancesAndCentresOnItsPosition)
{
    testing_support::CoreWindow window;
    ASSERT_TRUE(window.ok);
    fontbake::BakeOptions options;
    options.fontFile = DEJAVU;
    options.pixelSize = 24;
    fontbake::BakedFont baked;
    std::string error;
    ASSERT_TRUE(fontbake::BakeFont(options, baked, error)) << error;
    ScratchData data;
    ASSERT_TRUE(fontbake::WriteBakedFont(baked, data.root + "/dejavu24.vfnt", error)) << error;

    auto record = [&](unsigned char c)
    {
        Record r;
        std::memcpy(&r, baked.vfnt.data() + 12 + 24 * c, sizeof r);
        return r;
    };
    vornFont font("dejavu24.vfnt");
    EXPECT_EQ(font.height, float(baked.lineHeight));
    float sum = 0;
    for (const char* p = NO_MOVE; *p; ++p)
    {
        Record r = record(static_cast<unsigned char>(*p));
        sum += float(r.pre + r.w + r.post);
    }
    float width = font.GetStringWidth(NO_MOVE, false);
    EXPECT_EQ(width, sum);

    ASSERT_TRUE(window.core->BeginScene(nullptr));
    window.core->Clear(BACKGROUND);
    font.Render(512, 200, FONT_CENTER, NO_MOVE);
    window.core->EndScene();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(window.core->ReadBackPixels(nullptr, pixels, w, h));

    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((pixels[size_t(y) * w + x] & 0xFF) > 0x40)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LE(left, right);
    // The ink runs from the first glyph's left bearing to the last glyph's
    // right side bearing around the centred advance box.
    float start = 512 - width / 2;
    Record first = record(0xCD), last = record('!');
    EXPECT_NEAR(left, start + first.pre, 1.5);
    EXPECT_NEAR(right + 1, start + width - last.post, 1.5);
    // All of it lies within the line that starts at y.
    EXPECT_GE(top, 200);
    EXPECT_LT(bottom, 200 + baked.lineHeight);
}
