// The match-3 resume board across program starts: a level closed in play
// comes back settled in a new process, with its clock and score; a run that
// never shows the game screen leaves a saved board alone; a resumed level
// won and killed at its results offers no continue on the next start.
#include "GamePlayers.h"

#include <chrono>
#include <csignal>
#include <sstream>
#include <sys/wait.h>
#include <thread>

using namespace testing_support;

namespace
{
// One start of the program in a new process, as the player starts the game
// again; answers its exit status, -1 when it was killed. `meanwhile` runs
// in this process while the child plays.
int RunInNewProcess(const std::function<void()>& run, const std::function<void(pid_t)>& meanwhile = {})
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0)
    {
        run();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    if (meanwhile)
        meanwhile(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a child has ended, leaving it to be collected.
bool hasEnded(pid_t child)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

// The floor of the test level: columns 3 to 12 of rows 3 to 9.
bool testLevelFloor(int cell)
{
    const int column = Match3Column(cell), row = Match3Row(cell);
    return column >= 3 && column <= 12 && row >= 3 && row <= 9;
}

// What a child saw when the window closed, handed to the parent in a file.
struct AtClose
{
    int levelScore = 0;
    float timeLeft = 0;
    std::vector<int> held;      // the cells of the chain held down
    std::vector<int> heldTypes; // their pieces' kinds

    void Write(const fs::path& p) const
    {
        std::ofstream out(p);
        out << levelScore << ' ' << timeLeft << ' ' << held.size();
        for (size_t i = 0; i < held.size(); ++i)
            out << ' ' << held[i] << ' ' << heldTypes[i];
    }
    static AtClose Read(const fs::path& p)
    {
        AtClose a;
        std::ifstream in(p);
        size_t n = 0;
        in >> a.levelScore >> a.timeLeft >> n;
        a.held.resize(n);
        a.heldTypes.resize(n);
        for (size_t i = 0; i < n; ++i)
            in >> a.held[i] >> a.heldTypes[i];
        return a;
    }
};

GameSession::Step RecordAtClose(const fs::path& file, bool withHeldChain)
{
    return Do(
        [file, withHeldChain](GameSession& s)
        {
            AtClose a;
            a.levelScore = g_playerProfile.levelScore;
            a.timeLeft = g_playerProfile.timeLeft;
            if (withHeldChain)
            {
                const cMatch3Snake& board = *s.Game()->GetMatch3();
                a.held = FindChain(board, true);
                for (int cell : a.held)
                    a.heldTypes.push_back(board.GetCell(cell).piece->GetType());
            }
            a.Write(file);
        });
}

// Presses on a chain clear of the gold and moves over it, without letting go.
GameSession::Step HoldChain()
{
    auto cells = std::make_shared<std::vector<int>>();
    auto at = std::make_shared<size_t>(0);
    return [=](GameSession& s)
    {
        const cMatch3Snake& board = *s.Game()->GetMatch3();
        if (cells->empty())
        {
            *cells = FindChain(board, true);
            EXPECT_FALSE(cells->empty());
            if (cells->empty())
                return true;
        }
        if (*at == cells->size())
            return true;
        const vornVector p = board.CellPosition((*cells)[*at]);
        if (*at == 0)
            s.Press(p.x, p.y);
        else
            s.Move(p.x, p.y);
        ++*at;
        return false;
    };
}

// The board shows what the saved board holds, cell by cell.
void expectBoardIs(const cMatch3Snake& board, const PlayerProfile& saved)
{
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3Cell& c = board.GetCell(i);
        const Match3ResumeCell& r = saved.resumeBoard[i];
        EXPECT_EQ(c.gold, r.gold) << "cell " << i;
        EXPECT_EQ(c.piece ? c.piece->GetType() : 0, r.pieceType) << "cell " << i;
    }
}

GameSession::Step UntilBoardShown()
{
    return [](GameSession& s) { return InState(s, cjGame::PLAY) && BoardReady(*s.Game()->GetMatch3()); };
}
} // namespace

// Closed in play, twice: once while the pieces still flow after a chain,
// once while a chain is held down. Each new start shows the board settled as
// it was left (the flow finished, the held chain not taken), with its clock
// and score. Then the resumed level is won and the game killed while the
// results show: the files say no level is in play, and the next start
// offers no continue.
TEST(GUIGameScreen, AMatch3LevelClosedInPlayComesBackSettledAndAWinEndsIt)
{
    ScratchHome home;
    home.Seed(ReturningPlayer("Marina"), RecordsOfSlot0());
    const fs::path atClose = home.home / "at-close.txt";
    const fs::path resultsShown = home.home / "results-shown";

    // 1: a chain away from the gold, and the window closed while its pieces flow.
    EXPECT_EQ(RunInNewProcess(
                  [&]
                  {
                      GameSession s;
                      s.Then(WaitFrames(3))
                          .Then(ShowLevel(LEVEL_MATH3, "Test", "test"))
                          .Then(UntilBoardShown())
                          .Then(PlayOneChainAwayFromGold())
                          // The release reaches the board in the next frame,
                          // its flow shows in the one after.
                          .Then(WaitFrames(3))
                          .Then(Do(
                              [](GameSession& g)
                              {
                                  EXPECT_TRUE(g.Game()->GetMatch3()->IsBusy()) << "the pieces still flow";
                                  EXPECT_GT(g_playerProfile.levelScore, 0);
                              }))
                          .Then(RecordAtClose(atClose, false));
                      EXPECT_TRUE(s.Play());
                  }),
              0);
    PlayerProfile first;
    GlobalRecords records;
    ASSERT_TRUE(home.Load(first, records));
    {
        SCOPED_TRACE("closed while the pieces flow");
        const AtClose a = AtClose::Read(atClose);
        EXPECT_EQ(first.gameState, 2);
        EXPECT_EQ(first.hasResume, 1);
        EXPECT_EQ(first.levelScore, a.levelScore);
        EXPECT_FLOAT_EQ(first.timeLeft, a.timeLeft);
        EXPECT_LT(first.timeLeft, 300000.0f) << "the clock had started";
        int gold = 0;
        for (int i = 0; i < MATCH3_CELLS; ++i)
        {
            EXPECT_EQ(first.resumeBoard[i].pieceType != 0, testLevelFloor(i))
                << "every floor cell filled, cell " << i;
            gold += first.resumeBoard[i].gold;
        }
        EXPECT_EQ(gold, 3) << "the gold was not touched";
    }

    // 2: shown again as the map's continue does; a chain held down, then closed.
    EXPECT_EQ(RunInNewProcess(
                  [&]
                  {
                      GameSession s;
                      s.Then(WaitFrames(3))
                          .Then(ShowLevel(LEVEL_MATH3, "Test", "test"))
                          .Then(UntilBoardShown())
                          .Then(Do(
                              [&](GameSession& g)
                              {
                                  expectBoardIs(*g.Game()->GetMatch3(), first);
                                  EXPECT_FLOAT_EQ(g_playerProfile.timeLeft, first.timeLeft);
                                  EXPECT_EQ(g_playerProfile.levelScore, first.levelScore);
                                  EXPECT_EQ(g.Game()->GetGui()->GetShownScore(),
                                            static_cast<float>(first.totalScore + first.levelScore));
                                  g.Shot("resumed_board");
                              }))
                          .Then(WaitFrames(20))
                          .Then(RecordAtClose(atClose, true))
                          .Then(HoldChain())
                          .Then(WaitFrames(2));
                      EXPECT_TRUE(s.Play());
                  }),
              0);
    PlayerProfile second;
    ASSERT_TRUE(home.Load(second, records));
    {
        SCOPED_TRACE("closed with a chain held down");
        const AtClose a = AtClose::Read(atClose);
        ASSERT_EQ(a.held.size(), 3u);
        EXPECT_EQ(second.gameState, 2);
        EXPECT_EQ(second.hasResume, 1);
        EXPECT_EQ(second.levelScore, first.levelScore) << "the held chain scored nothing";
        for (size_t i = 0; i < a.held.size(); ++i)
            EXPECT_EQ(second.resumeBoard[a.held[i]].pieceType, a.heldTypes[i]) << "held cell " << a.held[i];
        for (int i = 0; i < MATCH3_CELLS; ++i)
            EXPECT_EQ(second.resumeBoard[i].pieceType, first.resumeBoard[i].pieceType) << "cell " << i;
    }

    // 3: resumed again and won; killed while the results show.
    int status = RunInNewProcess(
        [&]
        {
            GameSession s;
            s.Then(WaitFrames(3))
                .Then(ShowLevel(LEVEL_MATH3, "Test", "test"))
                .Then(UntilBoardShown())
                .Then(Do([&](GameSession& g) { expectBoardIs(*g.Game()->GetMatch3(), second); }))
                .Then(PlayMatch3ToWin())
                .Then(UntilResultsWait())
                .Then(Do([&](GameSession&) { std::ofstream(resultsShown) << "up"; }))
                .Then(WaitFrames(1000000));
            s.frameLimit = 1000000;
            s.Play();
        },
        [&](pid_t child)
        {
            // No wall-clock limit: a loaded machine only plays slower, and
            // the test's own time-out ends a child that never gets there.
            while (!fs::exists(resultsShown) && !hasEnded(child))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_TRUE(fs::exists(resultsShown)) << "the results panel never showed";
            kill(child, SIGKILL);
        });
    EXPECT_EQ(status, -1) << "killed";
    PlayerProfile won;
    ASSERT_TRUE(home.Load(won, records));
    EXPECT_EQ(won.gameState, 0);
    EXPECT_EQ(won.hasResume, 0);
    EXPECT_EQ(won.currentLevel, 1) << "the win was saved";
    EXPECT_GT(won.totalScore, 0);

    // 4: the next start: no level in play, nothing to continue; the level
    // starts afresh on its full clock.
    {
        GameSession s;
        s.Then(Do(
                   [](GameSession&) {
                       EXPECT_FALSE(g_playerProfile.gameState == 2 && g_playerProfile.hasResume)
                           << "a continue is offered";
                   }))
            .Then(ShowLevel(LEVEL_MATH3, "Test", "test"))
            .Then(UntilBoardShown())
            .Then(Do(
                [](GameSession&)
                {
                    EXPECT_EQ(g_playerProfile.hasResume, 0);
                    EXPECT_FLOAT_EQ(g_playerProfile.timeLeft, 300000.0f);
                    EXPECT_EQ(g_playerProfile.levelScore, 0);
                }));
        EXPECT_TRUE(s.Play());
    } // the program ends here: its last save is written
}

// A run that never shows the game screen (the player looks at the menus and
// quits) leaves the saved board and its flag byte for byte as they were.
TEST(GUIGameScreen, ARunWithoutALevelLeavesTheSavedBoardAlone)
{
    ScratchHome home;
    PlayerProfile p = ReturningPlayer("Marina");
    p.gameState = 2;
    p.hasResume = 1;
    for (int i = 0; i < PlayerProfile::kResumeCellCount; ++i)
    {
        Match3ResumeCell& c = p.resumeBoard[i];
        c.pieceType = 10 + i % 4;
        c.gold = i % 7 == 0 ? 1 : 0;
        c.stones = i % 11 == 0 ? 2 : 0;
        c.chain = i % 13 == 0 ? 1 : 0;
        c.hiddenPearl = i % 17 == 0 ? 1 : 0;
    }
    home.Seed(p, RecordsOfSlot0());
    const std::vector<uint8_t> before = home.Read(home.ProfileFile());
    {
        GameSession s;
        s.Then(WaitFrames(30));
        ASSERT_TRUE(s.Play());
    } // the program ends here: its last save is written
    const std::vector<uint8_t> after = home.Read(home.ProfileFile());
    ASSERT_EQ(after.size(), PlayerProfile::kFileSize);
    constexpr size_t kHasResume = 1116, kResumeBoard = 1276;
    EXPECT_EQ(after[kHasResume], before[kHasResume]);
    EXPECT_TRUE(std::equal(after.begin() + kResumeBoard, after.end(), before.begin() + kResumeBoard))
        << "the saved board changed";
}
