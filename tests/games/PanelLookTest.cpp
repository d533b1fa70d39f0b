// The results and help panels drawn from the generated data over the sea, as
// a player sees them: the results in the middle of their reveal and once all
// are out, timed and untimed, and every help page. Each frame must show the
// panel where it stands; with TIDEWANDER_SHOTS set to a folder every frame is
// also saved there to be looked at.
#include "GlobalRecords.h"
#include "WidgetLookRig.h"
#include "cHelp.h"
#include "cLevelWin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using widgetlook::WidgetLookRig;

namespace
{
constexpr float kDt = 1.0f / 60;

class PanelLook : public ::testing::Test
{
protected:
    void SetUp() override { sea = rig.SeaAlone(); }
    WidgetLookRig rig;
    std::vector<uint32_t> sea;
};
} // namespace

TEST_F(PanelLook, ResultsMidRevealAndComplete)
{
    std::strcpy(g_globalRecords.levelBestTimeName[11], "Marina");
    std::strcpy(g_globalRecords.levelBestScoreName[11], "Coralie");
    struct Case
    {
        const char* name;
        LevelResults results;
    } cases[] = {
        {"timed_gold", {11, true, 83.4f, 1150, 2640, 48210, 3, true, false, 4, true, false, true, false}},
        {"timed_silver", {11, true, 151, 420, 1980, 30500, 2, false, false, -1, false, false, false, false}},
        {"untimed", {11, false, 200, 0, 2210, 12210, 1, false, false, -1, false, true, false, false}},
    };
    for (const Case& c : cases)
    {
        cLevelWin panel;
        panel.SetResults(c.results);
        panel.Open();
        int frames = 0;
        while (panel.GetState() != cLevelWin::STATE_REVEAL_PAUSE && frames++ < 200)
            panel.Update(kDt);
        rig.Draw([&] { panel.Render(); });
        rig.Shot(std::string("results_") + c.name + "_reveal");
        while (panel.GetState() != cLevelWin::STATE_WAITING && frames++ < 400)
            panel.Update(kDt);
        for (int i = 0; i < 40; ++i)
            panel.Update(kDt);
        rig.Draw([&] { panel.Render(); });
        rig.Shot(std::string("results_") + c.name);
        // The pane fills the middle of the screen, the cup its left side.
        EXPECT_GT(rig.Changed(200, 200, 824, 560, sea), 200000) << c.name;
        EXPECT_GT(rig.Changed(200, 240, 370, 360, sea), 5000) << c.name;
    }
}

TEST_F(PanelLook, EveryHelpPage)
{
    cHelp help;
    help.Open();
    while (help.GetState() != cHelp::STATE_OPEN)
        help.Update(kDt);
    for (int page = 0; page < cHelp::kPages; ++page)
    {
        rig.Draw([&] { help.Render(); });
        rig.Shot("help_page_" + std::to_string(page + 1));
        // The page's picture of the board stands left of the middle.
        EXPECT_GT(rig.Changed(330, 270, 540, 520, sea), 40000) << page;
        help.SetPage(page + 1);
    }
}
