// Test players for the three games: the level player's own (the board's
// pieces and gold, the names on the sail with the points the level linter
// proved visible, the pictures of the oysters while they stand open), at a
// person's pace through the session's injected input, until the level is
// won; and the steps around a level's end.
#pragma once
#include "DialogWindows.h"
#include "GUIWindow.h"
#include "GameGui.h"
#include "GameSession.h"
#include "HOGObj.h"
#include "HiddenObjectPlayer.h"
#include "LevelPlayer.h"
#include "Match3Cell.h"
#include "Match3Chains.h"
#include "Match3Player.h"
#include "MemoryPlayer.h"
#include "OysterMiniObj.h"
#include "PieceType.h"
#include "cAquarium.h"
#include "cGameObj.h"
#include "cHOG.h"
#include "cLevelWin.h"
#include "cMatch3Snake.h"
#include "cMemoryGame.h"
#include "vornGUI.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace testing_support
{
inline bool InState(GameSession& s, cjGame::State state)
{
    return s.Game()->GetState() == state && !s.TransitionRuns();
}

// --- the players ------------------------------------------------------------------

// A player's frame as a step: done when the level has ended; a player
// that finds nothing it may do fails the test.
template <typename Player> GameSession::Step Playing(std::shared_ptr<Player> player)
{
    return [player](GameSession& s)
    {
        const PlayStatus status = player->Step(s);
        if (status == PlayStatus::STUCK)
            ADD_FAILURE() << player->Problem();
        return status != PlayStatus::PLAYING;
    };
}

inline bool BoardReady(cMatch3Snake& board)
{
    return Match3Chains::BoardReady(board);
}

// The chain the player would drag, or one clear of the gold and of its
// neighbours, to keep a level going.
inline std::vector<int> FindChain(const cMatch3Snake& board, bool avoidGold = false)
{
    return avoidGold ? Match3Chains::AwayFromGold(board) : Match3Chains::Best(board);
}

inline GameSession::Step PlayMatch3ToWin()
{
    return Playing(std::make_shared<Match3Player>());
}

// Drags one chain clear of the gold (pressed, moved over, released) once
// the board is still, and answers true in the frame of the release.
inline GameSession::Step PlayOneChainAwayFromGold()
{
    auto cells = std::make_shared<std::vector<int>>();
    auto at = std::make_shared<size_t>(0);
    auto settle = std::make_shared<int>(0);
    return [=](GameSession& s)
    {
        cMatch3Snake& board = *s.Game()->GetMatch3();
        if (cells->empty())
        {
            if (!InState(s, cjGame::PLAY) || !BoardReady(board) || ++*settle < 5)
                return false;
            *cells = FindChain(board, true);
            EXPECT_FALSE(cells->empty()) << "a chain away from the gold";
            if (cells->empty())
                return true;
        }
        const vornVector p = board.CellPosition((*cells)[std::min(*at, cells->size() - 1)]);
        if (*at == 0)
            s.Press(p.x, p.y);
        else if (*at < cells->size())
            s.Move(p.x, p.y);
        else
        {
            s.Release(p.x, p.y);
            return true;
        }
        ++*at;
        return false;
    };
}

// Finds every item of the hidden-object level of this stem in the game
// folder (the working folder) at the points the linter proves visible.
// Made before the session runs: the linter reads the data on its own.
inline GameSession::Step FindAllItems(const char* stem, int* clicks = nullptr)
{
    LevelPlayer levels(".");
    std::string error;
    EXPECT_TRUE(levels.Load(error)) << error;
    auto player = std::make_shared<HiddenObjectPlayer>(levels.ItemPoints(stem));
    auto play = Playing(player);
    return [=](GameSession& s)
    {
        const bool done = play(s);
        if (clicks)
            *clicks = player->Clicks();
        return done;
    };
}

inline GameSession::Step MatchAllPairs()
{
    return Playing(std::make_shared<MemoryPlayer>());
}

// --- the results panel and the shared windows --------------------------------------

// Waits for the results panel to have shown every line, then clicks its Ok.
inline GameSession::Step CloseResults()
{
    return ClickAt(
        [](GameSession& s, float& x, float& y)
        {
            const PanelMotion& m = s.Game()->GetLevelWin()->GetMotion();
            x = m.x;
            y = m.y + 202 * m.opening;
        });
}

inline GameSession::Step UntilResultsWait()
{
    return [](GameSession& s) { return s.Game()->GetLevelWin()->GetState() == cLevelWin::STATE_WAITING; };
}

// A shared window's button, where the window stands now (the yes and no of
// every question window sit at the same place in it).
inline void WindowButton(int window, int button, float& x, float& y)
{
    const vornGUIObject* w = g_guiManager->GetControl(window);
    const vornGUIObject* exitWindow = g_guiManager->GetControl(ID_WND_EXIT);
    const vornGUIObject* b = g_guiManager->GetControl(button);
    x = w->rect.x1 + ((b->rect.x1 + b->rect.x2) / 2 - exitWindow->rect.x1);
    y = w->rect.y1 + ((b->rect.y1 + b->rect.y2) / 2 - exitWindow->rect.y1);
}

// The window has dropped in and rests at full size.
inline GameSession::Step UntilWindowRests(int window)
{
    return [window](GameSession&)
    {
        auto* w = dynamic_cast<GUIWindow*>(g_guiManager->GetControl(window));
        return w && w->GetEffect() == GUIEFFECT_NONE && w->scaleX >= 1.0f && w->rect.y1 > 0;
    };
}
} // namespace testing_support
