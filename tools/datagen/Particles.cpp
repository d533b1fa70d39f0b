// The window bubbles: fired at a window's centre on a ring as wide as the
// window (the window sets the ring to 200 pixels), they drift outwards and
// rise, growing a little and fading as they go, like air escaping a shell.
#include "Particles.h"

#include "PsfvWriter.h"

namespace
{
using namespace particlefile::psfv;
using particlewriters::Constant;

constexpr float kTwoPi = 6.2831855f;
constexpr uint8_t kBlendAlpha = 2;
constexpr uint8_t kAreaRing = 0;
constexpr uint8_t kMotionStatic = 0;
constexpr uint8_t kOverParticleLife = 1;

// Seconds the window emits, and how many bubbles it lets out meanwhile.
constexpr float kBurstSeconds = 0.5f;
constexpr float kBubblesPerSecond = 220.0f;
constexpr int16_t kMaxBubbles = 150;
constexpr float kRingRadius = 200.0f;

std::vector<uint8_t> windowBubbles()
{
    particlewriters::PsfvDescription d;
    d.version = kVersionFloats;
    d.blend = kBlendAlpha;
    d.frame = 0;
    d.duration = kBurstSeconds;
    d.maxParticles = kMaxBubbles;
    d.area = kAreaRing;
    d.motion = kMotionStatic;
    for (auto& curve : d.curves)
        curve = Constant(0.0f);
    d[CURVE_LIFE_MIN] = Constant(0.7f);
    d[CURVE_LIFE_MAX] = Constant(1.4f);
    // Rising (negative gravity) and pushed away from the window's centre.
    d[CURVE_GRAVITY_MIN] = Constant(-150.0f);
    d[CURVE_GRAVITY_MAX] = Constant(-60.0f);
    d[CURVE_RADIAL_MIN] = Constant(60.0f);
    d[CURVE_RADIAL_MAX] = Constant(140.0f);
    // Sizes are scales of the 64-pixel bubble picture; each bubble grows
    // over its life from a random start.
    d[CURVE_SIZE] = {kOverParticleLife, {{0.2f, 0.0f}, {0.55f, 0.5f}, {0.7f, 1.0f}}};
    d[CURVE_SIZE_SCALE] = Constant(1.0f);
    d[CURVE_SIZE_VARIATION] = Constant(0.8f);
    d.color = {0, {{0x00FFFFFF, 0.0f}}};
    // Fade in quickly, linger, fade out (0..255).
    d[CURVE_ALPHA] = {kOverParticleLife, {{0.0f, 0.0f}, {220.0f, 0.12f}, {180.0f, 0.7f}, {0.0f, 1.0f}}};
    d[CURVE_EMISSION_RATE] = Constant(kBubblesPerSecond);
    d[CURVE_SPREAD] = Constant(kTwoPi);
    d[CURVE_SPEED_MIN] = Constant(20.0f);
    d[CURVE_SPEED_MAX] = Constant(70.0f);
    d[CURVE_AREA_WIDTH] = Constant(kRingRadius);
    d[CURVE_AREA_HEIGHT] = Constant(kRingRadius);
    d[CURVE_RING_ANGLE] = Constant(kTwoPi);
    return particlewriters::EncodePsfv(d);
}
} // namespace

void writeParticles(DataTree& tree)
{
    tree.add("data/bubbles4.psfv", windowBubbles());
}
