/*
 * Feeds one level file into the scene and the name list side by side: OnFileFound clears what an
 * earlier read left, then OnStatic adds an object and a line per usable entry. Repeated names stay
 * separate lines here; cHOG merges them after the read.
 */
#include "HogLevelReader.h"

#include "HOGObj.h"
#include "SceneResources.h"
#include "cAquarium.h"

#include <cstring>

HogLevelReader::HogLevelReader(PlayerProfile& p, cAquarium* s, std::vector<std::unique_ptr<HOGItem>>& l)
    : LevelReader(p), scene(s), list(l)
{
}

void HogLevelReader::OnFileFound()
{
    if (scene)
    {
        PtrArray* objects = scene->GetObjects();
        for (int i = 0; i < objects->Count(); ++i)
        {
            AquaObj* o = static_cast<AquaObj*>(objects->At(i));
            // The kind check makes the cast valid and spares other scene objects.
            if (o->GetKind() == AQUA_HOGITEM)
                static_cast<HOGObj*>(o)->SetState(HOGITEM_DISCARDED);
        }
    }
    list.clear();
}

void HogLevelReader::OnStatic(const LevelStatic& item)
{
    vornSprite* sprite = SceneSprite(item.sprite);
    if (!sprite)
        return;
    if (scene)
        scene->Add(new HOGObj(item.x, item.y, item.depth, item.scale, item.item, sprite));
    auto line = std::make_unique<HOGItem>();
    // The parse has cut the name to 63 characters already; both fields hold
    // as many.
    static_assert(sizeof line->name == sizeof item.item);
    std::memcpy(line->name, item.item, sizeof line->name);
    // MergeNames and Click compare names with strcmp, which needs this terminator.
    line->name[sizeof line->name - 1] = '\0';
    list.push_back(std::move(line));
}
