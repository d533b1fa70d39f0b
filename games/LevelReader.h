// The base of the three games' level readers: applies the entries every game
// reads (TIME, MUSIC, AQUARIUM) to the player profile, in place, so an entry
// a file leaves out keeps the previous level's value. A game derives from it
// and overrides the entries of its own; it lives for one read.
#pragma once
#include "LevelFileHandler.h"

struct PlayerProfile;

class LevelReader : public LevelFileHandler
{
public:
    // The largest time limit whose milliseconds fit the profile's field and
    // the game's signed millisecond arithmetic.
    static constexpr int MAX_TIME_SECONDS = 2147483;

    explicit LevelReader(PlayerProfile& profile);

    // The seconds of a TIME entry brought into 0..MAX_TIME_SECONDS.
    static int ClampTime(int seconds);

    void OnTime(int seconds) override;
    void OnMusic(const char* name) override;
    void OnAquarium(const char* name) override;

protected:
    PlayerProfile& profile;
};
