/*
 * Plays by a small state machine that advances once per Step call: choose a first oyster, wait
 * until it stands open, choose a second, wait for that one, then watch the pair settle and start
 * again. A press leaves the button held, and later Step calls do nothing but wait and release it
 * before play goes on. What has been learned lives in seen and matched, keyed by oyster address,
 * and steers both choices. The oyster list is gathered afresh for each frame of play, while first,
 * second and planned carry the current turn from frame to frame.
 */
#include "MemoryPlayer.h"

#include "OysterMiniObj.h"
#include "PlayerPace.h"
#include "cAquarium.h"
#include "cMemoryGame.h"
#include "cjGame.h"

namespace
{
// A grid over an oyster's hit box for a point no nearer oyster covers.
constexpr int POINT_GRID = 9;

std::vector<OysterMiniObj*> oysters()
{
    std::vector<OysterMiniObj*> out;
    PtrArray* objects = g_aquarium->GetObjects();
    for (int i = 0; i < objects->Count(); ++i)
    {
        AquaObj* o = static_cast<AquaObj*>(objects->At(i));
        // The kind is tested first because the downcast itself checks nothing.
        if (o->GetKind() == AQUA_MINIOYSTER)
            out.push_back(static_cast<OysterMiniObj*>(o));
    }
    return out;
}

bool closed(const OysterMiniObj* o)
{
    return o->GetState() == MINIOYSTER_CLOSED;
}

bool busy(const OysterMiniObj* o)
{
    // A leaving oyster is not listed, so it holds up neither the next choice nor the watch over a
    // pair.
    const MiniOysterState s = o->GetState();
    return s == MINIOYSTER_OPEN_REQUESTED || s == MINIOYSTER_OPENING || s == MINIOYSTER_OPEN ||
           s == MINIOYSTER_CLOSE_REQUESTED || s == MINIOYSTER_CLOSING;
}

template <typename Test> OysterMiniObj* firstOf(const std::vector<OysterMiniObj*>& all, Test test)
{
    for (OysterMiniObj* o : all)
        if (test(o))
            return o;
    return nullptr;
}

// What an open oyster shows: its picture's animation (two ids share one
// look), or nothing for an empty shell.
std::string look(const OysterMiniObj* o)
{
    const char* a = cMemoryGame::PictureAnimation(o->GetPicture());
    return a ? a : "";
}
} // namespace

// Skips oysters that are not closed, already seen or matched; returns null when none is left. A
// null other excludes nothing.
OysterMiniObj* MemoryPlayer::unseen(const std::vector<OysterMiniObj*>& all, const OysterMiniObj* other) const
{
    return firstOf(all, [&](const OysterMiniObj* o)
                   { return o != other && closed(o) && !seen.count(o) && !matched.count(o); });
}

// Presses on the oyster where no nearer oyster lies over it.
void MemoryPlayer::click(PlayerHand& hand, OysterMiniObj* oyster, const std::vector<OysterMiniObj*>& all)
{
    const vornRect& r = oyster->GetRect();
    float x = (r.x1 + r.x2) / 2, y = (r.y1 + r.y2) / 2;
    auto free = [&](float px, float py)
    {
        // An oyster at equal depth counts as covering too, since which of the two takes the click
        // is not known here.
        for (OysterMiniObj* o : all)
            if (o != oyster && o->GetPos().z <= oyster->GetPos().z && o->HitTest(px, py))
                return false;
        return true;
    };
    // The centre is tried first, then grid points row by row at tenths of the box: k = 0 gives
    // 1/10, 1/10 and k = 10 gives 2/10, 2/10. If every tested point is covered, the loop ends on k
    // = 80 and presses at 9/10, 9/10.
    for (int k = 0; k < POINT_GRID * POINT_GRID && !free(x, y); ++k)
    {
        x = r.x1 + (r.x2 - r.x1) * static_cast<float>(k % POINT_GRID + 1) / (POINT_GRID + 1);
        y = r.y1 + (r.y2 - r.y1) * static_cast<float>(k / POINT_GRID + 1) / (POINT_GRID + 1);
    }
    hand.Press(x, y);
    held = true;
    heldX = x;
    heldY = y;
    lastPress = hand.FrameCount();
    // A press on frame 100 is released on frame 102, and the next press can come on frame 115 at
    // the earliest.
    releaseFrame = lastPress + PlayerPace::HOLD_FRAMES;
    waiting = 0;
}

PlayStatus MemoryPlayer::Step(PlayerHand& hand)
{
    cjGame* game = hand.Game();
    const int frame = hand.FrameCount();
    // This comes before the state checks, so a held button is released even when the level ends
    // meanwhile.
    if (held)
    {
        if (frame >= releaseFrame)
        {
            hand.Release(heldX, heldY);
            held = false;
        }
        return PlayStatus::PLAYING;
    }
    const cjGame::State state = game->GetState();
    if (state == cjGame::LEVEL_END || state == cjGame::LOST)
        return PlayStatus::DONE;
    if (state != cjGame::PLAY || hand.TransitionRuns())
        return PlayStatus::PLAYING;
    // Counts only frames in play with no button held; a click or a settled board sets it back to
    // 0.
    if (++waiting > GIVE_UP_FRAMES)
    {
        problem = "an oyster the player clicked did not open";
        return PlayStatus::STUCK;
    }
    const std::vector<OysterMiniObj*> all = oysters();
    const bool paced = frame - lastPress >= PlayerPace::PRESS_GAP_FRAMES;
    switch (phase)
    {
    case CHOOSE_FIRST:
    {
        for (const OysterMiniObj* o : all)
            if (busy(o))
                return PlayStatus::PLAYING;
        waiting = 0;
        if (!paced)
            return PlayStatus::PLAYING;
        // A pair seen before, else an oyster not seen yet.
        first = planned = nullptr;
        // The guard on first keeps the earliest pair found. The count tests must precede seen[a]
        // and seen[b], because indexing a missing key would insert an empty entry and unseen would
        // then skip that oyster.
        for (OysterMiniObj* a : all)
            for (OysterMiniObj* b : all)
                if (!first && a != b && closed(a) && closed(b) && !matched.count(a) && !matched.count(b) &&
                    seen.count(a) && seen.count(b) && !seen[a].empty() && seen[a] == seen[b])
                {
                    first = a;
                    planned = b;
                }
        if (!first)
            first = unseen(all, nullptr);
        if (!first)
        {
            // Nothing is left to learn; whatever pictures remain have no twin.
            if (!firstOf(all, [&](const OysterMiniObj* o)
                         { return !matched.count(o) && seen.count(o) && !seen[o].empty(); }))
                return PlayStatus::PLAYING;
            problem = "every oyster has been seen and the pictures left have no twin";
            return PlayStatus::STUCK;
        }
        click(hand, first, all);
        phase = OPEN_FIRST;
        return PlayStatus::PLAYING;
    }
    case OPEN_FIRST:
        if (first->GetState() != MINIOYSTER_OPEN)
            return PlayStatus::PLAYING;
        // An empty shell is recorded as an empty string: it counts as seen but is kept out of
        // every twin search.
        seen[first] = look(first);
        phase = CHOOSE_SECOND;
        [[fallthrough]];
    case CHOOSE_SECOND:
    {
        if (!paced)
            return PlayStatus::PLAYING;
        // The twin seen before, else one not seen yet, else any other.
        auto other = [&](const OysterMiniObj* o) { return o != first && closed(o) && !matched.count(o); };
        // Set only when the first came from a known pair; otherwise null, and the searches below
        // decide.
        second = planned;
        if (!second)
            second = firstOf(all, [&](const OysterMiniObj* o)
                             { return other(o) && seen.count(o) && seen[o] == seen[first] && !seen[o].empty(); });
        if (!second)
            second = unseen(all, first);
        if (!second)
            second = firstOf(all, other);
        if (!second)
        {
            problem = "the picture just opened has no twin left to open";
            return PlayStatus::STUCK;
        }
        click(hand, second, all);
        phase = OPEN_SECOND;
        return PlayStatus::PLAYING;
    }
    case OPEN_SECOND:
    {
        // The game compares the pair in the frame both stand open and
        // closes them at once, so the second may be seen open or already
        // closing.
        const MiniOysterState s = second->GetState();
        // Any state other than open, closing or leaving means the second has not opened yet, so
        // the phase stays.
        if (s == MINIOYSTER_OPEN)
            seen[second] = look(second);
        else if (s != MINIOYSTER_CLOSE_REQUESTED && s != MINIOYSTER_CLOSING && s != MINIOYSTER_LEAVING)
            return PlayStatus::PLAYING;
        phase = WATCH_PAIR;
        [[fallthrough]];
    }
    case WATCH_PAIR:
        if (busy(first) || busy(second))
            return PlayStatus::PLAYING;
        // Both pictures rose away in their bubbles: a pair, and two empty
        // shells from now on.
        if (!seen[first].empty() && first->GetPicture() == -1 && second->GetPicture() == -1)
        {
            matched.insert(first);
            matched.insert(second);
        }
        else if (!seen.count(second))
            seen[second] = look(second);
        phase = CHOOSE_FIRST;
        waiting = 0;
        return PlayStatus::PLAYING;
    }
    return PlayStatus::PLAYING;
}
