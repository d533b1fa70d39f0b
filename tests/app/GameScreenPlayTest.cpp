// The game screen's own functions in the real program, with injected input
// on a virtual clock: the level clock from the first click in tenths of a
// second, the heartbeat under 64 seconds and the time-out that restarts the
// level, the hint and the skip window of a hidden-object level; Escape and
// the exit window, help, pause and untimed play of a match-3 level.
#include "GamePlayers.h"
#include "cHelp.h"

using namespace testing_support;

namespace
{
constexpr int kEscape = 27, kF1 = 0x70;
// The bar's buttons, at rest.
constexpr float kPauseX = 46, kPauseY = 35;
constexpr float kMenuX = 977, kMenuY = 35;
constexpr float kHelpX = 137, kHelpY = 77;
constexpr float kHintX = 815, kHintY = 75;
constexpr float kSkipX = 711, kSkipY = 68;
// Open water in the reef level, where no item lies.
constexpr float kWaterX = 512, kWaterY = 250;

GameSession::Step UntilState(cjGame::State state)
{
    return [state](GameSession& s) { return InState(s, state); };
}

GameSession::Step ClickWindowButton(int window, int button)
{
    return ClickAt([window, button](GameSession&, float& x, float& y)
                   { WindowButton(window, button, x, y); });
}

GameSession::Step ExpectState(cjGame::State state, const char* why)
{
    return Do([state, why](GameSession& s) { EXPECT_EQ(s.Game()->GetState(), state) << why; });
}

// The clock over some frames of play: it only ever steps down by a tenth of
// a second, at most once a frame, and runs no faster than the clock of the
// machine.
GameSession::Step WatchTheClock(int frames)
{
    struct Watch
    {
        int left;
        float startTime = -1;
        uint32_t startMs = 0;
        float last = 0;
        int steps = 0;
    };
    auto w = std::make_shared<Watch>(Watch{frames});
    return [w](GameSession&)
    {
        const float now = g_playerProfile.timeLeft;
        if (w->startTime < 0)
        {
            w->startTime = w->last = now;
            w->startMs = platform::NowMs();
            return false;
        }
        const float step = w->last - now;
        EXPECT_TRUE(step == 0.0f || step == 100.0f) << "a step of " << step;
        w->steps += step > 0;
        w->last = now;
        if (--w->left > 0)
            return false;
        const uint32_t elapsed = platform::NowMs() - w->startMs;
        const float counted = w->startTime - now;
        EXPECT_EQ(counted, 100.0f * static_cast<float>(w->steps));
        EXPECT_LE(counted, static_cast<float>(elapsed)) << "the clock runs no faster than time";
        // Each step comes on the first frame after more than 100 ms, so the
        // clock loses up to a frame's time a step.
        EXPECT_GE(counted, static_cast<float>(elapsed) * 100.0f / 140.0f - 200.0f) << "but not much slower";
        return true;
    };
}
} // namespace

// A hidden-object level: nothing counts before the first click, then the
// clock runs; under 64 seconds the heartbeat plays, a clock lifted over it
// brings the level music back; at no time left the level is lost and starts
// again, saving nothing. The hint lights an item; the skip window's No
// plays on with the clock where it was, its Yes skips the level.
TEST(GUIGameScreen, AHiddenObjectLevelsClockHeartbeatTimeOutHintAndSkip)
{
    ScratchHome home;
    PlayerProfile player = ReturningPlayer("Marina");
    player.totalScore = 4000;
    player.levelsCompleted = 3;
    player.currentLevel = 3;
    const GlobalRecords records = RecordsOfSlot0();
    home.Seed(player, records);
    const std::vector<uint8_t> seeded = home.Read(home.ProfileFile());
    float clockBeforeSkip = 0;
    bool lost = false;
    LevelResults awarded;
    PlayerProfile saved;
    GlobalRecords savedRecords;

    {
        GameSession s;
        s.Then(WaitFrames(3))
            .Then(ShowLevel(LEVEL_HOG, "Reef", "hog_01"))
            .Then(UntilState(cjGame::BANNER))
            .Then(Do([](GameSession& g) { g.Key(kEscape); }))
            .Then(WaitFrames(2))
            .Then(ExpectState(cjGame::BANNER, "Escape does nothing during the banner"))
            .Then(UntilState(cjGame::PLAY))
            .Then(Do([](GameSession& g) { g.Key(kF1); }))
            .Then(WaitFrames(30))
            .Then(Do(
                [](GameSession& g)
                {
                    EXPECT_EQ(g.Game()->GetState(), cjGame::PLAY) << "F1 opens help only in match-3 levels";
                    EXPECT_FALSE(g.Game()->IsClockStarted());
                    EXPECT_FLOAT_EQ(g_playerProfile.timeLeft, 240000.0f) << "no clock before the first click";
                }))
            .Then(ClickAt(kWaterX, kWaterY))
            .Then(Do([](GameSession& g) { EXPECT_TRUE(g.Game()->IsClockStarted()); }))
            .Then(WatchTheClock(150))
            // The last minute: the heartbeat takes over from the level music.
            .Then(Do([](GameSession&) { g_playerProfile.timeLeft = 64150; }))
            .Then(Until([](GameSession& g) { return g.Game()->IsHeartbeat(); }))
            .Then(Do(
                [](GameSession& g)
                {
                    EXPECT_LT(g_playerProfile.timeLeft, 64000.0f);
                    EXPECT_TRUE(g.Core()->IsMusicPlaying(g.Game()->GetHeartbeatMusic()));
                }))
            .Then(WaitFrames(5))
            // A clock lifted past the minute brings the level music back.
            .Then(Do([](GameSession&) { g_playerProfile.timeLeft = 70000; }))
            .Then(Until([](GameSession& g) { return !g.Game()->IsHeartbeat(); }))
            // Out of time: the level is lost and starts again, nothing saved.
            .Then(Do([](GameSession&) { g_playerProfile.timeLeft = 64050; }))
            .Then(Until([](GameSession& g) { return g.Game()->IsHeartbeat(); }))
            .Then(Do([](GameSession&) { g_playerProfile.timeLeft = 50; }))
            .Then(Until([](GameSession& g) { return g.Game()->GetState() == cjGame::LOST; }))
            .Then(Do(
                [&](GameSession& g)
                {
                    lost = true;
                    EXPECT_EQ(g.Game()->GetHOG()->GetItems().size(), 8u) << "still the items of the level";
                }))
            .Then(Until([](GameSession& g) { return g.Game()->GetState() == cjGame::BANNER; }))
            .Then(Do(
                [&](GameSession& g)
                {
                    EXPECT_EQ(g_playerProfile.gameState, 1);
                    EXPECT_FLOAT_EQ(g_playerProfile.timeLeft, 240000.0f)
                        << "the level starts on its full clock";
                    EXPECT_FALSE(g.Game()->IsHeartbeat());
                    EXPECT_FALSE(g.Game()->IsClockStarted());
                    EXPECT_EQ(home.Read(home.ProfileFile()), seeded) << "a loss saves nothing";
                }))
            .Then(UntilState(cjGame::PLAY))
            .Then(WaitFrames(1))
            .Then(Do([](GameSession&) { EXPECT_EQ(g_playerProfile.gameState, 2) << "in play again"; }))
            // The hint: ready after 15 seconds of play, it lights an item.
            .Then(Until([](GameSession& g) { return g.Game()->GetHOG()->IsHintReady(); }))
            .Then(Do([](GameSession& g) { EXPECT_TRUE(g.Game()->GetHOG()->WasHintFree()); }))
            .Then(ClickAt(kHintX, kHintY))
            .Then(WaitFrames(3))
            .Then(Do(
                [](GameSession& g)
                {
                    EXPECT_FALSE(g.Game()->GetHOG()->WasHintFree());
                    int hinted = 0;
                    PtrArray* objects = g_aquarium->GetObjects();
                    for (int i = 0; i < objects->Count(); ++i)
                    {
                        AquaObj* o = static_cast<AquaObj*>(objects->At(i));
                        hinted += o->GetKind() == AQUA_HOGITEM &&
                                  static_cast<HOGObj*>(o)->GetState() == HOGITEM_HINTED;
                    }
                    EXPECT_EQ(hinted, 1);
                    g.Shot("hog_hint");
                }))
            // Skip, then No: play goes on with the clock where it was.
            .Then(ClickAt(kSkipX, kSkipY))
            .Then(Until([](GameSession& g) { return g.Game()->GetState() == cjGame::SKIP_CONFIRM; }))
            .Then(Do(
                [&](GameSession& g)
                {
                    EXPECT_FALSE(g.Game()->GetHOG()->IsActive());
                    clockBeforeSkip = g_playerProfile.timeLeft;
                }))
            .Then(UntilWindowRests(ID_WND_SKIP))
            .Then(Do([](GameSession& g) { g.Shot("hog_skip_window"); }))
            .Then(ClickWindowButton(ID_WND_SKIP, ID_NO))
            .Then(UntilState(cjGame::PLAY))
            .Then(Do(
                [&](GameSession& g)
                {
                    EXPECT_TRUE(g.Game()->GetHOG()->IsActive());
                    EXPECT_FLOAT_EQ(g_playerProfile.timeLeft, clockBeforeSkip)
                        << "no clock while the window was up";
                }))
            .Then(WaitFrames(20))
            // Skip, then Yes: the level ends skipped.
            .Then(ClickAt(kSkipX, kSkipY))
            .Then(UntilWindowRests(ID_WND_SKIP))
            .Then(ClickWindowButton(ID_WND_SKIP, ID_YES))
            .Then(Until(
                [](GameSession& g)
                { return g.Game()->GetState() == cjGame::LEVEL_END && g.Game()->GetLevelEndStep() >= 1; }))
            .Then(Do(
                [&](GameSession& g)
                {
                    awarded = g.Game()->GetAwarded();
                    EXPECT_TRUE(home.Load(saved, savedRecords));
                }))
            .Then(UntilResultsWait())
            .Then(Do([](GameSession& g) { g.Shot("hog_skipped_results"); }))
            .Then(CloseResults())
            .Then(Until([](GameSession& g) { return !g.Game()->IsShown(); }));
        ASSERT_TRUE(s.Play());
    } // the program ends here: its last save is written
    EXPECT_TRUE(lost);

    // Skipped: the level counts as passed, nothing is scored.
    EXPECT_EQ(saved.levelScore, -1) << "saved as it stood when the level ended";
    EXPECT_EQ(saved.totalScore, 4000);
    EXPECT_EQ(saved.levelsCompleted, 4);
    EXPECT_EQ(saved.currentLevel, 4);
    EXPECT_EQ(saved.levelCup[3], 0);
    EXPECT_EQ(saved.cupsGold + saved.cupsSilver + saved.cupsBronze, 0);
    EXPECT_EQ(saved.turtleCount, 0);
    EXPECT_EQ(saved.gameState, 0);
    EXPECT_EQ(0, std::memcmp(savedRecords.topScore, records.topScore, sizeof records.topScore));
    EXPECT_EQ(awarded.cup, 0);
    EXPECT_EQ(awarded.levelScore, 0);
    EXPECT_EQ(awarded.timeBonus, 0);
    EXPECT_EQ(awarded.totalScore, 4000);
}

// A match-3 level: Escape opens the exit window only in play, and No plays
// on; F1 and the bar's Help open the help panel, whose Ok plays on; Pause
// hides the bar and the board and stops the clock until a click; untimed
// play lets the clock fall below zero with no time-out; the bar's Menu and
// Yes leave for the main menu, keeping the board to continue.
TEST(GUIGameScreen, AMatch3LevelsExitWindowHelpPauseAndUntimedPlay)
{
    ScratchHome home;
    home.Seed(ReturningPlayer("Marina"), RecordsOfSlot0());
    float pausedClock = 0;
    {
        GameSession s;
        auto helpOk = [](GameSession& g, float& x, float& y)
        {
            const PanelMotion& m = g.Game()->GetHelp()->GetMotion();
            x = m.x;
            y = m.y + 202 * m.opening;
        };
        s.Then(WaitFrames(3))
            .Then(ShowLevel(LEVEL_MATH3, "Test", "test"))
            .Then(UntilState(cjGame::PLAY))
            .Then(Until([](GameSession& g) { return BoardReady(*g.Game()->GetMatch3()); }))
            // Escape in play: the exit window; No plays on.
            .Then(Do([](GameSession& g) { g.Key(kEscape); }))
            .Then(Until([](GameSession& g) { return g.Game()->GetState() == cjGame::EXIT_CONFIRM; }))
            .Then(Do([](GameSession& g)
                     { EXPECT_FALSE(g.Game()->GetMatch3()->IsActive()) << "the board goes"; }))
            .Then(UntilWindowRests(ID_WND_EXIT))
            .Then(Do(
                [](GameSession& g)
                {
                    g.Key(kEscape);
                    g.Shot("match3_exit_window");
                }))
            .Then(WaitFrames(3))
            .Then(ExpectState(cjGame::EXIT_CONFIRM, "Escape with the window up does nothing more"))
            .Then(ClickWindowButton(ID_WND_EXIT, ID_NO))
            .Then(UntilState(cjGame::PLAY))
            .Then(Do([](GameSession& g) { EXPECT_TRUE(g.Game()->GetMatch3()->IsActive()); }))
            // F1: the help panel; Escape there does nothing; its Ok plays on.
            .Then(Do([](GameSession& g) { g.Key(kF1); }))
            .Then(Until([](GameSession& g) { return g.Game()->GetHelp()->GetState() == cHelp::STATE_OPEN; }))
            .Then(Do(
                [](GameSession& g)
                {
                    EXPECT_EQ(g.Game()->GetState(), cjGame::HELP);
                    g.Key(kEscape);
                    g.Shot("match3_help");
                }))
            .Then(WaitFrames(3))
            .Then(ExpectState(cjGame::HELP, "Escape in help does nothing"))
            .Then(ClickAt(helpOk))
            .Then(UntilState(cjGame::PLAY))
            // The bar's Help does the same.
            .Then(WaitFrames(10))
            .Then(ClickAt(kHelpX, kHelpY))
            .Then(Until([](GameSession& g) { return g.Game()->GetHelp()->GetState() == cHelp::STATE_OPEN; }))
            .Then(ClickAt(helpOk))
            .Then(UntilState(cjGame::PLAY))
            .Then(Do([](GameSession& g)
                     { EXPECT_TRUE(g.Game()->IsClockStarted()) << "the clicks started the clock"; }))
            // Pause: the bar and the board go, the clock stands until a click.
            .Then(WaitFrames(10))
            .Then(ClickAt(kPauseX, kPauseY))
            .Then(Until(
                [](GameSession& g)
                {
                    return g.Game()->GetState() == cjGame::PAUSE && !g.Game()->GetGui()->IsShown() &&
                           !g.Game()->GetGui()->IsSliding();
                }))
            .Then(Do(
                [&](GameSession& g)
                {
                    EXPECT_FALSE(g.Game()->GetMatch3()->IsActive());
                    pausedClock = g_playerProfile.timeLeft;
                    g.Key(kEscape);
                }))
            .Then(WaitFrames(60))
            .Then(Do(
                [&](GameSession& g)
                {
                    EXPECT_EQ(g.Game()->GetState(), cjGame::PAUSE) << "Escape while paused does nothing";
                    EXPECT_FLOAT_EQ(g_playerProfile.timeLeft, pausedClock) << "no clock while paused";
                    g.Shot("match3_pause");
                }))
            .Then(ClickAt(kWaterX, kWaterY))
            .Then(UntilState(cjGame::PLAY))
            .Then(Do([](GameSession& g) { EXPECT_TRUE(g.Game()->GetMatch3()->IsActive()); }))
            // Untimed: the clock runs on below zero, no heartbeat, no time-out.
            .Then(Do(
                [](GameSession&)
                {
                    g_playerProfile.timeless = 1;
                    g_playerProfile.timeLeft = 250;
                }))
            .Then(WaitFrames(60))
            .Then(Do(
                [](GameSession& g)
                {
                    EXPECT_LT(g_playerProfile.timeLeft, 0.0f);
                    EXPECT_EQ(g.Game()->GetState(), cjGame::PLAY);
                    EXPECT_FALSE(g.Game()->IsHeartbeat());
                }))
            // Menu, then Yes: the bar goes, then the screen leaves.
            .Then(Until([](GameSession& g) { return g.Game()->GetGui()->IsShown(); }))
            .Then(ClickAt(kMenuX, kMenuY))
            .Then(UntilWindowRests(ID_WND_EXIT))
            .Then(ClickWindowButton(ID_WND_EXIT, ID_YES))
            .Then(Until([](GameSession& g) { return g.Game()->GetState() == cjGame::LEAVE; }))
            .Then(Until([](GameSession& g) { return !g.Game()->IsShown(); }))
            .Then(Do(
                [](GameSession& g)
                {
                    EXPECT_TRUE(g.TransitionRuns());
                    EXPECT_EQ(g_transition->GetKind(), TRANSITION_BUBBLE_WAVE);
                }));
        ASSERT_TRUE(s.Play());
    } // the program ends here: its last save is written
    // Left in play: the board is kept for a continue.
    PlayerProfile saved;
    GlobalRecords records;
    ASSERT_TRUE(home.Load(saved, records));
    EXPECT_EQ(saved.gameState, 2);
    EXPECT_EQ(saved.hasResume, 1);
}
