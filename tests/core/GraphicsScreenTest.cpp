// The 1024 x 768 virtual screen in back buffers of other sizes: where the
// virtual screen lands (pillarbox, letterbox), the bands EndScene clears,
// and the mapping of window pixels to virtual ones and back.
#include "GraphicsHarness.h"

using namespace graphics_test;

namespace
{
struct Landing
{
    int width, height;
    // First and last back-buffer column and row the virtual screen covers.
    int left, right, top, bottom;
};

void PrintTo(const Landing& l, std::ostream* os) { *os << l.width << " x " << l.height; }

class VirtualScreen : public testing::TestWithParam<Landing>
{
};
} // namespace

TEST_P(VirtualScreen, LandsOnTheExpectedPixels)
{
    const Landing& c = GetParam();
    GraphicsCore g({c.width, c.height});
    ASSERT_TRUE(g.ok);
    ASSERT_EQ(g.core->GetState(STATE_SCREEN_BPP), 32);
    g.Frame(kBlue, [&] {
        vornQuad q = Quad(0, 0, 1024, 768, kWhite);
        g.core->DrawQuad(&q);
    });
    ASSERT_EQ(g.width, c.width);
    ASSERT_EQ(g.height, c.height);
    int midX = (c.left + c.right) / 2, midY = (c.top + c.bottom) / 2;
    EXPECT_EQ(g.At(c.left, midY), kWhite);
    EXPECT_EQ(g.At(c.right, midY), kWhite);
    EXPECT_EQ(g.At(midX, c.top), kWhite);
    EXPECT_EQ(g.At(midX, c.bottom), kWhite);
    if (c.left > 0)
    {
        EXPECT_EQ(g.At(c.left - 1, midY), kBlue) << "the side band is the frame's clear colour";
        EXPECT_EQ(g.At(c.right + 1, midY), kBlue);
    }
    if (c.top > 0)
    {
        EXPECT_EQ(g.At(midX, c.top - 1), kBlack) << "the letterbox band is cleared at the end of the scene";
        EXPECT_EQ(g.At(midX, c.bottom + 1), kBlack);
    }
}

// 1920 x 1080: scale 1.40625; virtual x 0 lands on pixel 239.5 and 1024 on
// 1679.5, so columns 240 to 1679 are covered. 1280 x 1024: scale 1.25 and
// bands of 32 rows. 800 x 600 is exactly 4:3: scaled, no band.
INSTANTIATE_TEST_SUITE_P(BackBuffers, VirtualScreen,
                         testing::Values(Landing{1024, 768, 0, 1023, 0, 767}, Landing{1920, 1080, 240, 1679, 0, 1079},
                                         Landing{1280, 1024, 0, 1279, 32, 991}, Landing{800, 600, 0, 799, 0, 599}));

TEST(VirtualScreen, FullScreenTakesTheDesktopAndClearsLetterboxBandsOverWhatWasDrawnThere)
{
    // The test display is 1280 x 1024.
    GraphicsCore g({1024, 768, true});
    ASSERT_TRUE(g.ok);
    g.Frame(kBlue, [&] {
        vornQuad q = Quad(-200, -200, 1224, 968, kWhite);
        g.core->DrawQuad(&q);
    });
    ASSERT_EQ(g.width, 1280);
    ASSERT_EQ(g.height, 1024);
    for (int y : {0, 31, 992, 1023})
        for (int x : {0, 640, 1279})
            EXPECT_EQ(g.At(x, y), kBlack) << x << "," << y;
    for (int y : {32, 991})
        EXPECT_EQ(g.At(640, y), kWhite) << y;
}

TEST(VirtualScreen, PillarboxSideBandsKeepWhatWasDrawnThere)
{
    GraphicsCore g({1920, 1080});
    ASSERT_TRUE(g.ok);
    g.Frame(kBlue, [&] {
        vornQuad q = Quad(-200, 0, 1224, 768, kWhite);
        g.core->DrawQuad(&q);
    });
    EXPECT_EQ(g.At(10, 540), kWhite);
    EXPECT_EQ(g.At(1910, 540), kWhite);
}

TEST(VirtualScreen, LetterboxBandsNeedTheDepthBufferToBeCleared)
{
    // The bands go in one clear of colour and depth, which a screen without a
    // depth buffer refuses.
    GraphicsCore g({1280, 1024, false, false});
    ASSERT_TRUE(g.ok);
    g.Frame(kBlue, [&] {});
    EXPECT_EQ(g.At(640, 0), kBlue);
}

TEST(VirtualScreen, WindowAndVirtualPixelsMapBothWays)
{
    struct Case
    {
        int width, height;
        float wx, wy, vx, vy; // WindowToVirtual(wx, wy) == (vx, vy)
        float px, py, qx, qy; // VirtualToWindow(px, py) == (qx, qy)
    };
    const Case cases[] = {
        {1024, 768, 17, 500, 17, 500, 17, 500, 17, 500},
        // The once-rounded band is 239.99998: window 240 is virtual 0, and
        // virtual 0 goes back to window 239.
        {1920, 1080, 240, 0, 0, 0, 0, 0, 239, 0},
        {1920, 1080, 1679, 1079, 1023, 767, 1024, 768, 1680, 1080},
        {1280, 1024, 0, 32, 0, 0, 1023, 767, 1278, 990},
        {1280, 1024, 1279, 10, 1023, -17, 512, 384, 640, 512},
        {800, 600, 799, 599, 1022, 766, 1023, 767, 799, 599},
    };
    for (const Case& c : cases)
    {
        GraphicsCore g({c.width, c.height});
        ASSERT_TRUE(g.ok);
        float a, b;
        g.core->WindowToVirtual(c.wx, c.wy, &a, &b);
        EXPECT_EQ(a, c.vx) << c.width << "x" << c.height << " window " << c.wx;
        EXPECT_EQ(b, c.vy) << c.width << "x" << c.height << " window " << c.wy;
        g.core->VirtualToWindow(c.px, c.py, &a, &b);
        EXPECT_EQ(a, c.qx) << c.width << "x" << c.height << " virtual " << c.px;
        EXPECT_EQ(b, c.qy) << c.width << "x" << c.height << " virtual " << c.py;
    }
}

TEST(VirtualScreen, FormatsSortIntoDepthClasses)
{
    const std::pair<uint32_t, int> cases[] = {
        {platform::GFX_FMT_A8R8G8B8, 5}, {platform::GFX_FMT_X8R8G8B8, 4}, {platform::GFX_FMT_R5G6B5, 1},
        {platform::GFX_FMT_X1R5G5B5, 2}, {platform::GFX_FMT_A1R5G5B5, 3}, {platform::GFX_FMT_D16, 0},
        {platform::GFX_FMT_UNKNOWN, 0},
    };
    for (auto [format, cls] : cases)
        EXPECT_EQ(VORN_Impl::FormatDepthClass(format), cls) << format;
}

TEST(VirtualScreen, SecondBeginSceneIsRefusedAndEndSceneWithoutSceneShowsNothing)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    g.Frame(kRed, [&] {
        EXPECT_FALSE(g.core->BeginScene(nullptr));
        EXPECT_TRUE(g.core->sceneOpen);
    });
    EXPECT_FALSE(g.core->sceneOpen);
    // Outside a scene drawing is ignored and EndScene presents nothing new.
    vornQuad q = Quad(0, 0, 1024, 768, kGreen);
    g.core->DrawQuad(&q);
    g.core->EndScene();
    g.Read();
    EXPECT_EQ(g.At(512, 384), kRed);
}
