// Sound effects and the sound layer on OpenAL Soft's null output: ids, play
// and stop, looping, restarts, overlapped copies, volumes, pausing everything
// and the layer's stop and restart.
#include "SoundFixtures.h"

#include "Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace soundtest;

namespace
{
// A length in sample frames, not in seconds or bytes.
constexpr int kTenthOfASecond = kRate / 10;

class SoundEffects : public ::testing::Test
{
  protected:
    // Registers generated sounds with the test core and starts the layer. The lengths are chosen
    // for the tests: 50 ms for a loop that wraps quickly, 100 ms for a sound that ends soon, and 2
    // s for one that outlasts the checks made on it.
    void SetUp() override
    {
        core.AddFile("tone.wav", SineWav(1, kTenthOfASecond, 0.5));
        core.AddFile("long.wav", SineWav(2, kRate * 2, 0.5));
        core.AddFile("blip.wav", SineWav(1, kRate / 20, 0.5));
        core.AddFile("long.ogg", SineOgg(2, kRate * 2, 0.5));
        ASSERT_TRUE(core.InitSound());
        // The tests query OpenAL sources directly, which means nothing without a live device.
        ASSERT_TRUE(core.soundDevice && core.soundDevice->Live());
    }
    void TearDown() override
    {
        // The count of files handed out is read after the layer has stopped, when nothing may
        // still hold one. A test that has stopped the layer itself can pass through here too,
        // since a second stop does nothing.
        core.DoneSound();
        EXPECT_EQ(core.filesOut, 0) << "a sound file was not given back";
    }
    // Indexes the effect table by id and dereferences the slot unchecked, so the id must be one
    // that is loaded now.
    SoundEffect& Effect(int id) { return *core.effects[static_cast<size_t>(id)]; }

    FolderCore core;
};

TEST_F(SoundEffects, IdsAreTheLowestFreeFromOneAndMissingFilesTakeOne)
{
    // Fills all 255 ids, after which a load returns 0, the value for failure. Freeing 7 leaves a
    // single gap, and the next load must take it.
    for (int expected = 1; expected <= 255; ++expected)
        ASSERT_EQ(core.LoadSound("missing.wav"), expected);
    EXPECT_EQ(core.LoadSound("tone.wav"), 0);
    core.FreeSound(7);
    EXPECT_EQ(core.LoadSound("tone.wav"), 7);
    EXPECT_TRUE(Effect(7).IsLoaded());

    // A missing file is a silent effect.
    core.PlaySound(3, false);
    EXPECT_FALSE(core.IsSoundPlaying(3));
    EXPECT_FALSE(Effect(3).IsLoaded());

    // Ids outside 1..255 and free ids are ignored.
    core.FreeSound(9);
    // The list has ids below, at and just above the limits, one far outside, and 9, which was
    // freed a moment ago. Freeing it a second time must do nothing either.
    for (int id : {-1, 0, 9, 256, 100000})
    {
        core.PlaySound(id, true);
        core.PlaySoundOverlapped(id);
        core.SetSoundVolume(id, 0.5f);
        EXPECT_FALSE(core.IsSoundPlaying(id)) << id;
        EXPECT_FALSE(core.IsSoundPaused(id)) << id;
        EXPECT_EQ(core.GetSoundVolume(id), 0.0f) << id;
        core.FreeSound(id);
    }
}

TEST_F(SoundEffects, BrokenFilesGiveSilentEffects)
{
    std::vector<uint8_t> wav = SineWav(1, kTenthOfASecond, 0.5);
    std::vector<uint8_t> ogg = SineOgg(1, kTenthOfASecond, 0.5);
    // In the plain WAV layout the format chunk ends at byte 36 and the data chunk follows. Two
    // zero bytes are pushed in between without changing the stated chunk size, so a reader that
    // trusts that size finds no data chunk where it looks.
    std::vector<uint8_t> longFmt(wav.begin(), wav.begin() + 36);
    longFmt.insert(longFmt.end(), {0, 0});
    longFmt.insert(longFmt.end(), wav.begin() + 36, wav.end());
    core.AddFile("empty", {});
    core.AddFile("short", {'O', 'g', 'g'});
    // Cut at 40 bytes, the file ends in the middle of the data chunk's own 8-byte header.
    core.AddFile("cut.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 40));
    core.AddFile("fmt46.wav", longFmt);
    core.AddFile("cut.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 80));
    core.AddFile("text.txt", {'h', 'e', 'l', 'l', 'o'});
    for (const char* name : {"empty", "short", "cut.wav", "fmt46.wav", "cut.ogg", "text.txt"})
    {
        int id = core.LoadSound(name);
        ASSERT_NE(id, 0) << name;
        EXPECT_FALSE(Effect(id).IsLoaded()) << name;
        core.PlaySound(id, false);
        core.PlaySoundOverlapped(id);
        EXPECT_FALSE(core.IsSoundPlaying(id)) << name;
        // A ring source of 0 means an empty slot: a silent effect must not create copies.
        EXPECT_EQ(Effect(id).RingSource(0), 0u) << name;
        core.FreeSound(id);
    }
}

TEST_F(SoundEffects, EffectPlaysForItsLengthThenStops)
{
    core.AddFile("tone.ogg", SineOgg(2, kTenthOfASecond, 0.5));
    // Two channels of one byte each make 4410 bytes into 2205 frames, a tenth of a second at 22050
    // Hz. Eight-bit WAV samples are centred on 0x80, so 0x90 is a small constant offset.
    core.AddFile("tone8.wav", MakeWav(2, 8, 22050, std::vector<uint8_t>(4410, 0x90)));
    for (const char* name : {"tone.wav", "tone.ogg", "tone8.wav"})
    {
        int id = core.LoadSound(name);
        ASSERT_TRUE(Effect(id).IsLoaded()) << name;
        EXPECT_FALSE(core.IsSoundPlaying(id));
        core.PlaySound(id, false);
        EXPECT_TRUE(core.IsSoundPlaying(id)) << name;
        EXPECT_TRUE(WaitUntil([&] { return !core.IsSoundPlaying(id); })) << name;
        EXPECT_FALSE(core.IsSoundPaused(id));
        core.FreeSound(id);
    }
}

TEST_F(SoundEffects, LoopingEffectStaysPlayingAndStopEndsIt)
{
    int id = core.LoadSound("blip.wav");
    core.PlaySound(id, true);
    unsigned int source = Effect(id).Source();
    int last = 0;
    // The play position only falls when the loop returns to the start, so one reading below the
    // previous one proves a wrap. Asking only whether the effect still plays would also pass
    // before the first end.
    bool wrapped = WaitUntil(
        [&]
        {
            int now = SampleOffset(source);
            bool back = now < last;
            last = now;
            return back;
        });
    EXPECT_TRUE(wrapped) << "the loop never went back to the start";
    EXPECT_TRUE(core.IsSoundPlaying(id));
    core.StopSound(id);
    EXPECT_FALSE(core.IsSoundPlaying(id));
}

TEST_F(SoundEffects, PlayingAgainRestartsFromTheStart)
{
    int id = core.LoadSound("long.wav");
    unsigned int source = Effect(id).Source();
    core.PlaySound(id, false);
    // Lets the sound get well past its start, so that the lower position after the second play can
    // only come from a restart. At two seconds long it does not end during the wait.
    ASSERT_TRUE(WaitUntil([&] { return SampleOffset(source) > kTenthOfASecond; }));
    int reached = SampleOffset(source);
    core.PlaySound(id, false);
    EXPECT_LT(SampleOffset(source), reached);
    EXPECT_TRUE(core.IsSoundPlaying(id));
}

TEST_F(SoundEffects, OverlappedCopiesPlayOnTheRingAndAreCleanedUp)
{
    int id = core.LoadSound("tone.wav");
    core.PlaySoundOverlapped(id);
    core.PlaySoundOverlapped(id);
    // Kept because slot 0 is given to another copy later, and the old source must then be gone
    // from OpenAL.
    unsigned int first = Effect(id).RingSource(0);
    EXPECT_TRUE(SourcePlays(first));
    EXPECT_TRUE(SourcePlays(Effect(id).RingSource(1)));
    EXPECT_FALSE(core.IsSoundPlaying(id)) << "copies do not use the effect's own source";

    // The 17th copy takes the oldest copy's slot.
    for (int copy = 3; copy <= SoundEffect::kRingSize + 1; ++copy)
        core.PlaySoundOverlapped(id);
    for (int slot = 0; slot < SoundEffect::kRingSize; ++slot)
        EXPECT_TRUE(SourcePlays(Effect(id).RingSource(slot))) << slot;
    EXPECT_FALSE(alIsSource(first));

    // Finished copies go at the first clean-up after half a second of frames.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            for (int slot = 0; slot < SoundEffect::kRingSize; ++slot)
                if (SourcePlays(Effect(id).RingSource(slot)))
                    return false;
            return true;
        }));
    // The time adds up over calls: 0.3 s is below the half second and must leave the slots alone,
    // and 0.6 s is above it and empties them.
    core.UpdateSound(0.3f);
    EXPECT_NE(Effect(id).RingSource(0), 0u);
    core.UpdateSound(0.3f);
    for (int slot = 0; slot < SoundEffect::kRingSize; ++slot)
        EXPECT_EQ(Effect(id).RingSource(slot), 0u) << slot;
}

TEST_F(SoundEffects, FreeingAPlayingEffectReleasesItsSourcesAndBuffer)
{
    int id = core.LoadSound("long.wav");
    core.PlaySound(id, true);
    core.PlaySoundOverlapped(id);
    // The ids are taken now because the effect cannot be reached once it is freed. The buffer is
    // found through the source that plays it.
    unsigned int source = Effect(id).Source(), copy = Effect(id).RingSource(0);
    ALint buffer = 0;
    alGetSourcei(source, AL_BUFFER, &buffer);
    ASSERT_TRUE(alIsBuffer(static_cast<ALuint>(buffer)));
    core.FreeSound(id);
    EXPECT_FALSE(alIsSource(source));
    EXPECT_FALSE(alIsSource(copy));
    // OpenAL refuses to delete a buffer that a source still uses, so this also shows that the
    // sources were released first.
    EXPECT_FALSE(alIsBuffer(static_cast<ALuint>(buffer)));
    EXPECT_FALSE(core.IsSoundPlaying(id));
}

TEST_F(SoundEffects, VolumesCarryTheMasterVolume)
{
    int id = core.LoadSound("tone.wav");
    unsigned int source = Effect(id).Source();
    core.SetSoundMasterVolume(0.5f);
    core.SetSoundVolume(id, 0.8f);
    // The gain is the product, 0.5 * 0.8 = 0.4, while GetSoundVolume still answers 0.8. The
    // effect's own volume is stored apart from the master, which is why it survives a master of 0.
    EXPECT_FLOAT_EQ(Gain(source), 0.4f);
    EXPECT_FLOAT_EQ(core.GetSoundVolume(id), 0.8f);
    core.SetSoundMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(Gain(source), 0.8f);

    // A master volume of 0 mutes, and the effects' own volumes come back.
    core.SetSoundMasterVolume(0.0f);
    EXPECT_EQ(Gain(source), 0.0f);
    EXPECT_FLOAT_EQ(core.GetSoundVolume(id), 0.8f);
    core.SetSoundMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Gain(source), 0.4f);
    EXPECT_FLOAT_EQ(core.GetSoundMasterVolume(), 0.5f);

    // A new effect starts at its full volume under the master.
    int other = core.LoadSound("tone.wav");
    EXPECT_FLOAT_EQ(Gain(Effect(other).Source()), 0.5f);
    EXPECT_FLOAT_EQ(core.GetSoundVolume(other), 1.0f);

    // Gains handed to OpenAL are finite and never negative; 1.02 is kept.
    core.SetSoundMasterVolume(1.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, negative numbers and both infinities become 0; infinity is not cut to some maximum.
    // 1.02 shows that values slightly above 1 are not clamped.
    const std::pair<float, float> cases[] = {{std::nanf(""), 0.0f}, {-0.5f, 0.0f},  {inf, 0.0f},
                                             {-inf, 0.0f},          {1.02f, 1.02f}, {0.0f, 0.0f}};
    for (auto [volume, expected] : cases)
    {
        core.SetSoundVolume(id, volume);
        // Playing before the check makes sure that a start does not put back another gain.
        core.PlaySound(id, false);
        EXPECT_FLOAT_EQ(Gain(source), expected) << volume;
        EXPECT_FLOAT_EQ(core.GetSoundVolume(id), expected) << volume;
    }
    core.SetSoundVolume(id, 0.8f);
    // The effect is at 0.8 here, so a gain of 0 can only come from the master, where NaN also
    // counts as 0.
    core.SetSoundMasterVolume(std::nanf(""));
    EXPECT_EQ(core.GetSoundMasterVolume(), 0.0f);
    EXPECT_EQ(Gain(source), 0.0f);
}

TEST_F(SoundEffects, PauseAllAudioPausesAndResumesExactlyWhatPlayed)
{
    int playing = core.LoadSound("long.wav");
    int idle = core.LoadSound("long.wav");
    int music = core.LoadMusic("long.ogg");
    core.PlayStreamOnce("long.ogg", 1.0f);
    // Held by reference so that its address can be compared later: a stream dropped or replaced
    // during the pause would leave another pointer in slot 0.
    SoundStream& stream = *core.streams[0];
    // Everything starts right before the pause, so that no stream has used up
    // its two buffers (without sound updates) by then.
    core.PlayMusic(music, true, 0.0f);
    core.PlaySound(playing, false);
    core.PlaySoundOverlapped(playing);
    unsigned int copy = Effect(playing).RingSource(0);

    core.PauseAllAudio(true);
    EXPECT_TRUE(core.IsSoundPaused(playing));
    EXPECT_FALSE(core.IsSoundPaused(idle));
    EXPECT_TRUE(core.IsMusicPaused(music));
    EXPECT_TRUE(stream.IsPaused());
    EXPECT_TRUE(SourcePlays(copy)) << "ring copies are left alone";
    // An update clears away one-shot streams that have ended, and a paused stream does not play
    // either, so the two must be told apart.
    core.UpdateSound(0.01f);
    ASSERT_EQ(core.streams[0].get(), &stream) << "a paused one-shot stream keeps its slot";

    core.PauseAllAudio(false);
    EXPECT_TRUE(core.IsSoundPlaying(playing));
    // Resuming must not start an effect that was idle when the pause began.
    EXPECT_FALSE(core.IsSoundPlaying(idle));
    EXPECT_FALSE(core.IsMusicPaused(music));
    EXPECT_TRUE(core.IsMusicPlaying(music));
    EXPECT_TRUE(SourcePlays(stream.Source()));
}

TEST_F(SoundEffects, SoundObjectsHoldAnEffectId)
{
    VORN_SOUND2* object = core.LoadSoundObject("tone.wav");
    ASSERT_NE(object, nullptr);
    object->Play(1);
    // The object's own calls answer "not playing" and volume 0, although the effect with id 1,
    // created along with it, has a volume.
    EXPECT_FALSE(object->IsPlaying());
    EXPECT_EQ(object->GetVolume(), 0.0f);
    EXPECT_NE(core.GetSoundVolume(1), 0.0f);
    core.FreeSoundObject(object);
    core.FreeSoundObject(nullptr);
    EXPECT_EQ(core.GetSoundVolume(1), 0.0f) << "the object's effect is freed";
    // Getting id 1 again shows that freeing the object gave the id back, and that freeing null
    // changed nothing.
    EXPECT_EQ(core.LoadSound("tone.wav"), 1);
}

TEST_F(SoundEffects, StoppedLayerDoesNothingUntilStartedAgain)
{
    int id = core.LoadSound("long.wav");
    core.PlaySound(id, true);
    core.SetSoundMasterVolume(0.3f);
    core.DoneSound();
    EXPECT_EQ(core.filesOut, 0);
    // While stopped, loads return 0 or null and the other calls return without effect, even for an
    // id that was valid before the stop.
    EXPECT_EQ(core.LoadSound("tone.wav"), 0);
    EXPECT_EQ(core.LoadMusic("long.ogg"), 0);
    EXPECT_EQ(core.LoadSoundObject("tone.wav"), nullptr);
    core.PlayStreamOnce("long.ogg", 1.0f);
    core.PlaySound(id, false);
    core.PauseAllAudio(true);
    core.UpdateSound(1.0f);
    EXPECT_FALSE(core.IsSoundPlaying(id));
    // Stopping twice in a row is allowed.
    core.DoneSound();

    ASSERT_TRUE(core.InitSound());
    // The master volume of 0.3 set before the stop is not carried over; both masters start at 1
    // again.
    EXPECT_EQ(core.GetSoundMasterVolume(), 1.0f);
    EXPECT_EQ(core.GetMusicMasterVolume(), 1.0f);
    EXPECT_EQ(core.LoadSound("tone.wav"), 1);
    EXPECT_TRUE(core.InitSound()) << "starting a running layer keeps it";
    // The id goes on to 2, so the second InitSound did not clear the table; a fresh start would
    // have given 1 again.
    EXPECT_EQ(core.LoadSound("tone.wav"), 2);
}

TEST(SoundLayer, UseSoundStateStopsAndRestartsTheLayer)
{
    FolderCore core;
    ASSERT_TRUE(core.Initialize());
    // A missing file is enough here: it takes an id while the layer runs and gives 0 while it is
    // stopped, so the result tells the layer's state without any sound data.
    EXPECT_EQ(core.LoadSound("missing.wav"), 1);
    core.SetState(STATE_USE_SOUND, 0);
    EXPECT_EQ(core.GetState(STATE_USE_SOUND), 0);
    EXPECT_EQ(core.LoadSound("missing.wav"), 0);
    core.SetState(STATE_USE_SOUND, 1);
    EXPECT_EQ(core.LoadSound("missing.wav"), 1) << "a restarted layer has empty tables";
    core.Shutdown();
    // Shutdown stops the sound layer along with the core.
    EXPECT_EQ(core.LoadSound("missing.wav"), 0);
}
} // namespace
