// Which game plays a level: the kind the level list gives each level and the
// mode every game object reports. A plain enumeration.
#pragma once

enum LevelKind : int
{
    LEVEL_NONE = 0, // any other game word in the level list; played as match-3
    LEVEL_MATH3 = 1,
    LEVEL_HOG = 3,
    LEVEL_MEMORY = 4,
};
