// The start banner's stages in their order, the go moment's timing, and the
// banner ending at any frame rate, steady or uneven, so a level never stays
// waiting for it.
#include "ParticleTestFolder.h"
#include "cMessageGo.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// Runs the banner with the given frame times until it ends or a minute has
// passed; answers the stages seen, each run of equal stages once, and the
// seconds from Start to the go moment (-1 when it never came).
struct BannerRun
{
    std::vector<int> stages;
    float goAt = -1;
    bool ended = false;
    bool goSeenEarly = false;
};

template <typename NextDt> BannerRun RunBanner(cMessageGo& banner, NextDt nextDt)
{
    BannerRun run;
    banner.Start();
    float t = 0;
    while (t < 60)
    {
        const float dt = nextDt();
        banner.Update(dt);
        t += dt;
        const int stage = banner.GetStage();
        if (run.stages.empty() || run.stages.back() != stage)
            run.stages.push_back(stage);
        if (stage == cMessageGo::GO_MOMENT && run.goAt < 0)
            run.goAt = t;
        if (run.goAt < 0 && banner.GetGoAlpha() > 0)
            run.goSeenEarly = true;
        if (stage == cMessageGo::IDLE)
        {
            run.ended = true;
            break;
        }
    }
    return run;
}

class StartBanner : public ::testing::Test
{
  protected:
    ParticleTestFolder folder; // no data: the banner runs without pictures or bubbles
};
} // namespace

TEST_F(StartBanner, AtSixtyFramesASecondItRunsItsStagesInOrder)
{
    cMessageGo banner;
    EXPECT_EQ(banner.GetStage(), cMessageGo::IDLE);
    const BannerRun run = RunBanner(banner, [] { return 1.0f / 60; });
    EXPECT_EQ(run.stages, (std::vector<int>{4, 5, 2, 6, 7, 8, 9, 3, 0}));
    // The rise (440 pixels, speeding up over the first 240 and braking
    // after) takes about 0.8 s, then the sign waits a second.
    EXPECT_GT(run.goAt, 1.7f);
    EXPECT_LT(run.goAt, 1.9f);
    EXPECT_FALSE(run.goSeenEarly) << "the go sign shows before its moment";

    // A second run goes the same way.
    const BannerRun again = RunBanner(banner, [] { return 1.0f / 60; });
    EXPECT_EQ(again.stages, run.stages);
    EXPECT_FLOAT_EQ(again.goAt, run.goAt);
}

TEST_F(StartBanner, ItEndsAtEverySteadyFrameRate)
{
    // Among these are rates at which the braking sign would stop just short
    // of its resting line and swing for ever (15 frames a second, for one).
    const float rates[] = {5,      6.5f,  6.8f, 8.8f, 10.9f, 12, 13, 15,  15.1f, 17.2f,
                           19.25f, 21.4f, 24,   30,   50,    60, 75, 120, 144};
    for (float fps : rates)
    {
        cMessageGo banner;
        const BannerRun run = RunBanner(banner, [fps] { return 1.0f / fps; });
        EXPECT_TRUE(run.ended) << fps << " frames a second";
        EXPECT_GT(run.goAt, 1.3f) << fps;
        EXPECT_LT(run.goAt, 2.6f) << fps;
        EXPECT_EQ(run.stages.front(), cMessageGo::RISING) << fps;
    }
}

TEST_F(StartBanner, ItEndsAtAnUnevenFrameRate)
{
    std::mt19937 random(15);
    std::uniform_real_distribution<float> jitter(1.0f / 17, 1.0f / 13);
    for (int i = 0; i < 200; ++i)
    {
        cMessageGo banner;
        const BannerRun run = RunBanner(banner, [&] { return jitter(random); });
        ASSERT_TRUE(run.ended) << "run " << i;
        ASSERT_LT(run.goAt, 2.6f) << "run " << i;
    }
}
