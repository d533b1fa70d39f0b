// How the map looks to the player, from the build's game data: with no
// level won, with some and with all, a pearl under the mouse with its
// caption, a speech, and the statistics and high-score panels. Each frame
// is checked for what must show and saved as a picture when
// TIDEWANDER_SHOTS names a folder.
#include "MapRig.h"

#include "SaveShot.h"
#include "cAchieve.h"
#include "cHiScore.h"

#include <cstdio>

using namespace maptest;

namespace
{
// Each test seeds the global profile as if a given number of levels were won, shows the map, then
// waits on the map's own state before drawing or checking. Seeding comes before the map is shown,
// because the pearls and the talk follow from that profile. Drawing fills the rig's pixel buffer,
// and the pixel check reads that buffer, so it sees the last frame drawn.
class GUIMapLook : public MapRig
{
protected:
    void Seed(int won)
    {
        ResetProfile();
        g_globalRecords.SetDefaults([](const char* key) { return g_resManager->GetText(key); });
        std::snprintf(g_playerProfile.name, sizeof g_playerProfile.name, "%s", "Marina");
        g_playerProfile.levelsCompleted = won;
        // Levels count from 0 here, so with all 80 won the current level stays at 79, the last
        // one.
        g_playerProfile.currentLevel = won < 80 ? won : 79;
        // Flags 1 and 7 mark the achievements hint and the closing speech as already given, so
        // neither holds up the map's talk.
        g_playerProfile.storyFlags[1] = 1;
        g_playerProfile.storyFlags[7] = 1;
        for (int i = 0; i < won; ++i)
        {
            g_playerProfile.levelCup[i] = 1 + (i * 7) % 3;
            g_playerProfile.bestTime[i] = 60.0f + 3 * i;
            g_playerProfile.bestScore[i] = 1500 + 37 * i;
        }
        g_playerProfile.cupsBronze = won / 3;
        g_playerProfile.cupsSilver = won / 3;
        // Gold takes the remainder, so the three tallies add up to the wins: 23 gives 7, 7 and 9.
        g_playerProfile.cupsGold = won - 2 * (won / 3);
        g_playerProfile.totalScore = 2200 * won;
        g_playerProfile.ladder[0] = won >= 50 ? 3 : won >= 20 ? 2 : won >= 10 ? 1 : 0;
        g_playerProfile.ladder[1] = won >= 40 ? 2 : 0;
        g_playerProfile.ladder[2] = won >= 10 ? 1 : 0;
        g_playerProfile.ladder[3] = won >= 70 ? 3 : 0;
    }
    // Lets everything settle, then draws one frame and keeps it.
    void Shoot(const std::string& name)
    {
        Frames({{}});
        data->Frame(0, [&] {
            engine->RenderWidgets();
            g_transition->Render();
        });
        testing_support::SaveShot(data->pixels, data->width, data->height, name);
    }
    bool Lit(int x, int y) const { return data->At(x, y) != 0xFF000000; }
};
} // namespace

TEST_F(GUIMapLook, TheMapWithNoSomeAndAllLevelsWon)
{
    for (int won : {0, 23, 80})
    {
        SCOPED_TRACE(won);
        Seed(won);
        ShowMap();
        // The next level to play has a pearl too: 0 wins show 1, 23 show 24, and 80 stay at 80.
        ASSERT_TRUE(RunUntil([&] { return map->GetPearlCount() == (won < 80 ? won + 1 : 80); }));
        Idle(60);
        Shoot("map_" + std::to_string(won));
        EXPECT_EQ(Pearls().size(), static_cast<size_t>(won < 80 ? won + 1 : 80));
        // The bar slides out over several frames, so the map must keep running until it is gone;
        // the next round then starts without it.
        map->GetBar()->Hide();
        ASSERT_TRUE(RunUntil([&] { return !map->GetBar()->IsShown() && !map->GetBar()->IsSliding(); }));
        engine->HideWidget(SCREEN_MAP);
    }
}

TEST_F(GUIMapLook, ASpeechAndAPearlsCaption)
{
    Seed(23);
    ShowMap();
    ASSERT_TRUE(RunUntil([&] { return map->GetDialog()->GetState() == DIALOG_SHOWN; }));
    Shoot("map_speech");
    AnswerOk();
    // Step 6 is where the talk is over and the map waits for a pearl.
    ASSERT_TRUE(RunUntil([&] { return map->GetScriptStep() == 6 && map->GetPearlCount() == 24; }));
    Idle(60);
    PearlObj* pearl = nullptr;
    for (PearlObj* p : Pearls())
        if (p->GetLevel() == 12)
            pearl = p;
    ASSERT_NE(pearl, nullptr);
    const Vec3 at = pearl->GetPos();
    Frames({{Move(static_cast<int>(at.x), static_cast<int>(at.y))}, {}});
    EXPECT_TRUE(pearl->IsHovered());
    Shoot("map_caption");
    EXPECT_STREQ(map->GetCaption(), data->manager->GetText("LevelName_13"));
    // A pearl places its caption 20 right of and 20 above its floor point; this pixel lies 20
    // right of and 10 below that spot.
    EXPECT_TRUE(Lit(static_cast<int>(at.x) + 40, static_cast<int>(at.y) - 10));
}

TEST_F(GUIMapLook, TheStatisticsAndHighScorePanels)
{
    Seed(47);
    std::snprintf(g_globalRecords.topName[3], sizeof g_globalRecords.topName[3], "%s", "Marina");
    ShowMap();
    ASSERT_TRUE(RunUntil([&] { return map->GetState() == cMap::SCRIPT; }));
    Frames(Click(750, 16));
    cAchieve* panel = map->GetAchieve();
    ASSERT_TRUE(RunUntil([&] { return panel->GetState() == 5; }));
    Shoot("achieve_reveal");
    // The panel's buttons do not answer until the reveal has ended.
    ASSERT_TRUE(RunUntil([&] { return panel->GetState() == cAchieve::STATE_IDLE; }));
    Idle(90);
    Shoot("achieve");
    const PanelMotion& m = panel->GetMotion();
    ClickAt(m.x - 255, m.y + 25);
    ASSERT_TRUE(RunUntil([&] { return panel->GetHiScore()->GetState() == cHiScore::STATE_OPEN; }));
    const PanelMotion& h = panel->GetHiScore()->GetMotion();
    // With 47 wins, this tab has results for levels 41 to 47 and none for 48 to 50.
    ClickAt(h.x + 40, h.y + 155); // levels 41-50: some won, some not
    Idle(10);
    Shoot("hiscore");
}
