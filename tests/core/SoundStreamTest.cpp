// Music and one-shot streams on OpenAL Soft's null output: ids, fades on the
// millisecond clock, pause and resume, looping, the end of a stream, the
// stream slots and the release of buffers.
#include "SoundFixtures.h"

#include "Clock.h"

#include <gtest/gtest.h>

using namespace soundtest;

namespace
{
// One fill holds 8192 values: 8192 mono frames.
constexpr int kOneFillMono = SoundStream::kFillValues;

// Gives each test its own core with three generated Ogg files and a running sound device. Tests of
// fades replace the real clock by the virtual one and step it with Tick; tests that wait for
// actual playback stay on the real clock, because OpenAL's mixer moves the source's sample offset
// by itself.
class SoundStreams : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Two seconds of stereo, long enough to outlast the fades and pauses tested. One fill of
        // 8192 values is only 4096 stereo frames, so this file needs many refills.
        core.AddFile("long.ogg", SineOgg(2, kRate * 2, 0.5));
        // 8192 / 3 = 2730 mono frames, so a single fill reaches the end of the file.
        core.AddFile("short.ogg", SineOgg(1, kOneFillMono / 3, 0.5));    // inside one buffer
        // 8192 * 3 / 2 = 12288 mono frames: the second fill meets the end of the file halfway,
        // after 4096 frames.
        core.AddFile("loop.ogg", SineOgg(1, kOneFillMono * 3 / 2, 0.5)); // 0.28 s over two buffers
        ASSERT_TRUE(core.InitSound());
        ASSERT_TRUE(core.soundDevice->Live());
    }
    void TearDown() override
    {
        // Streams keep their files open while they exist, so sound has to be shut down before the
        // count of open files is checked.
        core.DoneSound();
        // The clock belongs to the platform layer and not to the core, so a virtual clock left on
        // would carry over into the next test.
        platform::UseRealClock();
        EXPECT_EQ(core.filesOut, 0) << "a sound file was not given back";
    }
    SoundStream& Music(int id) { return *core.music[static_cast<size_t>(id)]; }
    int BusySlots()
    {
        int busy = 0;
        for (auto& slot : core.streams)
            busy += slot != nullptr;
        return busy;
    }
    // Advances the virtual clock by `ms` and runs one sound update.
    void Tick(uint32_t ms)
    {
        // The clock moves first, so that the update already sees the new time.
        platform::AdvanceVirtualClock(ms);
        // The update is told that no time has passed. Fades still advance, since they go by the
        // platform clock and not by this argument.
        core.UpdateSound(0.0f);
    }

    FolderCore core;
};

TEST_F(SoundStreams, MusicIdsAndMissingFiles)
{
    // A file that can't be found still takes an id, so the loop uses up the whole range 1 to 31.
    for (int expected = 1; expected <= 31; ++expected)
        ASSERT_EQ(core.LoadMusic("missing.ogg"), expected);
    // The file exists, but no id is left; 0 is the answer for failure and never a valid id.
    EXPECT_EQ(core.LoadMusic("long.ogg"), 0);
    EXPECT_FALSE(core.IsMusicLoaded(4));
    core.PlayMusic(4, true, 0.0f);
    core.UpdateSound(0.0f);
    EXPECT_FALSE(core.IsMusicPlaying(4));

    // Id 4 is now the only free one, so the next load has to hand it out again.
    core.FreeMusic(4);
    EXPECT_EQ(core.LoadMusic("long.ogg"), 4);
    EXPECT_TRUE(core.IsMusicLoaded(4));
    // WAV data under an Ogg name: the file is found but can't be opened as a stream. The id is
    // given all the same, and only IsMusicLoaded tells the difference.
    core.AddFile("not-ogg.ogg", SineWav(1, 1000, 0.5));
    core.FreeMusic(5);
    EXPECT_EQ(core.LoadMusic("not-ogg.ogg"), 5);
    EXPECT_FALSE(core.IsMusicLoaded(5));

    // Values on both sides of 1 to 31, including the failure answer 0. Callers may pass on the
    // result of a failed load unchecked, so each call has to do nothing or answer false or 0.
    for (int id : {-3, 0, 32, 1000})
    {
        core.PlayMusic(id, true, 5.0f);
        core.SetMusicVolume(id, 0.5f);
        EXPECT_FALSE(core.IsMusicPlaying(id));
        EXPECT_FALSE(core.IsMusicLoaded(id));
        EXPECT_EQ(core.GetMusicVolume(id), 0.0f);
        core.FreeMusic(id);
    }
}

TEST_F(SoundStreams, FadeInTakesAHundredStepsMoreThanTheStepApart)
{
    // The clock is made virtual before the play call, so the fade's first time stamp is already a
    // virtual one.
    platform::UseVirtualClock(1000, 0);
    int id = core.LoadMusic("long.ogg");
    // A fade scales the set volume: its level runs from 0 to 1 while the gain runs from 0 to 0.5.
    core.SetMusicVolume(id, 0.5f);
    core.PlayMusic(id, true, 20.0f);
    unsigned int source = Music(id).Source();
    EXPECT_TRUE(core.IsMusicPlaying(id));
    EXPECT_EQ(Gain(source), 0.0f);

    int steps = 0;
    float last = 0.0f;
    // The limit of 200 ends the loop if the fade never finishes; the count check below then fails.
    while (Music(id).GetFadeState() != SoundStream::FADE_NONE && steps < 200)
    {
        // A step needs more than the 20 ms asked for. At exactly 20 ms the gain must stand still;
        // at 21 ms it rises by 0.01 * 0.5 = 0.005.
        Tick(20);
        ASSERT_EQ(Gain(source), last) << "a step came after only 20 ms";
        Tick(1);
        ASSERT_GT(Gain(source), last);
        last = Gain(source);
        ++steps;
    }
    // Single-precision steps of 0.01 reach 1.0 on the 101st.
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 101);
    EXPECT_FLOAT_EQ(last, 0.5f);
    EXPECT_TRUE(core.IsMusicPlaying(id));
}

TEST_F(SoundStreams, StopWithAFadeFadesOutThenEndsAndWithoutOneStopsAtOnce)
{
    platform::UseVirtualClock(1000, 0);
    int id = core.LoadMusic("long.ogg");
    unsigned int source = Music(id).Source();
    core.PlayMusic(id, true, 0.0f);
    core.StopMusic(id, 10.0f);
    int steps = 0;
    while (core.IsMusicPlaying(id) && steps < 200)
    {
        // The source may only stop with the last step. Until then the music counts as playing and
        // must be heard.
        EXPECT_TRUE(SourcePlays(source)) << "still sounding during the fade";
        Tick(11);
        ++steps;
    }
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 101);
    EXPECT_FALSE(SourcePlays(source));

    // The fade-out left the gain at 0, so a new start without a fade has to bring it back to the
    // full volume.
    core.PlayMusic(id, true, 0.0f);
    EXPECT_TRUE(core.IsMusicPlaying(id));
    EXPECT_EQ(Gain(source), 1.0f);
    core.StopMusic(id, 0.0f);
    EXPECT_FALSE(core.IsMusicPlaying(id));
    EXPECT_FALSE(SourcePlays(source));
}

TEST_F(SoundStreams, StopDuringAFadeInFadesOutFromTheLevelReached)
{
    platform::UseVirtualClock(1000, 0);
    int id = core.LoadMusic("long.ogg");
    unsigned int source = Music(id).Source();
    core.PlayMusic(id, true, 5.0f);
    // 30 steps of 0.01 each, as 6 ms is just over the 5 ms step: the level reaches 0.3.
    for (int step = 0; step < 30; ++step)
        Tick(6);
    float reached = Gain(source);
    EXPECT_NEAR(reached, 0.3f, 1e-4f);

    core.StopMusic(id, 5.0f);
    Tick(6);
    EXPECT_NEAR(Gain(source), reached - 0.01f, 1e-4f);
    // Starts at 1 because the tick above has already taken the first step down.
    int steps = 1;
    while (core.IsMusicPlaying(id) && steps < 200)
    {
        Tick(6);
        ++steps;
    }
    // From 0.3 the way down is about 30 steps, give or take one for rounding. A fade that began at
    // full level would need about 100.
    EXPECT_GE(steps, 29);
    EXPECT_LE(steps, 31);
}

TEST_F(SoundStreams, PlayWhilePausedResumesWhereItPausedIgnoringTheFade)
{
    int id = core.LoadMusic("long.ogg");
    unsigned int source = Music(id).Source();
    core.PlayMusic(id, false, 0.0f);
    // Waits until playback is clearly past the start; otherwise a restart could not be told from a
    // resume.
    ASSERT_TRUE(WaitUntil([&] { return SampleOffset(source) > 1000; }, [&] { core.UpdateSound(0.0f); }));
    core.PauseMusic(id);
    EXPECT_TRUE(core.IsMusicPaused(id));
    // Paused music still counts as playing: the two states are not exclusive.
    EXPECT_TRUE(core.IsMusicPlaying(id));
    int pausedAt = SampleOffset(source);
    core.UpdateSound(0.0f);
    EXPECT_TRUE(core.IsMusicPaused(id)) << "the update leaves a paused stream alone";

    core.PlayMusic(id, true, 50.0f);
    EXPECT_FALSE(core.IsMusicPaused(id));
    EXPECT_TRUE(SourcePlays(source));
    // The mixer may have moved on since the resume, so the offset can be larger than the one
    // noted, while a restart would put it back near 0.
    EXPECT_GE(SampleOffset(source), pausedAt);
    EXPECT_EQ(Music(id).GetFadeState(), SoundStream::FADE_NONE);
    EXPECT_EQ(Gain(source), 1.0f);
}

TEST_F(SoundStreams, MusicVolumesCarryTheMusicMasterVolume)
{
    int id = core.LoadMusic("long.ogg");
    unsigned int source = Music(id).Source();
    core.SetMusicMasterVolume(0.5f);
    core.SetMusicVolume(id, 0.8f);
    // The gain is the product 0.8 * 0.5, while GetMusicVolume keeps answering the music's own 0.8.
    EXPECT_FLOAT_EQ(Gain(source), 0.4f);
    EXPECT_FLOAT_EQ(core.GetMusicVolume(id), 0.8f);
    core.SetMusicMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(Gain(source), 0.8f);
    // A master volume of 0 wipes out the product. The return to 0.4 afterwards works only because
    // the music's own volume is stored separately.
    core.SetMusicMasterVolume(0.0f);
    EXPECT_EQ(Gain(source), 0.0f);
    core.SetMusicMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Gain(source), 0.4f);
    EXPECT_FLOAT_EQ(core.GetMusicVolume(id), 0.8f);
    EXPECT_FLOAT_EQ(core.GetMusicMasterVolume(), 0.5f);

    // During a fade the volume is taken up by the next step.
    platform::UseVirtualClock(1000, 0);
    core.PlayMusic(id, true, 10.0f);
    core.SetMusicVolume(id, 1.0f);
    EXPECT_EQ(Gain(source), 0.0f);
    Tick(11);
    // First step 0.01, times the new volume 1.0, times the master volume 0.5, gives 0.005.
    EXPECT_FLOAT_EQ(Gain(source), 0.01f * 0.5f);

    // One-shot streams take their volume as given, without a master volume.
    core.PlayStreamOnce("long.ogg", 0.3f);
    ASSERT_NE(core.streams[0], nullptr);
    // The master volume is still 0.5 here, so a gain of 0.3 and not 0.15 shows that it isn't
    // applied.
    EXPECT_FLOAT_EQ(Gain(core.streams[0]->Source()), 0.3f);
    core.PlayStreamOnce("long.ogg", -2.0f);
    ASSERT_NE(core.streams[1], nullptr);
    // A negative volume ends up as silence. OpenAL rejects a negative gain and would keep the
    // source's previous one.
    EXPECT_EQ(Gain(core.streams[1]->Source()), 0.0f);
}

TEST_F(SoundStreams, LoopingMusicKeepsPlayingAndNonLoopingMusicEnds)
{
    int looping = core.LoadMusic("loop.ogg");
    int once = core.LoadMusic("loop.ogg");
    core.PlayMusic(looping, true, 0.0f);
    core.PlayMusic(once, false, 0.0f);
    ASSERT_TRUE(WaitUntil([&] { return !core.IsMusicPlaying(once); }, [&] { core.UpdateSound(0.0f); }));
    // Three times the file's length.
    RunFor(850, [&] { core.UpdateSound(0.0f); });
    EXPECT_TRUE(core.IsMusicPlaying(looping));
    EXPECT_TRUE(SourcePlays(Music(looping).Source()));

    // A finished music plays again from the start.
    core.PlayMusic(once, false, 0.0f);
    EXPECT_TRUE(core.IsMusicPlaying(once));
}

TEST_F(SoundStreams, OneShotStreamsFillTheSlotsAndFreeThemWhenDone)
{
    // A sound shorter than one buffer is started: its source leaves the
    // initial state (on a loaded machine the mixer may finish it at once).
    for (size_t i = 0; i < 33; ++i)
    {
        core.PlayStreamOnce("short.ogg", 1.0f);
        // The last round, with i = 32, lies past the end of the slots and has no stream to look
        // at.
        if (i < core.streams.size())
        {
            ASSERT_NE(core.streams[i], nullptr);
            ALint state = AL_INITIAL;
            alGetSourcei(core.streams[i]->Source(), AL_SOURCE_STATE, &state);
            EXPECT_TRUE(state == AL_PLAYING || state == AL_STOPPED)
                << "a sound shorter than one buffer plays";
            // Holds even if the source has already stopped, because the stream's end is only
            // noticed by an update and none has run yet.
            EXPECT_TRUE(core.streams[i]->IsPlaying());
        }
    }
    EXPECT_EQ(BusySlots(), 32) << "the 33rd finds no slot";
    EXPECT_TRUE(WaitUntil([&] { return BusySlots() == 0; }, [&] { core.UpdateSound(0.0f); }));

    // A missing file holds its slot until the next update.
    core.PlayStreamOnce("missing.ogg", 1.0f);
    EXPECT_EQ(BusySlots(), 1);
    core.UpdateSound(0.0f);
    EXPECT_EQ(BusySlots(), 0);
}

TEST_F(SoundStreams, FreeingAPlayingOrFadingStreamReleasesItsBuffers)
{
    platform::UseVirtualClock(1000, 0);
    for (bool fading : {false, true})
    {
        int id = core.LoadMusic("long.ogg");
        core.PlayMusic(id, true, 0.0f);
        if (fading)
        {
            core.StopMusic(id, 15.0f);
            // 16 ms is more than the 15 ms step, so one fade step is taken and the stream is freed
            // in the middle of its fade.
            Tick(16);
        }
        // The OpenAL names are noted now, since the stream can't be asked for them once it is
        // freed.
        unsigned int source = Music(id).Source();
        unsigned int buffers[] = {Music(id).Buffer(0), Music(id).Buffer(1)};
        ASSERT_TRUE(alIsBuffer(buffers[0]) && alIsBuffer(buffers[1]));
        core.FreeMusic(id);
        EXPECT_FALSE(alIsSource(source)) << fading;
        EXPECT_FALSE(alIsBuffer(buffers[0])) << fading;
        EXPECT_FALSE(alIsBuffer(buffers[1])) << fading;
    }
    core.PlayStreamOnce("long.ogg", 1.0f);
    unsigned int buffer = core.streams[0]->Buffer(0);
    core.DoneSound();
    EXPECT_EQ(core.filesOut, 0);
    // alIsBuffer needs a current context, so sound is started again before the old name can be
    // checked.
    EXPECT_TRUE(core.InitSound());
    EXPECT_FALSE(alIsBuffer(buffer));
}
} // namespace
