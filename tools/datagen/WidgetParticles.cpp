// The bubbles of the game's messages. A letter, as it is made, lets a small
// puff of bubbles rise from where it stands; the start banner's sign trails
// a stream of bubbles from its whole width while it rises and waits.
#include "Widgets.h"

#include "PsfvWriter.h"

namespace
{
using namespace particlefile::psfv;
using particlewriters::Constant;

constexpr float kTwoPi = 6.2831855f;
constexpr uint8_t kBlendAlpha = 2;
constexpr uint8_t kAreaRect = 1;
constexpr uint8_t kMotionStatic = 0;
constexpr uint8_t kOverParticleLife = 1;
// Straight up, in the system's headings (degrees anticlockwise from up, as
// radians): no turn.
constexpr float kUp = 0;

particlewriters::PsfvDescription bubbleBase()
{
    particlewriters::PsfvDescription d;
    d.version = kVersionFloats;
    d.blend = kBlendAlpha;
    d.frame = 0;
    d.area = kAreaRect;
    d.motion = kMotionStatic;
    for (auto& curve : d.curves)
        curve = Constant(0.0f);
    d[CURVE_SIZE_SCALE] = Constant(1.0f);
    d[CURVE_TURN] = Constant(kUp);
    d.color = {0, {{0x00FFFFFF, 0.0f}}};
    return d;
}

// A letter's puff: a dozen small bubbles in a third of a second, rising
// from a strip as wide as a letter and fading within a second.
std::vector<uint8_t> letterTrail()
{
    particlewriters::PsfvDescription d = bubbleBase();
    d.duration = 0.35f;
    d.maxParticles = 24;
    d[CURVE_LIFE_MIN] = Constant(0.6f);
    d[CURVE_LIFE_MAX] = Constant(1.1f);
    d[CURVE_GRAVITY_MIN] = Constant(-110.0f);
    d[CURVE_GRAVITY_MAX] = Constant(-50.0f);
    d[CURVE_SIZE] = {kOverParticleLife, {{0.1f, 0.0f}, {0.2f, 0.6f}, {0.26f, 1.0f}}};
    d[CURVE_SIZE_VARIATION] = Constant(0.08f);
    d[CURVE_ALPHA] = {kOverParticleLife, {{0.0f, 0.0f}, {230.0f, 0.15f}, {160.0f, 0.65f}, {0.0f, 1.0f}}};
    d[CURVE_EMISSION_RATE] = Constant(36.0f);
    d[CURVE_SPREAD] = Constant(1.2f);
    d[CURVE_SPEED_MIN] = Constant(10.0f);
    d[CURVE_SPEED_MAX] = Constant(35.0f);
    d[CURVE_AREA_WIDTH] = Constant(22.0f);
    d[CURVE_AREA_HEIGHT] = Constant(6.0f);
    return particlewriters::EncodePsfv(d);
}

// The banner's stream: the sign sets the strip's width to its own and its
// height to 0; bubbles of many sizes leave it for about two seconds, the
// rise and the wait.
std::vector<uint8_t> bannerStream()
{
    particlewriters::PsfvDescription d = bubbleBase();
    d.duration = 2.0f;
    d.maxParticles = 220;
    d[CURVE_LIFE_MIN] = Constant(0.7f);
    d[CURVE_LIFE_MAX] = Constant(1.5f);
    d[CURVE_GRAVITY_MIN] = Constant(-160.0f);
    d[CURVE_GRAVITY_MAX] = Constant(-60.0f);
    d[CURVE_SIZE] = {kOverParticleLife, {{0.15f, 0.0f}, {0.35f, 0.5f}, {0.42f, 1.0f}}};
    d[CURVE_SIZE_VARIATION] = Constant(0.25f);
    d[CURVE_ALPHA] = {kOverParticleLife, {{0.0f, 0.0f}, {220.0f, 0.1f}, {170.0f, 0.7f}, {0.0f, 1.0f}}};
    // Thick while the sign rises, thinning out while it waits.
    d[CURVE_EMISSION_RATE] = {0, {{110.0f, 0.0f}, {90.0f, 0.4f}, {25.0f, 1.0f}}};
    d[CURVE_SPREAD] = Constant(kTwoPi / 6);
    d[CURVE_SPEED_MIN] = Constant(15.0f);
    d[CURVE_SPEED_MAX] = Constant(60.0f);
    d[CURVE_AREA_WIDTH] = Constant(400.0f);
    d[CURVE_AREA_HEIGHT] = Constant(0.0f);
    return particlewriters::EncodePsfv(d);
}
} // namespace

void writeWidgetParticles(DataTree& tree)
{
    tree.add("data/bubbles2.psfv", letterTrail());
    tree.add("data/particle3.psfv", bannerStream());
}
