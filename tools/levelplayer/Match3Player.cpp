/*
 * Plays moves as a small state machine, one call a frame. With no cells stored it waits for a
 * resting board and a pause, then picks a click or a chain; the stored cells are then pressed,
 * crossed and released over later calls. Stored cells come before the readiness check, so a drag
 * once begun runs to its release unless the level ends.
 */
#include "Match3Player.h"

#include "Match3Chains.h"
#include "PlayerPace.h"
#include "cMatch3Snake.h"
#include "cjGame.h"

PlayStatus Match3Player::Step(PlayerHand& hand)
{
    cjGame* game = hand.Game();
    const cjGame::State state = game->GetState();
    if (state == cjGame::LEVEL_END || state == cjGame::LOST)
    {
        // The level can end in mid-drag, so the button is let go at the last point reached.
        if (held)
            hand.Release(heldX, heldY);
        held = false;
        return PlayStatus::DONE;
    }
    cMatch3Snake& board = *game->GetMatch3();
    const int frame = hand.FrameCount();
    if (state != cjGame::PLAY || hand.TransitionRuns())
        return PlayStatus::PLAYING;

    if (!cells.empty())
    {
        if (frame < nextFrame)
            return PlayStatus::PLAYING;
        // On the releasing step `at` equals the size, so the index is held to the last cell.
        const vornVector p = board.CellPosition(cells[std::min(at, cells.size() - 1)]);
        if (at == 0)
        {
            hand.Press(p.x, p.y);
            lastPress = frame;
            held = true;
        }
        else if (at < cells.size())
            hand.Move(p.x, p.y);
        else
        {
            hand.Release(p.x, p.y);
            held = false;
            cells.clear();
            still = 0;
            return PlayStatus::PLAYING;
        }
        heldX = p.x;
        heldY = p.y;
        ++at;
        // Three cells from frame f: press at f, moves one and two intervals later, release after
        // the third.
        nextFrame = frame + (click ? PlayerPace::HOLD_FRAMES : PlayerPace::FRAMES_PER_CELL);
        return PlayStatus::PLAYING;
    }

    if (!Match3Chains::BoardReady(board))
    {
        still = 0;
        if (++unready > GIVE_UP_FRAMES)
        {
            problem = board.GetNoMoveState() != 0 ? "the board has had no move for " + std::to_string(unready) +
                                                        " frames; its repair finds none"
                                                  : "the board has not come to rest for " + std::to_string(unready) +
                                                        " frames (" +
                                                        (board.IsBusy()           ? "pieces still move or come in"
                                                         : !board.IsActive()      ? "the board is not shown"
                                                                                  : "its wipe still runs") +
                                                        ")";
            return PlayStatus::STUCK;
        }
        return PlayStatus::PLAYING;
    }
    unready = 0;
    // `still` counts up even while the press gap is what holds the move back.
    if (++still < PlayerPace::LOOK_FRAMES || frame - lastPress < PlayerPace::PRESS_GAP_FRAMES)
        return PlayStatus::PLAYING;

    const int special = Match3Chains::SpecialToClick(board);
    click = special >= 0;
    if (click)
        cells = {special};
    else
        cells = Match3Chains::Best(board);
    at = 0;
    nextFrame = frame;
    if (!cells.empty())
    {
        idle = 0;
        // Cells are now stored and due, so this one nested call presses in the same frame.
        return Step(hand);
    }
    // Only a found move resets this count; the search repeats each ready frame.
    if (++idle > GIVE_UP_FRAMES)
    {
        problem = "the board offers no chain and no special piece to click";
        return PlayStatus::STUCK;
    }
    return PlayStatus::PLAYING;
}
