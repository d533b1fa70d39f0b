/*
 * Keeps the undersea scene's objects in one pointer list and runs them once a frame. Update first
 * drops the dead, then sorts farthest first, then lets each object move; Render walks the list in
 * the order Update left, so nearer objects cover farther ones. Add only appends, so a new object
 * sits at the end until the next sort. Deletion of objects goes through DeleteUnlessGame, which
 * spares the game boards.
 */
#include "cAquarium.h"

#include "vornSprite.h"

#include <utility>

cAquarium* g_aquarium = nullptr;

// The const_casts are needed because GetPos is not a const method. Depths 0.9 and 0.2 give -1, so
// the object at 0.9 comes first and is drawn beneath.
int AquaDepthCompare(const AquaObj* const* a, const AquaObj* const* b)
{
    const float za = const_cast<AquaObj*>(*a)->GetPos().z;
    const float zb = const_cast<AquaObj*>(*b)->GetPos().z;
    if (za > zb)
        return -1;
    if (za < zb)
        return 1;
    return 0;
}

namespace
{
AquaObj* objectAt(PtrArray& list, int i) { return static_cast<AquaObj*>(list.At(i)); }

// A plain in-place quicksort of the pointers; the depth is asked of each object
// at every comparison, as objects move between frames.
void quickSort(PtrArray& list, int lo, int hi)
{
    while (lo < hi)
    {
        // The pivot is held as a pointer, not an index, because the swaps below may move it.
        const AquaObj* pivot = objectAt(list, lo + (hi - lo) / 2);
        int i = lo;
        int j = hi;
        while (i <= j)
        {
            while (true)
            {
                const AquaObj* o = objectAt(list, i);
                // Stopping on an equal depth too lets the pivot end the scan, so no bounds test is
                // needed.
                if (AquaDepthCompare(&o, &pivot) >= 0)
                    break;
                ++i;
            }
            while (true)
            {
                const AquaObj* o = objectAt(list, j);
                if (AquaDepthCompare(&o, &pivot) <= 0)
                    break;
                --j;
            }
            // Equal indices count as well: both must step past each other or the loop would not
            // end. Depths 0.2, 0.9, 0.5 become 0.9, 0.2, 0.5 after the first pass, leaving the
            // last two to sort.
            if (i <= j)
            {
                std::swap(list.At(i), list.At(j));
                ++i;
                --j;
            }
        }
        // Recurse into the smaller side so the stack stays shallow.
        if (j - lo < hi - i)
        {
            quickSort(list, lo, j);
            lo = i;
        }
        else
        {
            quickSort(list, i, hi);
            hi = j;
        }
    }
}
} // namespace

cAquarium::cAquarium() = default;

cAquarium::~cAquarium()
{
    Clear();
    objects.Free();
}

void cAquarium::DeleteUnlessGame(AquaObj* object)
{
    if (object && object->GetKind() != AQUA_GAME)
        delete object;
}

void cAquarium::Clear()
{
    delete background;
    background = nullptr;
    while (objects.Count() > 0)
        DeleteUnlessGame(static_cast<AquaObj*>(objects.RemoveAt(0)));
    objects.Clear();
}

void cAquarium::Add(AquaObj* object)
{
    if (object)
        objects.Append(object);
}

void cAquarium::SetBackground(vornSprite* sprite)
{
    // Setting the present sprite again must not delete it, or the scene would keep a dangling
    // pointer.
    if (sprite == background)
        return;
    delete background;
    background = sprite;
}

void cAquarium::Sort()
{
    if (objects.Count() > 1)
        quickSort(objects, 0, objects.Count() - 1);
}

void cAquarium::Update(float dt)
{
    // The index stands still after a removal, since the next object has moved into the freed
    // place.
    for (int i = 0; i < objects.Count();)
    {
        AquaObj* o = objectAt(objects, i);
        if (o->IsDead())
        {
            objects.RemoveAt(i);
            DeleteUnlessGame(o);
        }
        else
            ++i;
    }
    Sort();
    // Objects added during the pass wait for the next frame.
    const int count = objects.Count();
    // The count is fixed beforehand, so an object's Update may append to the list but must not
    // shorten it; an object leaves by reporting IsDead.
    for (int i = 0; i < count; ++i)
        objectAt(objects, i)->Update(dt, &objects);
}

void cAquarium::Render() { RenderScene(); }

void cAquarium::RenderScene()
{
    if (background)
        background->Render(0.0f, 0.0f);
    // Shadows get a pass of their own, so that none falls over an object already drawn.
    for (int i = 0; i < objects.Count(); ++i)
        objectAt(objects, i)->RenderShadow();
    AquaObj* onTop = nullptr;
    for (int i = 0; i < objects.Count(); ++i)
    {
        AquaObj* o = objectAt(objects, i);
        if (o->IsOnTop())
            onTop = o;
        else
            o->Render();
    }
    if (onTop)
        onTop->Render();
}

AquaObj* cAquarium::FindByKind(int kind)
{
    for (int i = 0; i < objects.Count(); ++i)
        if (objectAt(objects, i)->GetKind() == kind)
            return objectAt(objects, i);
    return nullptr;
}
