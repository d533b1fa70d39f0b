/*
 * Draws and animates the crab from sprites and animations looked up by name, any of which may be
 * null. Update advances the parts and runs three random timers for chatter, blinking and
 * scratching; Render draws the layers back to front and remembers the position, which Say then
 * uses to place the bubble puff. The claw pointers switch between idle and scratching animations,
 * and the mouth pointer changes with each voice line.
 */
#include "cCrab.h"

#include "AquaSound.h"
#include "vornAnimation.h"
#include "vornParticleSystem.h"
#include "SceneResources.h"
#include "vornSprite.h"

namespace
{
constexpr float kStartScale = 0.6f;
// Timer periods in milliseconds: the first voice and scratch come sooner
// than the later ones.
constexpr int kBlinkMin = 400, kBlinkMax = 4000;
constexpr int kFirstVoiceMin = 4000, kFirstVoiceMax = 15000;
constexpr int kVoiceMin = 14000, kVoiceMax = 25000;
constexpr int kScratchMin = 4000, kScratchMax = 15000;
// The bubble puff: a short burst in fading blue.
constexpr float kPuffRateMin = 28.0f, kPuffRateMax = 158.0f;
constexpr float kChatRateMin = 8.0f, kChatRateMax = 30.0f;
constexpr float kPuffLifetime = 0.5f;
constexpr float kPuffEndSize = 0.5f;
constexpr uint32 kPuffEndColor = 0x0F7F7FFF;
// Where the puff leaves the mouth, and where the second (nearer, larger)
// pupil sits, in the crab's own units.
constexpr float kPuffX = 2.0f, kPuffY = -50.0f;
// At scale 0.6 the second pupil lies 11.4 right of and 7.2 below the leaned eye point, drawn at
// scale 0.72.
constexpr float kPupilDx = 19.0f, kPupilDy = 12.0f, kNearPupilScale = 1.2f;
// How far the pupils lean towards the mouse: a small share of its distance.
constexpr float kPupilLean = 0.003f;

struct VoiceLine
{
    const char* sound;
    const char* mouth;
};
// Indexed by cCrab::Voice, so the rows must keep the enum's order: VOICE_CHAT is 1 and takes the
// second row.
constexpr VoiceLine kVoices[] = {
    {"crab_voice_2.ogg", "crab_smile1"},
    {"crab_voice_3.ogg", "crab_smile2"},
    {"crab_voice_1.ogg", "crab_smile3"},
};

// A part the data lacks is a null pointer; these helpers skip it so that callers need no test.
void play(vornAnimation* a)
{
    if (a)
        a->Play();
}

void update(vornAnimation* a, float dt)
{
    if (a)
        a->Update(dt);
}

// A missing slot never asks for the idle claws: it has nothing to end.
bool ended(const vornAnimation* a) { return a && !a->playing; }

void draw(vornSprite* s, float x, float y, float scale)
{
    if (s)
        s->RenderTransformed(x, y, 0.0f, scale, scale);
}
} // namespace

cCrab::cCrab() : scale(kStartScale)
{
    body = SceneSprite("crab_telo");
    shell = SceneSprite("crab_pancyr");
    pupil = SceneSprite("crab_eye1");
    eye = SceneSprite("crab_eye2");
    mouth = SceneAnimation("crab_smile1");
    blink = SceneAnimation("crab_morganie1");
    frontLegs = SceneAnimation("crab_walk1");
    backLegs = SceneAnimation("crab_walk2");
    const char* clawNames[4] = {"crab_claw1", "crab_claw2", "crab_claw3", "crab_claw4"};
    for (int i = 0; i < 4; ++i)
        claws[i] = SceneAnimation(clawNames[i]);
    // Slots 2 and 3 hold the idle claws, slots 0 and 1 the scratching ones that Update swaps in.
    frontClaw = claws[2];
    backClaw = claws[3];

    bubbles = std::make_unique<vornParticleSystem>("bubbles1.psi", SceneSprite("bubble"));
    vornParticleSystemInfo& info = bubbles->info;
    info.emission = static_cast<int>(m_vorn->RandomFloat(kPuffRateMin, kPuffRateMax));
    info.lifetime = kPuffLifetime;
    info.sizeEnd = kPuffEndSize;
    info.colorStart.SetHWColor(0xFFFFFFFF);
    info.colorEnd.SetHWColor(kPuffEndColor);

    blinkTimer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(kBlinkMin, kBlinkMax)));
    voiceTimer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(kFirstVoiceMin, kFirstVoiceMax)));
    scratchTimer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(kScratchMin, kScratchMax)));
    // Comes after the lookups, because SetAlpha can colour only the parts already found.
    SetAlpha(255);
}

cCrab::~cCrab() = default;

void cCrab::SetAlpha(int alpha)
{
    // Only the low byte counts: 128 gives 0x80FFFFFF, while 256 wraps round to fully transparent.
    const uint32 colour = static_cast<uint32>(alpha & 0xFF) << 24 | 0xFFFFFF;
    // The claws array is listed beside the two current claws, so those not in use at the moment
    // get the colour too.
    vornSprite* parts[] = {body,      shell,    pupil,     eye,      mouth,    blink,    frontLegs,
                           backLegs,  frontClaw, backClaw, claws[0], claws[1], claws[2], claws[3]};
    for (vornSprite* part : parts)
        if (part)
            part->SetColor(colour);
}

void cCrab::Update(float dt)
{
    update(mouth, dt);
    update(frontLegs, dt);
    update(backLegs, dt);
    update(frontClaw, dt);
    update(backClaw, dt);
    update(blink, dt);
    bubbles->Update(dt);

    if (voiceTimer.HasExpired())
    {
        // Each timer is restarted with a fresh random period as it fires, so its action runs once
        // per expiry.
        voiceTimer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(kVoiceMin, kVoiceMax)));
        Say(VOICE_CHAT);
    }
    if (blinkTimer.HasExpired())
    {
        blinkTimer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(kBlinkMin, kBlinkMax)));
        play(blink);
    }
    if (scratchTimer.HasExpired())
    {
        scratchTimer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(kScratchMin, kScratchMax)));
        // Half the time the front claw scratches, otherwise the back one; the other claw keeps its
        // current animation, and both are played.
        if (m_vorn->RandomInt(0, 1) == 0)
            frontClaw = claws[0];
        else
            backClaw = claws[1];
        AquaSound::Play(m_vorn, "crab_scratch.ogg");
        play(frontClaw);
        // Checked only in frames where no scratch starts. As soon as either claw has finished,
        // both return to the idle pair, and idle claws that run out are played again the same way.
        play(backClaw);
    }
    else if (ended(frontClaw) || ended(backClaw))
    {
        frontClaw = claws[2];
        backClaw = claws[3];
        play(frontClaw);
        play(backClaw);
    }
}

void cCrab::Render(float atX, float atY)
{
    // Kept for Say, which has no position of its own to place the puff by.
    x = atX;
    y = atY;
    const float s = scale;
    vornSprite* const layers[] = {shell, backLegs, backClaw, body, frontLegs, frontClaw, eye};
    for (vornSprite* part : layers)
        draw(part, x, y, s);

    float mx = 0.0f, my = 0.0f;
    m_vorn->GetMousePos(&mx, &my);
    // A mouse 200 pixels to the right shifts the pupils by 0.6 pixel, so they follow it without
    // leaving the eye at ordinary screen distances.
    const float ex = x + (mx - x) * kPupilLean;
    const float ey = y + (my - y) * kPupilLean;
    // One pupil sprite is drawn twice, after the eye layer so that it lies on top; the lids come
    // later still and cover both pupils in a blink.
    draw(pupil, ex - s, ey, s);
    draw(pupil, ex + kPupilDx * s, ey + kPupilDy * s, kNearPupilScale * s);

    draw(mouth, x, y, s);
    draw(blink, x, y, s);
    bubbles->Render();
}

void cCrab::Say(int voice)
{
    // Keeps the table index in range: an unknown voice makes no sound and leaves the mouth as it
    // was.
    if (voice < VOICE_CHEST || voice > VOICE_KEY)
        return;
    const VoiceLine& line = kVoices[voice];
    AquaSound::Play(m_vorn, line.sound);
    mouth = SceneAnimation(line.mouth);
    if (voice == VOICE_CHAT)
    {
        // Overwrites the rate the constructor chose, so each chatter has its own density; the
        // fraction is cut off.
        bubbles->info.emission = static_cast<int>(m_vorn->RandomFloat(kChatRateMin, kChatRateMax));
        // Uses the point of the last Render, or (0, 0) before the first one. At scale 0.6 the puff
        // starts 1.2 right of the crab's point and 30 above it.
        bubbles->FireAt(x + kPuffX * scale, y + kPuffY * scale);
    }
    // Must follow the change of mouth above, or the previous smile would be played instead.
    play(mouth);
}

void cCrab::StartWalking()
{
    play(frontLegs);
    play(backLegs);
}

void cCrab::StopWalking()
{
    if (frontLegs)
        frontLegs->playing = false;
    if (backLegs)
        backLegs->playing = false;
}
