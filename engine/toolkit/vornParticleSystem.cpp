// The point particle system: its record, emission, motion and drawing.
#include "vornParticleSystem.h"

#include "InvSqrt.h"
#include "ParticleFileLayout.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace particlefile;

constexpr float kStopped = -2.0f;
constexpr float kEndless = -1.0f;
constexpr float kHalfPi = 1.5707963705062866f;
// New particles scatter this far about the emitter's path in the frame.
constexpr float kJitter = 2.0f;
constexpr float kColorScale = 255.0f;
// The largest magnitude a record's number may have: far beyond any rate,
// life, speed, size or colour an effect uses, and small enough that the
// arithmetic on it stays finite.
constexpr float kMaxRecordMagnitude = 1.0e6f;

void ParseRecord(const uint8* p, vornParticleSystemInfo& info)
{
    auto f = [p](uint32 offset) { return LoadLE<float>(p + offset); };
    info.emission = LoadLE<int32_t>(p + psi::kEmission);
    info.lifetime = f(psi::kLifetime);
    info.lifeMin = f(psi::kLifeMin);
    info.lifeMax = f(psi::kLifeMax);
    info.direction = f(psi::kDirection);
    info.spread = f(psi::kSpread);
    info.relative = p[psi::kRelative] != 0;
    info.speedMin = f(psi::kSpeedMin);
    info.speedMax = f(psi::kSpeedMax);
    info.gravityMin = f(psi::kGravityMin);
    info.gravityMax = f(psi::kGravityMax);
    info.radialMin = f(psi::kRadialMin);
    info.radialMax = f(psi::kRadialMax);
    info.tangentialMin = f(psi::kTangentialMin);
    info.tangentialMax = f(psi::kTangentialMax);
    info.sizeStart = f(psi::kSizeStart);
    info.sizeEnd = f(psi::kSizeEnd);
    info.sizeVariation = f(psi::kSizeVariation);
    info.spinStart = f(psi::kSpinStart);
    info.spinEnd = f(psi::kSpinEnd);
    info.spinVariation = f(psi::kSpinVariation);
    info.colorStart = {f(psi::kColorStart), f(psi::kColorStart + 4), f(psi::kColorStart + 8),
                       f(psi::kColorStart + 12)};
    info.colorEnd = {f(psi::kColorEnd), f(psi::kColorEnd + 4), f(psi::kColorEnd + 8), f(psi::kColorEnd + 12)};
    info.colorVariation = f(psi::kColorVariation);
    info.alphaVariation = f(psi::kAlphaVariation);
}

// Every float of the record (from the lifetime to the alpha variation) is a
// number of a sane size; a record with NaN, infinity or absurd values is
// damaged.
bool RecordInRange(const uint8* p)
{
    for (uint32 offset = psi::kLifetime; offset <= psi::kAlphaVariation; offset += sizeof(float))
    {
        if (offset == psi::kRelative)
            continue;
        const float v = LoadLE<float>(p + offset);
        if (!(std::fabs(v) <= kMaxRecordMagnitude))
            return false;
    }
    return true;
}

// A 0..1 channel as a byte, cut towards zero and held to 0..255; NaN is 0.
uint32 ChannelByte(float v)
{
    const float scaled = std::trunc(v * kColorScale);
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= kColorScale ? 255u : static_cast<uint32>(scaled);
}

// The change per second that takes `from` to `to` over a life; a particle
// without a life dies before it could change.
float PerSecond(float from, float to, float life) { return life > 0 ? (to - from) / life : 0.0f; }
} // namespace

vornParticleSystem::vornParticleSystem(const char* file, vornSprite* sprite)
{
    uint32 size = 0;
    void* data = file ? m_vorn->LoadFile(file, &size) : nullptr;
    // A short or damaged record is not read: the system emits nothing.
    if (data && size >= psi::kRecordSize && RecordInRange(static_cast<const uint8*>(data)))
        ParseRecord(static_cast<const uint8*>(data), info);
    if (data)
        m_vorn->FreeFile(data);
    info.sprite = sprite;
}

void vornParticleSystem::Fire() { age = info.lifetime == kEndless ? kEndless : 0.0f; }

void vornParticleSystem::Stop(bool killParticles)
{
    age = kStopped;
    if (killParticles)
        count = 0;
}

void vornParticleSystem::MoveTo(float x, float y, bool moveParticles)
{
    if (moveParticles)
    {
        float dx = x - emitterX, dy = y - emitterY;
        for (int i = 0; i < count; ++i)
        {
            particles[i].x += dx;
            particles[i].y += dy;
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
        previousX = emitterX;
        previousY = emitterY;
    }
    emitterX = x;
    emitterY = y;
}

void vornParticleSystem::FireAt(float x, float y)
{
    Stop(false);
    MoveTo(x, y, false);
    Fire();
}

void vornParticleSystem::Update(float dt)
{
    if (age >= 0)
    {
        age += dt;
        if (age >= info.lifetime)
            age = kStopped;
    }
    for (int i = 0; i < count;)
    {
        vornParticle& p = particles[i];
        p.age += dt;
        if (p.age >= p.terminalAge)
        {
            p = particles[count - 1];
            --count;
            continue;
        }
        float dx = p.x - emitterX, dy = p.y - emitterY;
        float squared = dx * dx + dy * dy;
        float scale = squared > 0 ? InvSqrt(squared) : 0.0f;
        float nx = dx * scale, ny = dy * scale;
        float ax = p.radial * nx - p.tangential * ny;
        float ay = p.radial * ny + p.tangential * nx;
        p.vx += ax * dt;
        p.vy += ay * dt;
        p.vy += p.gravity * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.spin += p.spinDelta * dt;
        p.size += p.sizeDelta * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        ++i;
    }
    if (age != kStopped)
        Emit(dt);
    previousX = emitterX;
    previousY = emitterY;
}

void vornParticleSystem::Emit(float dt)
{
    float needed = static_cast<float>(info.emission) * dt + emissionRemainder;
    if (!std::isfinite(needed))
    {
        emissionRemainder = 0;
        return;
    }
    float whole = std::trunc(needed);
    emissionRemainder = needed - whole;
    // Particles owed while the pool is full are dropped.
    int k = static_cast<int>(std::clamp(whole, 0.0f, static_cast<float>(kMaxParticles)));
    c_VORN* v = m_vorn;
    const vornParticleSystemInfo& in = info;
    // A relative direction turns with the emitter's movement this frame,
    // the same for every particle it sends.
    const float turned = in.relative ? std::atan2(previousY - emitterY, previousX - emitterX) + kHalfPi : 0.0f;
    for (; k > 0 && count < kMaxParticles; --k)
    {
        vornParticle& p = particles[count++];
        p.age = 0;
        p.terminalAge = v->RandomFloat(in.lifeMin, in.lifeMax);
        float t = v->RandomFloat(0, 1);
        p.x = previousX + (emitterX - previousX) * t;
        p.y = previousY + (emitterY - previousY) * t;
        p.x += v->RandomFloat(-kJitter, kJitter);
        p.y += v->RandomFloat(-kJitter, kJitter);

        float angle = in.direction - kHalfPi + v->RandomFloat(0, in.spread) - in.spread / 2;
        if (in.relative)
            angle += turned;
        float speed = v->RandomFloat(in.speedMin, in.speedMax);
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;
        p.gravity = v->RandomFloat(in.gravityMin, in.gravityMax);
        p.radial = v->RandomFloat(in.radialMin, in.radialMax);
        p.tangential = v->RandomFloat(in.tangentialMin, in.tangentialMax);

        const float life = p.terminalAge;
        p.size = v->RandomFloat(in.sizeStart, in.sizeStart + (in.sizeEnd - in.sizeStart) * in.sizeVariation);
        p.sizeDelta = PerSecond(p.size, in.sizeEnd, life);
        p.spin = v->RandomFloat(in.spinStart, in.spinStart + (in.spinEnd - in.spinStart) * in.spinVariation);
        p.spinDelta = PerSecond(p.spin, in.spinEnd, life);

        const vornColor& s = in.colorStart;
        const vornColor& e = in.colorEnd;
        p.color.r = v->RandomFloat(s.r, s.r + (e.r - s.r) * in.colorVariation);
        p.color.g = v->RandomFloat(s.g, s.g + (e.g - s.g) * in.colorVariation);
        p.color.b = v->RandomFloat(s.b, s.b + (e.b - s.b) * in.colorVariation);
        p.color.a = v->RandomFloat(s.a, s.a + (e.a - s.a) * in.alphaVariation);
        p.colorDelta.r = PerSecond(p.color.r, e.r, life);
        p.colorDelta.g = PerSecond(p.color.g, e.g, life);
        p.colorDelta.b = PerSecond(p.color.b, e.b, life);
        p.colorDelta.a = PerSecond(p.color.a, e.a, life);
    }
}

void vornParticleSystem::Render()
{
    vornSprite* sprite = info.sprite;
    if (!sprite)
        return;
    const uint32 own = sprite->quad.v[0].col;
    const bool keepColour = info.colorStart.r < 0;
    for (int i = 0; i < count; ++i)
    {
        const vornParticle& p = particles[i];
        uint32 colour;
        if (keepColour)
        {
            // The sprite's own colour with the particle's alpha, held to a
            // byte (an owner's record or a particle with no life left can
            // give any float here, NaN included).
            colour = (own & 0x00FFFFFFu) | (ChannelByte(p.color.a) << 24);
        }
        else
            colour = p.color.GetHWColor();
        sprite->SetColor(colour, -1);
        sprite->RenderTransformed(p.x, p.y, p.spin * p.age, p.size, p.size);
    }
    sprite->SetColor(own, -1);
}
