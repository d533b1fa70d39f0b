/*
 * Writes small text animations into a scratch folder, loads them with vornAnimVAF and checks what
 * the object holds afterwards. One full sample is read field by field and then played, while a
 * table of damaged texts states how many frames, records and textures survive. The constructor
 * does the reading, so the file has to be written before the object is made. Play comes before the
 * Update calls that are meant to move the frame, and SetFrame has to follow SetFlip before the
 * mirrored hot spot is read.
 */
#include "ScratchData.h"
#include "vornAnimVAF.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The numbers of a RECT line are texture, offset x, offset y, then x, y, width and height in the
// texture. The RECT lines before and after the braces are decoys that would raise the record count
// from 3 to 5.
const char* const FULL_VAF = "// a walking crab\n"
                             "RECT = 9, 9, 9, 9, 9, 9, 9\n"
                             "ANIMATION {\n"
                             "  TEXTURE = \"crab_\"\n"
                             "  HOTSPOT = 32, 16\n"
                             "  FRAMES = 3\n"
                             "  BLEND = ALPHAADD, COLORADD\n"
                             "  COLOR = \"80FF0000\"\n"
                             "  MODE = PINGPONG, LOOP\n"
                             "  FPS = 10\n"
                             "  RECT = 0, 2, 4, 0, 0, 64, 32\n"
                             "  RECT = 0, 0, 0, 64, 0, 60, 30\n"
                             "  RECT = 1, -3, 1, 0, 32, 50, 40\n"
                             "}\n"
                             "RECT = 1, 1, 1, 1, 1, 1, 1\n";
} // namespace

TEST(vornAnimVAF, ReadsEveryKeyOfTheBlock)
{
    ScratchData data;
    ASSERT_TRUE(data.attached);
    data.Write("crab.vaf", FULL_VAF);
    vornAnimVAF a("crab.vaf");

    EXPECT_EQ(a.frameCount, 3);
    ASSERT_EQ(a.frames.Count(), 3); // the RECT lines outside the block are not read
    EXPECT_EQ(a.frames.At(2).texture, 1);
    EXPECT_EQ(a.frames.At(2).offX, -3.0f);
    EXPECT_EQ(a.frames.At(2).h, 40.0f);
    EXPECT_EQ(a.baseHotX, 32.0f);
    EXPECT_EQ(a.baseHotY, 16.0f);
    EXPECT_EQ(a.quad.blend, BLEND_COLORADD);
    EXPECT_EQ(a.mode, PINGPONG | LOOP);
    EXPECT_FLOAT_EQ(a.frameTime, 0.1f);
    for (const vornVertex& v : a.quad.v)
    {
        // The COLOR text is read as hexadecimal with alpha in the top byte, and all corners of the
        // quad get the same value.
        EXPECT_EQ(v.col, 0x80FF0000u);
        EXPECT_EQ(v.z, 0.0f);
    }
    // Texture numbers 0, 0, 1 load two files.
    EXPECT_EQ(a.textures.Count(), 2);

    // Frame 0: its own rectangle, the hot spot moved by its offset.
    EXPECT_EQ(a.current, 0);
    EXPECT_EQ(a.srcW, 64.0f);
    EXPECT_EQ(a.hotX, 30.0f);
    EXPECT_EQ(a.hotY, 12.0f);
    a.SetFrame(2);
    EXPECT_EQ(a.srcY, 32.0f);
    EXPECT_EQ(a.srcW, 50.0f);
    // The offset is subtracted from the base hot spot: 32 - (-3) = 35 and 16 - 1 = 15.
    EXPECT_EQ(a.hotX, 35.0f);
    EXPECT_EQ(a.hotY, 15.0f);

    // Mirrored, the offset counts from the other side.
    a.SetFlip(true, false, false);
    a.SetFrame(0);
    // Mirrored in x, the hot spot is offset + width - base: 2 + 64 - 32 = 34, against 30
    // unmirrored.
    EXPECT_EQ(a.hotX, 2.0f + 64.0f - 32.0f);
    EXPECT_EQ(a.hotY, 12.0f);
}

TEST(vornAnimVAF, PlaysThroughItsFrames)
{
    ScratchData data;
    data.Write("crab.vaf", FULL_VAF);
    vornAnimVAF a("crab.vaf");
    a.Play();
    std::vector<int> shown{a.current};
    for (int i = 0; i < 6; ++i)
    {
        // At 10 FPS one call passes exactly one frame time, so every call is one step.
        a.Update(0.1f);
        shown.push_back(a.current);
    }
    // PINGPONG turns round at 2 and at 0 without showing the end frame twice, and LOOP keeps it
    // going after the first return to 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
    EXPECT_TRUE(a.playing);
}

TEST(vornAnimVAF, BrokenFilesGiveSafeAnimations)
{
    struct Case
    {
        const char* name;
        const char* text; // null: no file at all
        // A positive FRAMES value is kept even when there are fewer RECT lines. Zero and negative
        // values give 0, and a missing key falls back to the number of RECT lines.
        int frameCount;
        int records;
        // Counts loaded textures, not the highest number plus one: numbers 0 and 5 give 2, and
        // 2147483647 alone gives 1.
        int textures;
    } cases[] = {
        {"missing", nullptr, 0, 0, 0},
        {"empty", "", 0, 0, 0},
        {"no block", "FRAMES = 3 RECT = 0, 0, 0, 0, 0, 8, 8\n", 0, 0, 0},
        {"frames zero", "ANIMATION { FRAMES = 0 FPS = 10 RECT = 0, 0, 0, 0, 0, 8, 8 }\n", 0, 1, 1},
        {"frames negative", "ANIMATION { FRAMES = -4 FPS = 10 RECT = 0, 0, 0, 0, 0, 8, 8 }\n", 0, 1, 1},
        {"frames missing", "ANIMATION { FPS = 10 RECT = 0, 0, 0, 0, 0, 8, 8 RECT = 0, 0, 0, 8, 0, 8, 8 }\n",
         2, 2, 1},
        {"more frames than lines", "ANIMATION { FRAMES = 5 FPS = 10 RECT = 0, 0, 0, 0, 0, 8, 8 }\n", 5, 1, 1},
        {"no closing brace", "ANIMATION { FRAMES = 2 FPS = 10 RECT = 0, 0, 0, 0, 0, 8, 8\n", 2, 1, 1},
        {"cut off inside a key", "ANIMATION { FRAMES = 2 RECT = 0, 1,", 2, 1, 1},
        {"negative texture",
         "ANIMATION { FRAMES = 2 FPS = 10 RECT = -1, 0, 0, 0, 0, 8, 8 RECT = 7, 0, 0, 0, 0, 8, 8 }\n", 2, 2,
         1},
        {"gap in the numbers",
         "ANIMATION { FRAMES = 2 FPS = 10 RECT = 0, 0, 0, 0, 0, 8, 8 RECT = 5, 0, 0, 0, 0, 8, 8 }\n", 2, 2,
         2},
        {"huge texture number", "ANIMATION { FRAMES = 1 RECT = 2147483647, 0, 0, 0, 0, 8, 8 }\n", 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        ScratchData data;
        if (c.text)
            data.Write("broken.vaf", c.text);
        auto a = std::make_unique<vornAnimVAF>("broken.vaf");
        EXPECT_EQ(a->frameCount, c.frameCount) << c.name;
        EXPECT_EQ(a->frames.Count(), c.records) << c.name;
        EXPECT_EQ(a->textures.Count(), c.textures) << c.name;
        a->Play();
        for (int i = 0; i < 12; ++i)
        {
            a->Update(0.1f);
            // Runs from -20 to 57 in steps of 7, so the requests fall below, inside and beyond the
            // frame range.
            a->SetFrame(i * 7 - 20);
            EXPECT_TRUE(a->current >= 0 && (a->frameCount == 0 || a->current < a->frameCount)) << c.name;
            // Frames beyond the RECT lines, and numbers never loaded, draw untextured.
            if (a->current >= a->frames.Count() || a->frames.At(a->current).texture != 0)
            {
                EXPECT_EQ(a->quad.tex, nullptr) << c.name;
            }
        }
        a->Render(10, 10);
    }
}

TEST(vornAnimVAF, NonPositiveRatesNeverAdvance)
{
    for (const char* fps : {"0", "-10"})
    {
        ScratchData data;
        // With 10 FPS giving 0.1 seconds, a rate of 0 has no finite frame time and -10 has a
        // negative one. Three frames leave room to advance, so staying on 0 comes from the rate.
        data.Write("slow.vaf", std::string("ANIMATION { FRAMES = 3 FPS = ") + fps +
                                   " RECT = 0, 0, 0, 0, 0, 8, 8 RECT = 0, 0, 0, 8, 0, 8, 8 }\n");
        vornAnimVAF a("slow.vaf");
        a.Play();
        for (int i = 0; i < 5; ++i)
            a.Update(100.0f);
        EXPECT_EQ(a.current, 0) << fps;
    }
}
