// The curve particle system: reading its file, stepping its curves, emitting,
// moving and drawing its particles.
#include "vornCurveParticleSystem.h"

#include "InvSqrt.h"
#include "vornAnimation.h"
#include "vornBounceMotion.h"
#include "vornCircleMotion.h"
#include "vornFileReader.h"
#include "vornImagePathMotion.h"
#include "vornSplinePathMotion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
using namespace particlefile;

// Stopped and endless are marks kept in `age` in place of a running time. Both are negative, so
// the `age >= 0` tests in Update skip ageing and curve stepping for them. They are assigned whole
// and never added to, so comparing them exactly works.
constexpr float kStopped = -2.0f;
constexpr float kEndless = -1.0f;
constexpr float kHalfPi = 1.5707963705062866f;
constexpr float kColorScale = 255.0f;
// Pairs of mask pixels drawn for one particle before it gives up and starts
// without an offset (the mask is known to hold an opaque pixel; this only
// bounds the cost of a very sparse one).
constexpr int kMaskDraws = 65536;

// A version-10 value: a 64-bit float kept as a float, saturating to an
// infinity rather than leaving the float range undefined.
float ToFloat(double value)
{
    // Infinities and NaN pass straight to the cast, which keeps them; only a finite value beyond
    // the float range, such as 1e300, is replaced here.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(value);
}

// A version-10 colour: a 64-bit float cut towards zero to an integer, of
// which the low 32 bits are the colour. What no 64-bit integer holds is 0.
uint32 ToColor(double value)
{
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (!std::isfinite(value) || std::fabs(value) >= kLimit)
        return 0;
    // Going through a signed 64-bit integer lets both spellings of a colour through: 4278190080.0
    // becomes 0xFF000000, and -1.0 becomes 0xFFFFFFFF. The range test above must come first, since
    // converting NaN or too large a value is undefined.
    return static_cast<uint32>(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

// Reads one curve (float or colour) of a file of the given version into
// `curve`: its flag, then its points, version-10 values converted by
// `convert`. Points past what a curve holds are read and dropped, keeping
// the reader in step with the file.
template <class Curve, class Convert>
void ReadCurve(vornFileReader& reader, uint16_t version, Curve& curve, Convert convert)
{
    curve.SetSingle(0);
    if (!psfv::HasCurveData(version))
        return;
    uint8 flag = 0, count = 0;
    reader.ReadValue(flag);
    reader.ReadValue(count);
    curve.flag = flag;
    for (int i = 0; i < count; ++i)
    {
        typename Curve::Point point = {};
        // The binding names the point's two members by position, so this one body fills both float
        // and colour points, whose value members are named differently. They are references:
        // writing to them writes to `point`.
        auto& [pointValue, pointTime] = point;
        if (version == psfv::kVersionDoubles)
        {
            double value = 0, time = 0;
            reader.ReadValue(value);
            reader.ReadValue(time);
            pointValue = convert(value);
            pointTime = ToFloat(time);
        }
        else
        {
            reader.ReadValue(pointValue);
            reader.ReadValue(pointTime);
        }
        if (i < psfv::kMaxPoints)
            curve.points[i] = point;
    }
    // An empty curve becomes one zero point. With the clamp below, a curve that was read has at
    // least one point, which SetUpParticle and Varied rely on when they take points[0] without
    // looking at the count.
    if (count == 0)
        curve.points[0] = {};
    curve.count = static_cast<uint8>(std::clamp<int>(count, 1, psfv::kMaxPoints));
}

// The unit vector of (dx, dy); (0, 0) for a point on the emitter.
void Unit(float dx, float dy, float& ux, float& uy)
{
    float squared = dx * dx + dy * dy;
    // A zero length has no direction and no usable inverse root, so radial and tangential pull
    // vanish at the emitter itself. Otherwise (3, 4) has square 25 and scale about 0.2, giving
    // about (0.6, 0.8).
    if (squared == 0.0f)
    {
        ux = uy = 0;
        return;
    }
    float scale = InvSqrt(squared);
    ux = dx * scale;
    uy = dy * scale;
}
} // namespace

vornCurveParticleSystem::vornCurveParticleSystem(const char* file, vornAnimation* source)
{
    // Defaults come before the read because its result is not looked at: a file that fails leaves
    // them in force, and their maxParticles of 0 makes an empty pool. The mask and the motion come
    // last, since they need the names the file gave.
    SetDefaults();
    ReadFile(file);
    if (source)
    {
        // The system works on its own copy, because Update changes the frame time and Render the
        // frame and colour; the caller's animation keeps its own.
        animation = std::make_unique<vornAnimation>(*source);
        animation->SetFrame(frame);
        animation->quad.blend = blend;
    }
    // The pool holds what the file may have alive at once.
    pool.resize(static_cast<size_t>(std::clamp<int>(maxParticles, 0, kPoolLimit)));
    emitterX = emitterY = previousX = previousY = 0;
    age = kStopped;
    liveCount = 0;
    emissionRemainder = 0;
    // No motion exists yet at this point, so this resets the curves and leaves the emitter at (0,
    // 0).
    ResetParticles();
    LoadMaskImage();
    CreateMotion();
}

vornCurveParticleSystem::~vornCurveParticleSystem() { FreeMaskImage(); }

void vornCurveParticleSystem::SetDefaults()
{
    frame = 0;
    blend = 0;
    immortal = 0;
    duration = 0;
    loop = 0;
    maxParticles = 0;
    directionCount = 0;
    area = 0;
    motion = 0;
    maskName[0] = 0;
    pathName[0] = 0;
    for (int i = 0; i < psfv::CURVE_COUNT; ++i)
        if (vornParticleCurve* curve = CurveInFileOrder(i))
            curve->SetSingle(0.0f);
    color.SetSingle(0);
}

vornParticleCurve* vornCurveParticleSystem::CurveInFileOrder(int index)
{
    // The colour curve is of another type and gives null, as does an index outside the list.
    // Callers that go over all the curves must test for null or deal with the colour first, as
    // ReadFile does.
    switch (static_cast<psfv::Curve>(index))
    {
    case psfv::CURVE_LIFE_MIN: return &lifeMin;
    case psfv::CURVE_LIFE_MAX: return &lifeMax;
    case psfv::CURVE_SPEED_OVER_LIFE: return &speedOverLife;
    case psfv::CURVE_GRAVITY_MIN: return &gravityMin;
    case psfv::CURVE_GRAVITY_MAX: return &gravityMax;
    case psfv::CURVE_GRAVITY_OVER_LIFE: return &gravityOverLife;
    case psfv::CURVE_RADIAL_MIN: return &radialMin;
    case psfv::CURVE_RADIAL_MAX: return &radialMax;
    case psfv::CURVE_RADIAL_OVER_LIFE: return &radialOverLife;
    case psfv::CURVE_TANGENTIAL_MIN: return &tangentialMin;
    case psfv::CURVE_TANGENTIAL_MAX: return &tangentialMax;
    case psfv::CURVE_TANGENTIAL_OVER_LIFE: return &tangentialOverLife;
    case psfv::CURVE_SIZE: return &size;
    case psfv::CURVE_SIZE_SCALE: return &sizeScale;
    case psfv::CURVE_SIZE_VARIATION: return &sizeVariation;
    case psfv::CURVE_SPIN: return &spin;
    case psfv::CURVE_SPIN_VARIATION: return &spinVariation;
    case psfv::CURVE_COLOR: return nullptr;
    case psfv::CURVE_ALPHA: return &alpha;
    case psfv::CURVE_FRAME_RATE: return &frameRate;
    case psfv::CURVE_EMISSION_RATE: return &emissionRate;
    case psfv::CURVE_TURN: return &turn;
    case psfv::CURVE_SPREAD: return &spread;
    case psfv::CURVE_SPEED_MIN: return &speedMin;
    case psfv::CURVE_SPEED_MAX: return &speedMax;
    case psfv::CURVE_AREA_WIDTH: return &areaWidth;
    case psfv::CURVE_AREA_HEIGHT: return &areaHeight;
    case psfv::CURVE_RING_ANGLE: return &ringAngle;
    case psfv::CURVE_MOTION_RANGE_X: return &motionRangeX;
    case psfv::CURVE_MOTION_RANGE_Y: return &motionRangeY;
    case psfv::CURVE_MOTION_ANGLE: return &motionAngle;
    case psfv::CURVE_MOTION_SPEED: return &motionSpeed;
    case psfv::CURVE_COUNT: break;
    }
    return nullptr;
}

// --- reading -------------------------------------------------------------

namespace
{
// A name: its length byte, that many characters and a terminating zero.
// Only the characters the field holds are kept; the rest are read past so
// the reader stays in step with the file.
void ReadName(vornFileReader& reader, char (&name)[psfv::kMaxNameLength + 1])
{
    uint8 length = 0;
    reader.ReadValue(length);
    // A length byte counts to 255 at most, so the longest name fits here whole before it is cut to
    // what the field holds.
    char text[256] = {};
    reader.Read(text, length);
    uint8 terminator = 0;
    reader.ReadValue(terminator);
    size_t kept = std::min<size_t>(length, psfv::kMaxNameLength);
    std::memcpy(name, text, kept);
    name[kept] = 0;
}
} // namespace

bool vornCurveParticleSystem::ReadFile(const char* file)
{
    vornFileReader reader(file);
    char magic[sizeof psfv::kMagic] = {};
    // A file too short to hold the mark fails here as well, before a single default has been
    // overwritten.
    if (reader.Read(magic, sizeof magic) != sizeof magic || std::memcmp(magic, psfv::kMagic, sizeof magic) != 0)
        return false;

    uint16_t version = 0;
    reader.ReadValue(version);
    uint8 header[psfv::HeaderSize(psfv::kVersionFloats)] = {};
    // `header` starts with the byte at kBlendAt, as the mark and the version are already read.
    // `field` therefore takes kBlendAt off each offset. Short reads are not tested one by one from
    // here on; PassedEnd answers for all of them after the names.
    const uint32 headerRest = psfv::HeaderSize(version) - psfv::kBlendAt;
    reader.Read(header, headerRest);
    auto field = [&](uint32 offset) { return header + (offset - psfv::kBlendAt); };
    blend = *field(psfv::kBlendAt);
    frame = LoadLE<int16_t>(field(psfv::kFrameAt));
    immortal = *field(psfv::kImmortalAt);
    duration = LoadLE<float>(field(psfv::kDurationAt));
    loop = *field(psfv::kLoopAt);
    maxParticles = LoadLE<int16_t>(field(psfv::kMaxParticlesAt));
    area = *field(psfv::kAreaAt);
    motion = *field(psfv::kMotionAt);
    // Version 10 gets no direction count, and 0 makes SetUpParticle and the ring area pick their
    // angles from a continuous range instead of from fixed steps.
    directionCount = version == psfv::kVersionDoubles ? 0 : *field(psfv::kDirectionCountAt);

    for (int i = 0; i < psfv::CURVE_COUNT; ++i)
    {
        auto curve = static_cast<psfv::Curve>(i);
        // The colour must be caught before the general case, which dereferences what
        // CurveInFileOrder returns. A curve this version does not store is passed over without
        // reading, keeping its default and the reader's place.
        if (curve == psfv::CURVE_COLOR)
            ReadCurve(reader, version, color, ToColor);
        else if (psfv::CurveInFile(curve, version))
            ReadCurve(reader, version, *CurveInFileOrder(i), ToFloat);
    }
    if (version == psfv::kVersionDoubles)
    {
        // Zeros would not do for these two: Render multiplies each particle's size by the scale,
        // and the ring area spreads its particles over the angle.
        sizeScale.SetSingle(psfv::kVersion10SizeScale);
        ringAngle.SetSingle(psfv::kVersion10RingAngle);
    }
    ReadName(reader, maskName);
    ReadName(reader, pathName);

    // A file cut short anywhere is refused as a whole: the system keeps its
    // defaults and emits nothing.
    if (reader.PassedEnd())
    {
        // Fields and curves were filled in while reading, so the part that did arrive has to be
        // wiped again.
        SetDefaults();
        return false;
    }
    return true;
}

// --- state ---------------------------------------------------------------

void vornCurveParticleSystem::ResetCurves()
{
    for (int i = 0; i < psfv::CURVE_COUNT; ++i)
        if (vornParticleCurve* curve = CurveInFileOrder(i))
            curve->Reset();
    color.Reset();
}

vornMotionParams vornCurveParticleSystem::MotionParams() const
{
    return {motionRangeX.value, motionRangeY.value, motionAngle.value, motionSpeed.value};
}

void vornCurveParticleSystem::ResetParticles()
{
    liveCount = 0;
    float oldX = 0, oldY = 0, newX = 0, newY = 0;
    // The old offset has to be taken before ResetCurves, because it depends on the curve values in
    // force now; the new one is taken after both the curves and the motion have restarted.
    if (motionState)
        motionState->Offset(MotionParams(), oldX, oldY);
    ResetCurves();
    if (motionState)
    {
        // The emitter carries the motion's offset: take the old one out and
        // put the restarted motion's in, so a new run starts round the
        // owner's point rather than round where the last run left off.
        motionState->Reset();
        motionState->Offset(MotionParams(), newX, newY);
        // With the owner at (100, 100) and a circle of range 10, a quarter turn has the emitter at
        // (100, 110). Restarting swaps offset (0, 10) for (10, 0) and puts it at (110, 100).
        emitterX += newX - oldX;
        emitterY += newY - oldY;
    }
}

void vornCurveParticleSystem::CreateMotion()
{
    switch (motion)
    {
    case EMITTER_CIRCLE: motionState = std::make_unique<vornCircleMotion>(); break;
    case EMITTER_BOUNCE: motionState = std::make_unique<vornBounceMotion>(); break;
    case EMITTER_IMAGEPATH:
    {
        auto path = std::make_unique<vornImagePathMotion>();
        path->LoadImagePath(pathName);
        motionState = std::move(path);
        break;
    }
    case EMITTER_SPLINEPATH:
    {
        auto path = std::make_unique<vornSplinePathMotion>();
        path->LoadSplinePath(pathName);
        motionState = std::move(path);
        break;
    }
    // A kind not listed still gets a motion object. MoveTo and Update call motionState without a
    // null test, so each branch must set it.
    default: motionState = std::make_unique<vornEmitterMotion>(); break;
    }
}

void vornCurveParticleSystem::Fire()
{
    // Only a duration of exactly -1 runs without end. Such a run keeps -1 as its age, while others
    // count up from 0.
    age = duration == kEndless ? kEndless : 0.0f;
    ResetParticles();
}

void vornCurveParticleSystem::Stop(bool clear)
{
    age = kStopped;
    if (clear)
        ResetParticles();
}

void vornCurveParticleSystem::FireAt(float x, float y)
{
    // Stopping first makes MoveTo put the previous place at the new point. Were the system still
    // running, that would be the old emitter place, and the first particles would be strewn
    // between the two. Particles need no clearing here, as Fire does it.
    Stop(false);
    MoveTo(x, y, false);
    Fire();
}

void vornCurveParticleSystem::MoveTo(float x, float y, bool drag)
{
    if (drag)
    {
        // Live particles and the previous place shift by the same amount, so the cloud travels as
        // one piece and the jump itself is not filled with new particles.
        float dx = x - emitterX, dy = y - emitterY;
        for (int i = 0; i < liveCount; ++i)
        {
            pool[i].x += dx;
            pool[i].y += dy;
        }
        previousX += dx;
        previousY += dy;
    }
    else if (age == kStopped)
    {
        previousX = x;
        previousY = y;
    }
    else
    {
        // While running, the place left behind becomes the start of the stretch over which the
        // next Emit scatters its births.
        previousX = emitterX;
        previousY = emitterY;
    }
    float ox, oy;
    // A bouncing motion remembers the offset it hands out here and subtracts it in its next Step,
    // so the result has to be added to the emitter and not dropped.
    motionState->Offset(MotionParams(), ox, oy);
    emitterX = x + ox;
    emitterY = y + oy;
}

// --- update --------------------------------------------------------------

void vornCurveParticleSystem::StepSystemCurves(float dt)
{
    // The over-life curves are left out of this list because UpdateParticle runs them on each
    // particle's own age.
    vornParticleCurve* stepped[] = {&lifeMin,    &lifeMax,      &gravityMin,   &gravityMax,   &radialMin,
                                    &radialMax,  &tangentialMin, &tangentialMax, &size,        &sizeScale,
                                    &spin,       &alpha,        &frameRate,    &emissionRate, &turn,
                                    &spread,     &speedMin,     &speedMax,     &areaWidth,    &areaHeight,
                                    &ringAngle,  &motionRangeX, &motionRangeY, &motionAngle,  &motionSpeed};
    // A zero flag means the curve follows the age of the system; a nonzero one means each particle
    // follows it over its own life, in UpdateParticle. A curve with a single point has nothing to
    // move towards and is skipped.
    for (vornParticleCurve* curve : stepped)
        if (curve->flag == 0 && curve->count > 1)
            curve->StepSystem(age, duration, dt);
    if (color.flag == 0)
        color.StepSystem(age, duration, dt);
}

void vornCurveParticleSystem::Update(float dt)
{
    if (age >= 0)
    {
        // A run that ends here only stops emitting; particles still alive go on below until they
        // die. A duration of 0 without looping ends at the first update, before anything is
        // emitted.
        age += dt;
        if (age >= duration && !loop)
            age = kStopped;
    }
    if (age == kStopped && liveCount == 0)
        return;
    // An endless system has no run for its curves to follow: they stay at
    // their first points.
    if (age >= 0)
        StepSystemCurves(dt);
    // The `age >= 0` test matters for an endless system that is also marked as looping: its age
    // and duration are both -1, so the other two tests would pass and turn its age into 0.
    if (age >= 0 && age >= duration && loop)
    {
        // The overshoot is kept so that loops do not lose time: with a duration of 2, an age of
        // 2.05 goes on from 0.05.
        age -= duration;
        ResetCurves();
    }
    motionState->Step(MotionParams(), dt, emitterX, emitterY);
    // Without the flag one shared animation runs for all particles. With it each particle works
    // out its own frame, and the shared one is not stepped.
    if (animation && frameRate.flag == 0)
    {
        animation->frameTime = vornAnimFrameTime(frameRate.value);
        animation->Update(dt);
    }
    for (int i = 0; i < liveCount;)
    {
        vornCurveParticle& p = pool[i];
        p.age += dt;
        if (!immortal && p.age >= p.life)
        {
            // The last live particle fills the gap, so removal costs the same wherever it happens,
            // but the order of the particles changes. `i` stays put because the particle moved in
            // has not been aged or moved yet in this update.
            p = pool[liveCount - 1];
            --liveCount;
            continue;
        }
        MoveParticle(p, dt);
        UpdateParticle(p, dt);
        ++i;
    }
    // New particles come after the loop, so they are first aged and moved in the next update. An
    // endless system passes this test too, as -1 is not the stopped mark.
    if (age != kStopped)
        Emit(dt);
    // This must follow Emit, which needs both ends of the emitter's move.
    previousX = emitterX;
    previousY = emitterY;
}

void vornCurveParticleSystem::MoveParticle(vornCurveParticle& p, float dt) const
{
    float ux, uy;
    if (!turn.flag)
    {
        // Here the direction from the emitter is taken before the particle moves, in the turning
        // case after it.
        Unit(p.x - emitterX, p.y - emitterY, ux, uy);
        p.x += p.directionX * (p.speed + p.speedOverLife) * dt;
        p.y += p.directionY * (p.speed + p.speedOverLife) * dt;
    }
    else
    {
        // Only the over-life speed follows the turning angle. The start speed keeps the direction
        // worked out at birth.
        float a = p.directionAngle + p.turn;
        p.x += (std::cos(a) * p.speedOverLife + p.directionX * p.speed) * dt;
        p.y += (std::sin(a) * p.speedOverLife + p.directionY * p.speed) * dt;
        Unit(p.x - emitterX, p.y - emitterY, ux, uy);
    }
    float radial = p.radial + p.radialOverLife;
    float tangential = p.tangential + p.tangentialOverLife;
    float gravity = p.gravity + p.gravityOverLife;
    // Radial pull acts along (ux, uy), tangential along its perpendicular (-uy, ux), and gravity
    // on y alone. For a particle at (1, 0) from the emitter with radial 10, tangential 5 and
    // gravity 2, the velocity gains (10, 7) times dt. It builds up separately from the start speed
    // applied above.
    p.velocityX += (radial * ux - tangential * uy) * dt;
    p.velocityY += (radial * uy + tangential * ux + gravity) * dt;
    p.x += p.velocityX * dt;
    p.y += p.velocityY * dt;
}

void vornCurveParticleSystem::UpdateParticle(vornCurveParticle& p, float dt) const
{
    if (frameRate.flag)
    {
        frameRate.StepParticle(p.frameRateSegment, p.frameRate, p.age, p.life, dt);
        // The particle shows the frame its own age has reached at its frame
        // rate, running round when the animation loops and holding the last
        // frame when it does not.
        if (p.frameRate > 0 && animation && animation->frameCount > 0)
        {
            // At age 0.75 and rate 12 the count reaches 9: with 4 frames a looping animation shows
            // frame 1 and any other holds frame 3. Working in doubles and replacing odd results by
            // 0 keeps the later conversion to int in range.
            double reached = std::floor(static_cast<double>(p.age) * p.frameRate);
            double frames = animation->frameCount;
            if (!std::isfinite(reached) || reached < 0)
                reached = 0;
            reached = (animation->mode & LOOP) ? std::fmod(reached, frames) : std::min(reached, frames - 1);
            p.frame = static_cast<int>(reached);
        }
    }
    if (color.flag)
    {
        color.StepParticle(p.colorSegment, p.rgb, p.age, p.life, dt);
        // `rgb` and `alpha` stay on the 0 to 255 scale of the curves, and `color` is the 0 to 1
        // form that Render packs.
        p.color.r = p.rgb[0] / kColorScale;
        p.color.g = p.rgb[1] / kColorScale;
        p.color.b = p.rgb[2] / kColorScale;
    }
    if (alpha.flag)
    {
        alpha.StepParticle(p.alphaSegment, p.alpha, p.age, p.life, dt);
        p.color.a = p.alpha / kColorScale;
    }
    // Spin and size also hand over the start value that Varied picked at birth, as it can differ
    // from the curve's first point.
    if (spin.flag)
        spin.StepParticle(p.spinSegment, p.spin, p.age, p.life, dt, &p.startSpin);
    if (size.flag)
        size.StepParticle(p.sizeSegment, p.size, p.age, p.life, dt, &p.startSize);
    if (turn.flag)
        turn.StepParticle(p.turnSegment, p.turn, p.age, p.life, dt);
    // These four have no flag test: they follow the particle's life whatever their flag says.
    speedOverLife.StepParticle(p.speedSegment, p.speedOverLife, p.age, p.life, dt);
    gravityOverLife.StepParticle(p.gravitySegment, p.gravityOverLife, p.age, p.life, dt);
    radialOverLife.StepParticle(p.radialSegment, p.radialOverLife, p.age, p.life, dt);
    tangentialOverLife.StepParticle(p.tangentialSegment, p.tangentialOverLife, p.age, p.life, dt);
}

// --- emission ------------------------------------------------------------

void vornCurveParticleSystem::Emit(float dt)
{
    // The fraction is carried over so that low rates still emit: a rate of 6 with dt 0.25 owes
    // 1.5, giving one particle now and two at the next equal step.
    emissionRemainder += dt * emissionRate.value;
    // An infinite sum less its whole part would be NaN and stay so in later updates, so the debt
    // is dropped instead.
    if (!std::isfinite(emissionRemainder))
    {
        emissionRemainder = 0;
        return;
    }
    float whole = std::trunc(emissionRemainder);
    emissionRemainder -= whole;
    // The pool may be smaller than maxParticles because its size is capped, and this keeps
    // liveCount from running past its end.
    const int limit = std::min<int>(maxParticles, static_cast<int>(pool.size()));
    // Particles owed beyond the limit are dropped, not carried over.
    const int n = static_cast<int>(std::clamp(whole, 0.0f, static_cast<float>(kPoolLimit)));
    for (int k = 0; k < n && liveCount < limit; ++k)
    {
        SetUpParticle(pool[liveCount]);
        ++liveCount;
    }
}

bool vornCurveParticleSystem::DrawMaskPixel(int& px, int& py)
{
    for (int attempt = 0; attempt < kMaskDraws; ++attempt)
    {
        px = m_vorn->RandomInt(0, maskSurfaceWidth - 1);
        py = m_vorn->RandomInt(0, maskSurfaceHeight - 1);
        // The top byte is the pixel's alpha; a fully transparent pixel is rejected and another
        // drawn. Rows are as long as the surface, not the image.
        if (maskPixels[static_cast<long>(py) * maskSurfaceWidth + px] >> 24)
            return true;
    }
    return false;
}

void vornCurveParticleSystem::AddAreaOffset(vornCurveParticle& p)
{
    switch (area)
    {
    case AREA_RING:
    {
        // With a direction count of 4 and a ring angle of a full turn, the angles are 0, 90, 180
        // and 270 degrees.
        float theta = directionCount ? static_cast<float>(m_vorn->RandomInt(0, directionCount - 1)) *
                                           ringAngle.value / static_cast<float>(directionCount)
                                     : m_vorn->RandomFloat(0, ringAngle.value);
        // areaHeight and areaWidth serve as the two radii of the ring. Each axis draws its own
        // radius between them, so only equal values give an exact circle.
        float rx = m_vorn->RandomFloat(areaHeight.value, areaWidth.value);
        p.x += std::cos(theta) * rx;
        float ry = m_vorn->RandomFloat(areaHeight.value, areaWidth.value);
        p.y += std::sin(theta) * ry;
        break;
    }
    case AREA_RECT:
    {
        p.x += m_vorn->RandomFloat(-areaWidth.value / 2, areaWidth.value / 2);
        p.y += m_vorn->RandomFloat(-areaHeight.value / 2, areaHeight.value / 2);
        break;
    }
    case AREA_MASK:
    {
        int px, py;
        // Without a usable mask, or after too many misses, the particle simply starts at its
        // unshifted place.
        if (!maskPixels || !DrawMaskPixel(px, py))
            break;
        float dx = static_cast<float>(px) - static_cast<float>(maskWidth) * 0.5f;
        float dy = static_cast<float>(py) - static_cast<float>(maskHeight) * 0.5f;
        // For a mask these two curves hold the rotation in radians and the scale. On a 64 by 64
        // image, pixel (48, 32) lies (16, 0) from the centre; a quarter turn at scale 2 moves the
        // particle by (0, 32).
        float a = areaHeight.value, s = areaWidth.value;
        p.x += (dx * std::cos(a) - dy * std::sin(a)) * s;
        p.y += (dx * std::sin(a) + dy * std::cos(a)) * s;
        break;
    }
    default: break; // an area this system does not know adds no offset
    }
}

namespace
{
// A start size or spin: between the curve's value and its next point's,
// as far towards the next as the variation allows.
float Varied(c_VORN* core, const vornParticleCurve& curve, const vornParticleCurve& variation, uint8& segment,
             float& start)
{
    float value;
    if (curve.flag)
    {
        segment = 0;
        float p0 = curve.points[0].value;
        // Points 10 and 20 with a variation of 0.5 give a start between 10 and 15; a variation of
        // 0 gives exactly 10.
        value = curve.count >= 2 ? core->RandomFloat(p0, p0 + (curve.points[1].value - p0) * variation.value) : p0;
    }
    else
    {
        float v = curve.value;
        // A curve run by the system starts from its present value and varies towards the point
        // that ends its current segment. Past the last point there is nothing to vary towards.
        if (curve.segment + 1 < curve.count)
        {
            float next = curve.points[curve.segment + 1].value;
            value = core->RandomFloat(v, v + (next - v) * variation.value);
        }
        else
            value = v;
    }
    start = value;
    return value;
}
} // namespace

void vornCurveParticleSystem::SetUpParticle(vornCurveParticle& p)
{
    // The slot may still hold a dead particle, so it is cleared before use.
    p = {};
    p.age = 0;
    p.life = m_vorn->RandomFloat(lifeMin.value, lifeMax.value);
    // Each axis draws its own fraction, so births fill the rectangle between the two places: from
    // (0, 0) to (10, 20), a particle may start at (2, 18).
    p.x = previousX + (emitterX - previousX) * m_vorn->RandomFloat(0, 1);
    p.y = previousY + (emitterY - previousY) * m_vorn->RandomFloat(0, 1);
    p.frame = 0;
    p.frameRateSegment = 0;
    if (frameRate.flag)
        p.frameRate = frameRate.First();
    AddAreaOffset(p);

    // A ring spends the direction count on places, so its directions stay continuous. Fixed
    // directions start at angle 0 and step by spread / count; continuous ones are centred on -y,
    // so a spread of 90 degrees runs from -135 to -45.
    if (directionCount != 0 && area != AREA_RING)
        p.directionAngle = static_cast<float>(m_vorn->RandomInt(0, directionCount - 1)) *
                           (spread.value / static_cast<float>(directionCount));
    else
        p.directionAngle = m_vorn->RandomFloat(0, spread.value) - spread.value * 0.5f - kHalfPi;
    if (turn.flag)
    {
        p.turn = turn.First();
        p.turnSegment = 0;
    }
    else
        p.turn = turn.value;
    // The turn must be settled first, as it is part of the birth direction. For an unflagged turn
    // curve this is its only effect on the particle.
    p.directionX = std::cos(p.directionAngle + p.turn);
    p.directionY = std::sin(p.directionAngle + p.turn);

    p.speed = m_vorn->RandomFloat(speedMin.value, speedMax.value);
    p.velocityX = p.velocityY = 0;
    p.speedOverLife = speedOverLife.First();
    p.gravity = m_vorn->RandomFloat(gravityMin.value, gravityMax.value);
    p.radial = m_vorn->RandomFloat(radialMin.value, radialMax.value);
    p.tangential = m_vorn->RandomFloat(tangentialMin.value, tangentialMax.value);
    p.gravityOverLife = gravityOverLife.First();
    p.radialOverLife = radialOverLife.First();
    p.tangentialOverLife = tangentialOverLife.First();
    p.speedSegment = p.gravitySegment = p.radialSegment = p.tangentialSegment = 0;

    p.size = Varied(m_vorn, size, sizeVariation, p.sizeSegment, p.startSize);
    p.spin = Varied(m_vorn, spin, spinVariation, p.spinSegment, p.startSpin);

    if (color.flag)
    {
        p.colorSegment = 0;
        uint32 first = color.points[0].color;
        p.rgb[0] = vornParticleColorCurve::Red(first);
        p.rgb[1] = vornParticleColorCurve::Green(first);
        p.rgb[2] = vornParticleColorCurve::Blue(first);
    }
    else
    {
        // System channels can be fractional between two points and are cut to whole steps, so
        // 127.8 becomes 127.
        p.rgb[0] = std::trunc(color.red);
        p.rgb[1] = std::trunc(color.green);
        p.rgb[2] = std::trunc(color.blue);
    }
    p.color.r = p.rgb[0] / kColorScale;
    p.color.g = p.rgb[1] / kColorScale;
    p.color.b = p.rgb[2] / kColorScale;

    if (alpha.flag)
    {
        p.alphaSegment = 0;
        p.alpha = alpha.First();
    }
    else
        p.alpha = alpha.value;
    p.color.a = p.alpha / kColorScale;
}

// --- drawing -------------------------------------------------------------

void vornCurveParticleSystem::Render()
{
    if (!animation)
        return;
    for (int i = 0; i < liveCount; ++i)
    {
        const vornCurveParticle& p = pool[i];
        // SetFrame also restarts the animation's timer, which does no harm because Update leaves
        // the shared animation alone when this flag is set.
        if (frameRate.flag)
            animation->SetFrame(p.frame);
        animation->SetColor(p.color.GetHWColor(), -1);
        float scale = p.size * sizeScale.value;
        // The angle is the whole age times the present spin, so a spin curve rescales the turn
        // since birth: at age 2, going from 0.5 to 1 moves the angle from 1 to 2.
        animation->RenderTransformed(p.x, p.y, p.age * p.spin, scale, scale);
    }
}

// --- mask image ----------------------------------------------------------

void vornCurveParticleSystem::LoadMaskImage()
{
    FreeMaskImage();
    if (!maskName[0])
        return;
    maskTexture = m_vorn->LoadTexture(maskName, 0, false);
    if (!maskTexture)
        return;
    // The image size centres the mask in AddAreaOffset, while the surface size gives the true row
    // length for reading pixels.
    maskWidth = m_vorn->GetTextureWidth(maskTexture, true);
    maskHeight = m_vorn->GetTextureHeight(maskTexture, true);
    maskSurfaceWidth = m_vorn->GetTextureWidth(maskTexture, false);
    maskSurfaceHeight = m_vorn->GetTextureHeight(maskTexture, false);
    // The texture stays locked for as long as the mask is in use, because DrawMaskPixel reads
    // these pixels at each birth.
    maskPixels = m_vorn->LockTexture(maskTexture, true, 0, 0, 0, 0);
    // A mask that cannot be read, or has no pixel to emit from, is no mask:
    // drawing pixels from it would never end.
    bool usable = false;
    if (maskPixels && maskSurfaceWidth > 0 && maskSurfaceHeight > 0)
    {
        const long count = static_cast<long>(maskSurfaceWidth) * maskSurfaceHeight;
        usable = std::any_of(maskPixels, maskPixels + count, [](uint32 pixel) { return (pixel >> 24) != 0; });
    }
    if (!usable)
        FreeMaskImage();
}

void vornCurveParticleSystem::FreeMaskImage()
{
    if (maskTexture)
    {
        // A non-null pixel pointer also tells that the texture is locked, and it is unlocked
        // before being freed. Clearing everything afterwards makes a second call harmless, which
        // LoadMaskImage and the destructor count on.
        if (maskPixels)
            m_vorn->UnlockTexture(maskTexture);
        m_vorn->FreeTexture(maskTexture);
    }
    maskTexture = nullptr;
    maskPixels = nullptr;
    maskSurfaceWidth = maskSurfaceHeight = maskWidth = maskHeight = 0;
}
