// The engine's simple particle system: one ".psi" record describes an
// emitter that sends up to 500 particles from a point, moves them under
// gravity, radial and tangential acceleration, spins, scales and recolours
// them linearly over their life, and draws each with one shared sprite.
// Whoever builds a system deletes it; the sprite is borrowed.
#pragma once
#include "vornBasic.h"
#include "vornColor.h"

#include <array>

class vornSprite;

// The ".psi" record, field by field; the file's sprite slot is replaced by
// the sprite the system draws with.
struct vornParticleSystemInfo
{
    vornSprite* sprite = nullptr; // not owned
    int emission = 0;             // particles per second
    float lifetime = 0;           // seconds; -1 = endless
    float lifeMin = 0, lifeMax = 0;
    float direction = 0, spread = 0; // radians
    bool relative = false;           // direction follows the emitter's movement
    float speedMin = 0, speedMax = 0;
    float gravityMin = 0, gravityMax = 0;
    float radialMin = 0, radialMax = 0;
    float tangentialMin = 0, tangentialMax = 0;
    float sizeStart = 0, sizeEnd = 0, sizeVariation = 0;
    float spinStart = 0, spinEnd = 0, spinVariation = 0;
    vornColor colorStart, colorEnd; // a negative start red: the sprite keeps its own colour
    float colorVariation = 0;
    float alphaVariation = 0;
};

struct vornParticle
{
    float x, y;
    float vx, vy;
    float gravity, radial, tangential;
    float spin, spinDelta;
    float size, sizeDelta;
    vornColor color, colorDelta; // the change per second
    float age, terminalAge;
};

class vornParticleSystem : public vornBasic
{
public:
    static constexpr int kMaxParticles = 500;

    // A stopped system from the file. A file that is missing, shorter than
    // its record, or holds a number that is NaN, infinite or absurdly large
    // leaves the record empty, so the system emits nothing.
    vornParticleSystem(const char* file, vornSprite* sprite);

    void Fire();
    void Stop(bool killParticles);
    void MoveTo(float x, float y, bool moveParticles);
    void FireAt(float x, float y);
    void Update(float dt);
    void Render();

    int GetCount() const { return count; }
    const vornParticle& GetParticle(int i) const { return particles[i]; }
    float GetAge() const { return age; }

    // Owners may change the record after construction (rates, lives, colours).
    vornParticleSystemInfo info;

private:
    void Emit(float dt);

    float age = -2;
    float emissionRemainder = 0;
    float previousX = 0, previousY = 0;
    float emitterX = 0, emitterY = 0;
    int count = 0;
    std::array<vornParticle, kMaxParticles> particles{};
};
