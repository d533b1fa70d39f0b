/*
 * Turns what a level file holds into changes of the scene: finding the file starts the old oysters
 * leaving, and the entries then add new ones. OnFileFound has to come before the entries, or the
 * new oysters would be sent away too.
 */
#include "MemoryLevelReader.h"

#include "OysterMiniObj.h"
#include "SceneResources.h"
#include "cAquarium.h"
#include "cMemoryGame.h"

MemoryLevelReader::MemoryLevelReader(PlayerProfile& p, cAquarium* s) : LevelReader(p), scene(s) {}

void MemoryLevelReader::OnFileFound()
{
    if (!scene)
        return;
    PtrArray* objects = scene->GetObjects();
    for (int i = objects->Count() - 1; i >= 0; --i)
    {
        AquaObj* o = static_cast<AquaObj*>(objects->At(i));
        if (o->GetKind() == AQUA_MINIOYSTER)
            static_cast<OysterMiniObj*>(o)->SetState(MINIOYSTER_LEAVING);
    }
}

void MemoryLevelReader::OnOyster(const LevelOyster& oyster)
{
    const char* name = cMemoryGame::PictureAnimation(oyster.picture);
    vornAnimation* picture = name ? SceneAnimation(name) : nullptr;
    if (!picture || !scene)
        return;
    scene->Add(new OysterMiniObj(oyster.picture, oyster.x, oyster.height, oyster.depth, picture));
}
