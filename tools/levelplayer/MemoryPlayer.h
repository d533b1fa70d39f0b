// Plays a memory level at a person's pace and with a person's knowledge:
// it learns an oyster's picture only by seeing it while the oyster stands
// open, opens a pair it has seen when it knows one, else an oyster it has
// not seen yet, followed by its twin when the picture is known and by
// another unseen one when not, and counts a pair as matched when both open
// shells showed the same picture. One object per level played, owned by
// whoever runs the level.
#pragma once
#include "PlayerHand.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class OysterMiniObj;

class MemoryPlayer
{
  public:
    // One frame of play.
    PlayStatus Step(PlayerHand& hand);
    const std::string& Problem() const { return problem; }

    // Frames the player waits for an oyster it opened before it gives up.
    static constexpr int GIVE_UP_FRAMES = 1200;

  private:
    enum Phase
    {
        CHOOSE_FIRST,
        OPEN_FIRST,
        CHOOSE_SECOND,
        OPEN_SECOND,
        WATCH_PAIR,
    };
    void click(PlayerHand& hand, OysterMiniObj* oyster, const std::vector<OysterMiniObj*>& all);
    OysterMiniObj* unseen(const std::vector<OysterMiniObj*>& all, const OysterMiniObj* other) const;

    Phase phase = CHOOSE_FIRST;
    OysterMiniObj* first = nullptr;
    OysterMiniObj* second = nullptr;
    OysterMiniObj* planned = nullptr;
    std::map<const OysterMiniObj*, std::string> seen; // the picture each showed
    std::set<const OysterMiniObj*> matched;
    bool held = false;
    float heldX = 0, heldY = 0;
    int releaseFrame = 0;
    int lastPress = -1000000;
    int waiting = 0;
    std::string problem;
};
