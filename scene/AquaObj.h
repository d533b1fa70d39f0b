// Base of every object in the undersea scene: scenery, characters, prizes,
// items and the game boards. The scene owns the objects added to it (except
// the game boards) and deletes them through the virtual destructor.
#pragma once
#include "PtrArray.h"
#include "vornBasic.h"

#include <cmath>

// A position or a box: (x, y, depth) for GetPos, (left, right, height) for
// GetBounds.
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Scales the vector to unit length (a zero vector stays zero) and
    // answers it.
    Vec3& Normalize()
    {
        float length = std::sqrt(x * x + y * y + z * z);
        if (length == 0.0f)
            length = 1.0f;
        x /= length;
        y /= length;
        z /= length;
        return *this;
    }
};

// The distance between two scene positions over x, y and depth.
inline float AquaDistance(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The kinds of scene objects. Kinds with the AQUA_SOLID bit are obstacles that
// the fish steer around.
enum AquaKind : int
{
    AQUA_SUNRAY = 0,
    AQUA_CAUSTIC = 1,
    AQUA_FISH = 2,
    AQUA_SHADOW = 3,
    AQUA_NERILLA = 5,
    AQUA_PEARL = 8,
    AQUA_PRIZE = 10,
    AQUA_KEY = 13,
    AQUA_OCTOPUS = 14,
    AQUA_HOGITEM = 15,
    AQUA_SOLID = 0x1000,
    AQUA_DECOR = 4096,
    AQUA_OYSTER = 4100,
    AQUA_JELLYFISH = 4102,
    AQUA_CRAB = 4103,
    AQUA_GAME = 4105,
    AQUA_TREASURE = 4108,
    AQUA_MINIOYSTER = 4112,
};

class AquaObj : public vornBasic
{
public:
    explicit AquaObj(int kind) : kind(kind) {}
    ~AquaObj() override = default;

    int GetKind() const { return kind; }
    virtual void Render() = 0;
    // Called for every object before any object is drawn.
    virtual void RenderShadow() {}
    // objects is the scene's own list, to be read only; new objects reach it
    // through cAquarium::Add.
    virtual void Update(float dt, PtrArray* objects)
    {
        (void)dt;
        (void)objects;
    }
    // A dead object is removed (and deleted, bar the game boards) at the
    // scene's next update.
    virtual bool IsDead() { return false; }
    // (x, y, depth); y is the screen y for all but the fish, whose y is their
    // height above the floor.
    virtual Vec3 GetPos() = 0;
    // (left x, right x, height) of the box the fish steer around.
    virtual Vec3 GetBounds() { return Vec3{}; }
    // True draws the object after all the others.
    virtual bool IsOnTop() { return false; }

private:
    const int kind;
};
