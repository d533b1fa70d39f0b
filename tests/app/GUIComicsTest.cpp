// The story comics and the help pages driven as a player drives them, on
// the build's game data: panels fading in turn, a click that shows the page
// whole, the button that waits for its click and leads on, the intro's two
// pages with the half second that keeps a click on Next from skipping page
// 2, the seen flags, and the help pages' return to a freshly shown menu.
#include "ComicRig.h"

#include "cBriefing1.h"
#include "cBriefing2.h"
#include "cFinal1.h"
#include "cFinal2.h"
#include "cHogIntro.h"
#include "cIntro.h"
#include "cMMHelp.h"

#include <algorithm>
#include <cstring>

using namespace comictest;

namespace
{
constexpr float kPanelSeconds = 2.0f;
constexpr float kAlphaTolerance = 0.02f;
constexpr float kStageSlack = 0.08f;

struct ComicCase
{
    const char* name;
    std::function<std::unique_ptr<cComicScreen>()> make;
    int id;
    int panels;
    int next;
    int seenFlag; // -1: the comic sets none (the map sets the flag itself)
};

const ComicCase kSinglePage[] = {
    {"hogintro", [] { return std::make_unique<cHogIntro>(); }, SCREEN_HOGINTRO, 2, SCREEN_GAME, -1},
    {"briefing1", [] { return std::make_unique<cBriefing1>(); }, SCREEN_BRIEFING1, 2, SCREEN_GAME, -1},
    {"briefing2", [] { return std::make_unique<cBriefing2>(); }, SCREEN_BRIEFING2, 2, SCREEN_GAME, -1},
    {"final1", [] { return std::make_unique<cFinal1>(); }, SCREEN_FINAL1, 4, SCREEN_MAP, 5},
    {"final2", [] { return std::make_unique<cFinal2>(); }, SCREEN_FINAL2, 1, SCREEN_MAP, 6},
};

using GUIComics = ComicRig;
} // namespace

TEST_F(GUIComics, EachPanelFadesInTurnAndTheButtonWaitsForItsClick)
{
    for (const ComicCase& c : kSinglePage)
    {
        SCOPED_TRACE(c.name);
        game.shows = map.shows = 0;
        g_playerProfile = PlayerProfile{};
        Show(c.make(), c.id);
        for (int k = 0; k < c.panels; ++k)
        {
            Wait(k == 0 ? kPanelSeconds / 4 : kPanelSeconds);
            ASSERT_EQ(comic->GetStage(), k);
            for (int other = 0; other < c.panels; ++other)
            {
                // 0.1 to start, one more per second of the panel's stage
                // (a stage ends a frame past its two seconds, so the
                // current panel's half second comes out a little short).
                const float want = other < k ? 1.0f : other == k ? 0.1f + kPanelSeconds / 4 : 0.1f;
                const float tolerance = other == k ? kStageSlack : kAlphaTolerance;
                EXPECT_NEAR(comic->GetAlpha(0, other), want, tolerance) << "panel " << other << " at " << k;
            }
        }
        Wait(kPanelSeconds);
        EXPECT_EQ(comic->GetStage(), c.panels) << "the button's stage";
        EXPECT_FLOAT_EQ(comic->GetButtonScale(), 1.0f);
        // Time never moves the button's stage on, nor does a click beside it.
        Wait(10);
        ClickAt(200, 300);
        EXPECT_EQ(comic->GetStage(), c.panels);
        EXPECT_TRUE(Shown());
        Shot(std::string("comic_") + c.name);

        ClickButton();
        EXPECT_FALSE(Shown());
        EXPECT_EQ((c.next == SCREEN_GAME ? game : map).shows, 1) << "leads on to its screen";
        EXPECT_TRUE(g_transition->IsActive());
        EXPECT_EQ(g_transition->GetKind(), TRANSITION_COLOUR_FADE);
        for (int f = 0; f < PlayerProfile::kStoryFlagCount; ++f)
            EXPECT_EQ(g_playerProfile.storyFlags[f], f == c.seenFlag ? 1 : 0) << "story flag " << f;
        Wait(2);
        engine->HideWidget(c.next);
    }
}

TEST_F(GUIComics, AClickShowsThePageWholeButNotWhileTheSwitchRuns)
{
    for (const ComicCase& c : kSinglePage)
    {
        SCOPED_TRACE(c.name);
        // Shown as a switch shows it: under a running transition.
        SnapshotForTransition(engine.get());
        Show(c.make(), c.id);
        g_transition->Start(TRANSITION_COLOUR_FADE, 1.0f, 0, 0, 0);
        ClickAt(300, 300);
        EXPECT_EQ(comic->GetStage(), 0);
        EXPECT_NEAR(comic->GetAlpha(0, 0), 0.1f, kAlphaTolerance) << "nothing moves while the switch runs";
        while (g_transition->IsActive())
            Wait(kDt);

        Wait(0.25f);
        ClickAt(300, 300);
        EXPECT_EQ(comic->GetStage(), c.panels);
        for (int k = 0; k < c.panels; ++k)
            EXPECT_FLOAT_EQ(comic->GetAlpha(0, k), 1.0f) << "panel " << k;
        // The button grows in at once: a fifth of a second.
        Wait(0.2f);
        EXPECT_FLOAT_EQ(comic->GetButtonScale(), 1.0f);
        ClickButton();
        EXPECT_FALSE(Shown());
        Wait(2);
        engine->HideWidget(c.next);
    }
}

TEST_F(GUIComics, TheIntroTurnsItsPageOnNextAndLeadsToTheMapMarkedSeen)
{
    Show(std::make_unique<cIntro>(), SCREEN_INTRO);
    // Page 1 by time: five panels, then Next.
    Wait(kPanelSeconds * 5 + 0.3f);
    ASSERT_EQ(comic->GetStage(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(comic->GetAlpha(0, k), 1.0f);
    EXPECT_FLOAT_EQ(comic->GetButtonScale(), 1.0f);
    Shot("comic_intro_page1");
    // A click in the Next stage does nothing but on the button.
    ClickAt(300, 300);
    EXPECT_EQ(comic->GetStage(), 5);

    ClickButton();
    ASSERT_EQ(comic->GetStage(), 6);
    // A click right after Next does not skip page 2; page 1 and the button
    // fade out together.
    ClickAt(300, 300);
    EXPECT_EQ(comic->GetStage(), 6);
    EXPECT_LT(comic->GetAlpha(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(comic->GetAlpha(0, 2), comic->GetButtonScale());
    Wait(0.5f);
    EXPECT_FLOAT_EQ(comic->GetButtonScale(), 0.0f);
    EXPECT_FLOAT_EQ(comic->GetAlpha(0, 0), 0.0f);
    // A later click shows page 2 whole and brings OK.
    ClickAt(300, 300);
    EXPECT_EQ(comic->GetStage(), 10);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(comic->GetAlpha(1, k), 1.0f);
    Wait(0.3f);
    Shot("comic_intro_page2");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(g_playerProfile.storyFlags[0], 0);

    ClickButton();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(map.shows, 1);
    EXPECT_EQ(g_playerProfile.storyFlags[0], 1) << "the intro is marked seen";
    EXPECT_EQ(g_transition->GetKind(), TRANSITION_COLOUR_FADE);
}

TEST_F(GUIComics, TheHelpPagesReturnToAFreshlyShownMainMenu)
{
    engine->ShowWidget(SCREEN_MAINMENU, true);
    // The menu opens help over itself.
    Show(std::make_unique<cMMHelp>(), SCREEN_MMHELP);
    ASSERT_EQ(engine->OnStack(SCREEN_MAINMENU), 1);
    Wait(kPanelSeconds + 0.3f);
    ASSERT_EQ(comic->GetStage(), 1);
    Wait(10);
    EXPECT_EQ(comic->GetStage(), 1) << "Next waits for its click";
    Shot("help_page1");
    ClickButton();
    ASSERT_EQ(comic->GetStage(), 2);
    ClickAt(300, 300);
    EXPECT_EQ(comic->GetStage(), 2) << "half a second keeps the click on Next from skipping page 2";
    Wait(0.5f);
    EXPECT_FLOAT_EQ(comic->GetButtonScale(), 1.0f) << "the button keeps its size";
    ClickAt(300, 300);
    EXPECT_EQ(comic->GetStage(), 3);
    EXPECT_FLOAT_EQ(comic->GetAlpha(1, 0), 1.0f);
    Shot("help_page2");

    ClickButton();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(menu.hides, 1);
    EXPECT_EQ(menu.shows, 2) << "the menu is shown anew";
    EXPECT_EQ(engine->OnStack(SCREEN_MAINMENU), 1);
    EXPECT_EQ(g_transition->GetKind(), TRANSITION_COLOUR_FADE);
}
