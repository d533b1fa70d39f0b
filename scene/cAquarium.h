// The undersea scene: the background picture and every object in it, kept in
// depth order (farthest first), updated and drawn once per frame. The scene
// owns its objects and deletes them, except the game boards (AQUA_GAME), which
// belong to the game screen and are only unlinked. One instance, g_aquarium,
// lives for the whole run.
#pragma once
#include "AquaObj.h"
#include "PtrArray.h"
#include "vornBasic.h"

class vornSprite;

// The sort order of the object list: the larger depth first.
int AquaDepthCompare(const AquaObj* const* a, const AquaObj* const* b);

class cAquarium : public vornBasic
{
public:
    cAquarium();
    ~cAquarium() override;

    // Deletes the background and every object but the game boards.
    void Clear();
    // From now on the scene owns object (bar a game board); its place in the
    // drawing order is settled by the next update.
    void Add(AquaObj* object);
    // Clears the scene and builds every block of the scene script with this
    // name, in file order.
    void Load(const char* blockName);
    // Removes dead objects, sorts by depth, updates every object that was in
    // the list when the pass began.
    void Update(float dt);
    void Render();
    // The first object of this kind in list order, or null.
    AquaObj* FindByKind(int kind);
    // The object list, to be read only.
    PtrArray* GetObjects() { return &objects; }

    // Replaces the background picture (the scene takes ownership; null for
    // none).
    void SetBackground(vornSprite* sprite);
    vornSprite* GetBackground() { return background; }

private:
    void RenderScene();
    void Sort();
    void DeleteUnlessGame(AquaObj* object);

    vornSprite* background = nullptr;
    PtrArray objects;
};

extern cAquarium* g_aquarium;
