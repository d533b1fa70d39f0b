/*
 * Spreads each click over many frames: Step presses, later releases, waits again, then compares
 * the panel's count for the name with the count taken before the press. No new click starts until
 * that comparison is done. A held button is released before the end of the level is reported.
 */
#include "HiddenObjectPlayer.h"

#include "PlayerPace.h"
#include "cHOG.h"
#include "cjGame.h"

#include <algorithm>

// The size is taken from points because p has already been moved from; points must stay declared
// before found.
HiddenObjectPlayer::HiddenObjectPlayer(std::vector<LintItemPoint> p) : points(std::move(p)), found(points.size())
{
}

// How many items of the name the panel still asks for: the name, with its
// count when there are several.
int HiddenObjectPlayer::remaining(const cjGame& game, const std::string& name) const
{
    for (const auto& item : game.GetHOG()->GetItems())
        if (name == item->name)
            return item->extraCount + 1;
    return 0;
}

PlayStatus HiddenObjectPlayer::Step(PlayerHand& hand)
{
    cjGame* game = hand.Game();
    const int frame = hand.FrameCount();
    if (held && frame >= releaseFrame)
    {
        const LintItemPoint& p = points[static_cast<size_t>(clicked)];
        hand.Release(p.x, p.y);
        held = false;
        lookFrame = frame + PlayerPace::LOOK_FRAMES;
        return PlayStatus::PLAYING;
    }
    if (held)
        return PlayStatus::PLAYING;
    const cjGame::State state = game->GetState();
    if (clicked >= 0 && frame >= lookFrame)
    {
        const LintItemPoint& p = points[static_cast<size_t>(clicked)];
        // A hit lowers the count, say from 3 to 2, or from 1 to 0 when the name leaves the list.
        // Outside PLAY the count is not judged, since the click may have ended the level.
        if (remaining(*game, p.name) >= before && state == cjGame::PLAY)
        {
            problem = "a click on '" + p.name + "' at (" + std::to_string(static_cast<int>(p.x)) + ", " +
                      std::to_string(static_cast<int>(p.y)) + ") found nothing";
            return PlayStatus::STUCK;
        }
        found[static_cast<size_t>(clicked)] = true;
        clicked = -1;
    }
    if (state == cjGame::LEVEL_END || state == cjGame::LOST)
        return PlayStatus::DONE;
    if (clicked >= 0 || state != cjGame::PLAY || hand.TransitionRuns() ||
        frame - lastPress < PlayerPace::PRESS_GAP_FRAMES)
        return PlayStatus::PLAYING;

    const auto& listed = game->GetHOG()->GetItems();
    if (listed.empty())
        return PlayStatus::PLAYING;
    const size_t shown = std::min<size_t>(listed.size(), cHOG::SHOWN_NAMES);
    // Names form the outer loop, so the panel's order counts before the file's order.
    for (size_t k = 0; k < shown; ++k)
        for (size_t i = 0; i < points.size(); ++i)
            if (!found[i] && points[i].visible && points[i].name == listed[k]->name)
            {
                clicked = static_cast<int>(i);
                before = listed[k]->extraCount + 1;
                hand.Press(points[i].x, points[i].y);
                held = true;
                lastPress = frame;
                releaseFrame = frame + PlayerPace::HOLD_FRAMES;
                ++clicks;
                return PlayStatus::PLAYING;
            }
    problem = "no item of the names the panel lists has a point a player can see: " + std::string(listed[0]->name);
    return PlayStatus::STUCK;
}
