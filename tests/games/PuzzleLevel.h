// How the game screen starts a hidden-object or memory level, for the tests
// that play or look at one: the level is read once for its scene's name,
// the scene is loaded, the game added to it, the level read again into the
// new scene, and the game started.
#pragma once
#include "PlayerProfile.h"
#include "cAquarium.h"
#include "cGame.h"

namespace puzzletest
{
inline void OpenLevel(cAquarium& scene, cGame& game, const char* stem)
{
    game.LoadLevel(stem);
    scene.Load(g_playerProfile.levelScene);
    scene.Add(&game);
    game.LoadLevel(stem);
    game.Start();
}
} // namespace puzzletest
