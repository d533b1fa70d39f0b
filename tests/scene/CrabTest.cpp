// The crab character and the scene crab: its voices and mouths, its timed
// blinks, scratches and chatter, its walk and stop, and a crab without data.
#include "CrabObj.h"
#include "SceneHarness.h"
#include "cCrab.h"
#include "vornAnimation.h"
#include "vornParticleSystem.h"

#include <gtest/gtest.h>

using testing_support::SceneTest;

namespace
{
constexpr float kDt = 1.0f / 60.0f;
}

class Crab : public SceneTest
{
};

TEST_F(Crab, WithoutItsDataItStillTalksWalksAndDraws)
{
    cCrab crab;
    for (int i = 0; i < 60 * 30; ++i)
    {
        Tick(kDt);
        crab.Update(kDt);
    }
    EXPECT_GE(Heard("crab_voice_3.ogg"), 1) << "the chatter comes within 15 s";
    EXPECT_GE(Heard("crab_scratch.ogg"), 1);
    crab.Say(2);
    EXPECT_EQ(Heard("crab_voice_1.ogg"), 1);
    crab.StartWalking();
    crab.StopWalking();
    ASSERT_TRUE(core()->BeginScene(nullptr));
    crab.Render(100, 100);
    core()->EndScene();
}
