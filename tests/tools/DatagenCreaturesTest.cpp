// The generated characters and prizes as the game reads them: the frame
// counts and modes their code relies on, lids and claws that start and end
// where the code expects them, and layers that line up on one hot spot.
#include "CoreHarness.h"
#include "ImageFiles.h"
#include "vornAnimVAF.h"
#include "vornAnimation.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// The path is relative, so the tests must run from the folder that holds "game". A failed decode
// is reported by file name but does not stop the caller, because a gtest ASSERT cannot be used in
// a function that returns a value.
Pixels picture(const std::string& file)
{
    std::ifstream in("game/image/" + file, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    Pixels p;
    EXPECT_TRUE(decodePng(bytes, p)) << file;
    return p;
}

// Members are destroyed in reverse order, so the resource manager goes before the window it loaded
// its pictures with.
class DatagenCreatures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UseVirtualClock(0, 1);
        // Built here and not as a plain member, because a member would be constructed before SetUp
        // has switched the clock.
        window = std::make_unique<testing_support::CoreWindow>();
        ASSERT_TRUE(window->ok);
        for (const char* folder : {"game", "game/data", "game/image", "game/script"})
            ASSERT_TRUE(resources.AddSearchPath(folder)) << folder;
        // The script is asked for by its bare name, so the search paths have to be in place first.
        ASSERT_TRUE(resources.LoadScript("nerilla.vrc"));
    }

    std::unique_ptr<testing_support::CoreWindow> window;
    vornResMgr resources;
};
} // namespace

TEST_F(DatagenCreatures, AnimationsHaveTheFramesAndModesTheirCodeNeeds)
{
    // The resource default plays once, so the mode decides what loops.
    const struct
    {
        const char* name;
        bool vaf;
        int minFrames;
        bool loops;
    } cases[] = {
        {"orvia0", true, 2, true},           {"orvia1", true, 35, true},      {"orvia2", true, 36, false},
        {"orvia3", true, 2, true},           {"osmi", true, 2, true},         {"aniMonet", false, 21, true},
        {"aniMeduza", false, 2, true},       {"key", false, 2, true},         {"sunduk", false, 2, false},
        {"crab_morganie1", false, 3, false}, {"crab_claw1", false, 2, false}, {"crab_claw2", false, 2, false},
        {"crab_walk1", false, 2, true},      {"crab_walk2", false, 2, true},  {"crab_smile1", false, 1, false},
    };
    for (const auto& c : cases)
    {
        // Names the case in each failure below, including the null checks, which carry no text of
        // their own.
        SCOPED_TRACE(c.name);
        int frames = 0, mode = 0;
        if (c.vaf)
        {
            vornAnimVAF* a = resources.GetVAF(c.name);
            ASSERT_NE(a, nullptr);
            frames = a->frameCount;
            mode = a->mode;
            EXPECT_EQ(a->frames.Count(), frames) << "a rectangle for every frame";
        }
        else
        {
            vornAnimation* a = resources.GetAnimation(c.name);
            ASSERT_NE(a, nullptr);
            frames = a->frameCount;
            mode = a->mode;
        }
        EXPECT_GE(frames, c.minFrames);
        // Only the LOOP bit is compared, so other mode bits may be set freely; a loop that should
        // not be there fails as much as a missing one.
        EXPECT_EQ((mode & LOOP) != 0, c.loops);
    }
    // The table only sets a lower limit of 2; for this one a third frame would be wrong too.
    EXPECT_EQ(resources.GetAnimation("sunduk")->frameCount, 2) << "open and closed";
}

TEST_F(DatagenCreatures, TheCrabsLidsAreOpenBeforeAndAfterABlinkAndItsPupilsSitInItsEyes)
{
    vornAnimation* blink = resources.GetAnimation("crab_morganie1");
    ASSERT_NE(blink, nullptr);
    const Pixels lids = picture("crab_morganie1.png");
    const int w = static_cast<int>(blink->srcW), h = static_cast<int>(blink->srcH);
    // Counts the pixels of one frame that are not fully transparent. Frames lie row by row: with 2
    // columns, frame 3 is in column 1 of row 1, so its corner is at (w, h).
    auto opaque = [&](int frame)
    {
        const int columns = lids.width / w;
        const int x0 = (frame % columns) * w, y0 = (frame / columns) * h;
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += lids.alphaAt(x, y) > 0;
        return n;
    };
    EXPECT_EQ(opaque(0), 0) << "never played, the blink shows nothing";
    EXPECT_EQ(opaque(blink->frameCount - 1), 0) << "played out, nor does it";
    EXPECT_GT(opaque(blink->frameCount / 2), 200);

    // The game draws the pupil at the draw point and again 19, 12 on at 1.2
    // times the size; both must land on the whites of the eye layer.
    vornSprite* pupil = resources.GetSprite("crab_eye1");
    vornSprite* eyes = resources.GetSprite("crab_eye2");
    ASSERT_TRUE(pupil && eyes);
    const Pixels white = picture("crab_eye2.png");
    // The pupil's centre as an offset from the draw point: a sprite 20 wide with its hot spot at 5
    // has its centre 10 - 5 = 5 to the right.
    const float cx = pupil->srcW / 2 - pupil->hotX, cy = pupil->srcH / 2 - pupil->hotY;
    // Scaling works about the hot spot, so the second pupil's offset grows by 1.2 before the shift
    // of 19, 12 is added.
    const float centres[][2] = {{cx - 1, cy}, {19 + 1.2f * cx, 12 + 1.2f * cy}};
    for (const auto& c : centres)
    {
        // Adding the eye layer's hot spot turns an offset from the shared draw point into a pixel
        // of the eye picture.
        const int x = static_cast<int>(eyes->hotX + c[0]), y = static_cast<int>(eyes->hotY + c[1]);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < white.width && y < white.height);
        const uint32_t px = white.at(x, y);
        EXPECT_EQ(px >> 24, 255u);
        EXPECT_GT(px & 0xFF, 200u) << "white, not the stalk";
    }
}

TEST_F(DatagenCreatures, TheHeroineHoversAboveHerFloorPointAndHerFetchFramesShareHerHips)
{
    vornAnimVAF* hover = resources.GetVAF("orvia0");
    ASSERT_NE(hover, nullptr);
    const Pixels sheet = picture("orvia0_0.png");
    const vornAnimVAF::Frame f = hover->frames.At(0);
    // The hot spot counts from the frame's corner, so the frame's place in the sheet is added.
    const int hx = static_cast<int>(f.x + hover->baseHotX), hy = static_cast<int>(f.y + hover->baseHotY);
    EXPECT_EQ(sheet.alphaAt(hx, hy), 255) << "her hips are the hot spot";
    // Drawn 140 of her units above the floor point, her fluke reaches down
    // to it.
    int lowest = 0;
    // Rows are scanned downwards, so the last hit is the lowest row; alpha of 128 or less is
    // passed over as soft edge.
    for (int y = static_cast<int>(f.y); y < static_cast<int>(f.y + f.h); ++y)
        for (int x = static_cast<int>(f.x); x < static_cast<int>(f.x + f.w); ++x)
            if (sheet.alphaAt(x, y) > 128)
                lowest = y;
    EXPECT_NEAR(lowest - hy, 140, 20);

    for (const char* name : {"orvia1", "orvia2", "orvia3"})
    {
        vornAnimVAF* a = resources.GetVAF(name);
        ASSERT_NE(a, nullptr);
        // orvia1 is the reference and comes first in the list, so its own null check has passed
        // before it is dereferenced here.
        EXPECT_EQ(a->baseHotX, resources.GetVAF("orvia1")->baseHotX) << name;
        EXPECT_EQ(a->baseHotY, resources.GetVAF("orvia1")->baseHotY) << name;
    }
}
