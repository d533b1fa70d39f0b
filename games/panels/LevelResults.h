// The figures of one finished level as the level end awarded them, handed
// to the results panel: what it shows is what was scored and saved, never
// figures worked out again from the profile afterwards.
#pragma once

struct LevelResults
{
    int playedLevel = 0;       // index 0..79 of the level just played
    bool timed = true;         // the level was played against the clock
    float elapsedSeconds = 0;  // time the player took
    int timeBonus = 0;         // points for the time left
    int levelScore = 0;        // 0 for a skipped level
    int totalScore = 0;        // the player's total after the level
    int cup = 0;               // 0 none, 1 bronze, 2 silver, 3 gold
    bool timeRecord = false;   // the level's shared best time was beaten
    bool scoreRecord = false;  // the level's shared best score was beaten
    int topTenPlace = -1;      // 1-based place of a new top-ten row, -1 none
    bool dolphinUp = false, seahorseUp = false, seastarUp = false, turtleUp = false;
};
