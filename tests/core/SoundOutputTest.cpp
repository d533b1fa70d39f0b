// What is heard: each scenario runs in a fresh process whose OpenAL Soft
// writes its mix to a WAV file (its wave output), which the test then
// measures. OpenAL Soft reads its driver settings once per process, so a
// child process is the only way to choose them per test. The same mechanism
// runs the layer with no audio device at all.
#include "SoundFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

using namespace soundtest;

namespace
{
// The scratch folder is handed to the child through the environment, so both
// processes use the same files.
constexpr const char* kScratchVariable = "TIDEWANDER_SOUND_SCRATCH";
constexpr int kBlockFrames = kRate / 200; // 5 ms
constexpr int kSilence = 40;              // a sample this small counts as silence
constexpr int kOneFillMono = SoundStream::kFillValues;
// Silence between two sounds of one scenario: far longer than the 50 ms that
// tell two bursts apart, as the mixer may fall behind on a loaded machine and
// catch up in one go.
constexpr int kPauseMs = 250;

// Runs of a scenario before a busy machine makes a test give up.
constexpr int kAttempts = 3;

// Drives the sound update as the main loop does, and notices when a stream
// ran dry with both buffers queued: the machine was too busy to refill them
// in time, and the mix of that run says nothing about the code.
class Passes
{
  public:
    explicit Passes(FolderCore& core) : core(core) {}

    void Once()
    {
        for (auto* table : {&core.music, &core.streams})
            for (auto& stream : *table)
                if (stream && stream->IsPlaying() && ranDry(stream->Source()))
                    starved = true;
        core.UpdateSound(0.0f);
    }
    void For(int ms)
    {
        RunFor(ms, [&] { Once(); });
    }
    template <typename Done> bool Until(Done done)
    {
        return WaitUntil(done, [&] { Once(); });
    }

    bool starved = false;

  private:
    static bool ranDry(unsigned int source)
    {
        ALint state = 0, queued = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        return state == AL_STOPPED && queued == SoundStream::kBufferCount;
    }
    FolderCore& core;
};

// A scenario answers an empty string, or what went wrong.
using Scenario = std::function<std::string(FolderCore&, Passes&)>;

struct Recording
{
    WaveOutput mix;
    bool starved = false; // every run fell behind real time
};

class SoundOutput : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    void SetUp() override
    {
        if (const char* dir = std::getenv(kScratchVariable))
            scratch = dir;
        else
        {
            std::string pattern = ::testing::TempDir() + "tidewander-sound-XXXXXX";
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            scratch = pattern;
            setenv(kScratchVariable, scratch.c_str(), 1);
        }
        files["tone.wav"] = SineWav(2, kRate / 5, 0.5);
        files["long.ogg"] = SineOgg(2, kRate * 2, 0.5);
        files["short.ogg"] = SineOgg(1, kOneFillMono / 3, 0.5);
        files["loop.ogg"] = SineOgg(1, kOneFillMono * 3 / 2, 0.5);
    }

    void TearDown() override
    {
        setenv("ALSOFT_DRIVERS", "null", 1);
        unsetenv("ALSOFT_CONF");
        unsetenv(kScratchVariable);
        std::remove(ConfigPath().c_str());
        std::remove(OutputPath().c_str());
        std::remove(StarvedPath().c_str());
        rmdir(scratch.c_str());
    }

    std::string ConfigPath() const { return scratch + "/alsoft.conf"; }
    std::string OutputPath() const { return scratch + "/mix.wav"; }
    std::string StarvedPath() const { return scratch + "/starved"; }

    // Runs the scenario in a child process with the given OpenAL driver; the
    // layer is started before and stopped after it.
    void RunInChild(const char* driver, const Scenario& scenario)
    {
        setenv("ALSOFT_DRIVERS", driver, 1);
        EXPECT_EXIT(
            {
                std::string failure;
                {
                    // The core and its scratch folder go before the process
                    // ends, which skips every destructor.
                    FolderCore core;
                    core.AddFiles(files);
                    Passes passes(core);
                    failure = core.InitSound() ? scenario(core, passes) : "the layer did not start";
                    core.DoneSound();
                    if (passes.starved)
                        std::ofstream(StarvedPath()) << "starved\n";
                }
                if (!failure.empty())
                    std::fprintf(stderr, "%s\n", failure.c_str());
                std::fflush(stderr);
                std::_Exit(failure.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }

    // Runs the scenario with the mix written to a file, again when the run
    // fell behind real time, and answers the mix.
    Recording Record(const Scenario& scenario)
    {
        {
            std::ofstream config(ConfigPath());
            config << "drivers=wave\nfrequency=" << kRate
                   << "\nchannels=stereo\nsample-type=int16\ndither=false\noutput-limiter=false\n"
                   << "[wave]\nfile=" << OutputPath() << "\n";
        }
        setenv("ALSOFT_CONF", ConfigPath().c_str(), 1);
        Recording recording;
        for (int attempt = 0; attempt < kAttempts; ++attempt)
        {
            std::remove(StarvedPath().c_str());
            RunInChild("wave", scenario);
            recording.starved = std::ifstream(StarvedPath()).good();
            if (!recording.starved)
                break;
        }
        recording.mix = ReadWaveOutput(OutputPath());
        return recording;
    }

    std::map<std::string, std::vector<uint8_t>> files;
    std::string scratch;
};

// The loudest sample of each 5 ms block, over both channels.
std::vector<int> BlockPeaks(const WaveOutput& wave)
{
    std::vector<int> peaks;
    const size_t block = static_cast<size_t>(kBlockFrames) * wave.channels;
    for (size_t at = 0; at + block <= wave.samples.size(); at += block)
    {
        int peak = 0;
        for (size_t i = at; i < at + block; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(wave.samples[i])));
        peaks.push_back(peak);
    }
    return peaks;
}

struct Burst
{
    size_t firstFrame, lastFrame; // sounding frames, inclusive
    int peak;
    size_t longestGap; // frames of silence inside the burst
};

// Stretches of sound separated by at least `gapFrames` of silence.
std::vector<Burst> Bursts(const WaveOutput& wave, size_t gapFrames)
{
    std::vector<Burst> bursts;
    const size_t frames = wave.samples.size() / static_cast<size_t>(wave.channels);
    size_t lastLoud = 0;
    bool open = false;
    for (size_t f = 0; f < frames; ++f)
    {
        int level = 0;
        for (int c = 0; c < wave.channels; ++c)
            level = std::max(level, std::abs(static_cast<int>(wave.samples[f * wave.channels + c])));
        if (level <= kSilence)
            continue;
        if (open && f - lastLoud <= gapFrames)
        {
            bursts.back().longestGap = std::max(bursts.back().longestGap, f - lastLoud - 1);
            bursts.back().lastFrame = f;
            bursts.back().peak = std::max(bursts.back().peak, level);
        }
        else
        {
            bursts.push_back({f, f, level, 0});
            open = true;
        }
        lastLoud = f;
    }
    return bursts;
}

size_t Length(const Burst& burst)
{
    return burst.lastFrame - burst.firstFrame + 1;
}

constexpr const char* kTooBusy = "the machine was too busy to play in real time";

TEST_F(SoundOutput, EffectAtHalfVolumeIsHalfAsLoud)
{
    Recording recording = Record(
        [](FolderCore& core, Passes& passes) -> std::string
        {
            int id = core.LoadSound("tone.wav");
            for (float volume : {1.0f, 0.5f})
            {
                core.SetSoundVolume(id, volume);
                core.PlaySound(id, false);
                if (!passes.Until([&] { return !core.IsSoundPlaying(id); }))
                    return "the effect did not end";
                passes.For(kPauseMs);
            }
            return "";
        });
    const WaveOutput& mix = recording.mix;
    ASSERT_EQ(mix.channels, 2);
    std::vector<Burst> bursts = Bursts(mix, kRate / 20);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_NEAR(bursts[0].peak, 0.5 * 32767, 200);
    EXPECT_NEAR(static_cast<double>(bursts[1].peak) / bursts[0].peak, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(Length(bursts[0])), kRate / 5, 100);
}

TEST_F(SoundOutput, FadeOutGoesDownGraduallyToSilence)
{
    Recording recording = Record(
        [](FolderCore& core, Passes& passes) -> std::string
        {
            int id = core.LoadMusic("loop.ogg");
            core.PlayMusic(id, true, 0.0f);
            passes.For(200);
            core.StopMusic(id, 3.0f);
            if (!passes.Until([&] { return !core.IsMusicPlaying(id); }))
                return "the fade did not end";
            passes.For(100);
            return "";
        });
    if (recording.starved)
        GTEST_SKIP() << kTooBusy;
    std::vector<int> peaks = BlockPeaks(recording.mix);
    auto firstLoud = std::find_if(peaks.begin(), peaks.end(), [](int p) { return p > kSilence; });
    auto lastLoud = std::find_if(peaks.rbegin(), peaks.rend(), [](int p) { return p > kSilence; }).base();
    ASSERT_LT(firstLoud + 20, lastLoud);
    auto fullAt = std::max_element(firstLoud, firstLoud + 20);
    const int full = *fullAt;
    ASSERT_GT(full, 5000);

    // After the fade: 50 ms and more of silence.
    EXPECT_GE(peaks.end() - lastLoud, 10);
    EXPECT_TRUE(std::all_of(lastLoud, peaks.end(), [](int p) { return p <= kSilence; }));
    // The fade passes through the levels in between and never grows louder.
    auto fadeStart = std::find_if(fullAt, lastLoud, [&](int p) { return p < full * 0.9; });
    int between = 0;
    for (auto p = fadeStart; p != lastLoud; ++p)
    {
        between += *p > full * 0.1 && *p < full * 0.9;
        if (p != fadeStart)
        {
            EXPECT_LE(*p, *(p - 1) + full * 0.03) << "louder at block " << (p - peaks.begin());
        }
    }
    EXPECT_GE(between, 30) << "a fade of 100 steps over 3 ms lasts more than 0.3 s";
}

TEST_F(SoundOutput, LoopingStreamKeepsSoundingPastItsLengthWithoutGaps)
{
    Recording recording = Record(
        [](FolderCore& core, Passes& passes) -> std::string
        {
            int id = core.LoadMusic("loop.ogg");
            core.PlayMusic(id, true, 0.0f);
            passes.For(1000);
            bool playing = core.IsMusicPlaying(id);
            core.StopMusic(id, 0.0f);
            passes.For(50);
            return playing ? "" : "the loop stopped";
        });
    if (recording.starved)
        GTEST_SKIP() << kTooBusy;
    std::vector<Burst> bursts = Bursts(recording.mix, kRate / 20);
    ASSERT_EQ(bursts.size(), 1u);
    const size_t fileFrames = kOneFillMono * 3 / 2;
    EXPECT_GT(Length(bursts[0]), 3 * fileFrames);
    EXPECT_LE(bursts[0].longestGap, static_cast<size_t>(kRate / 1000)) << "a gap of more than 1 ms";
}

TEST_F(SoundOutput, OneShotStreamsPlayTheirSoundOnceEvenWhenShorterThanABuffer)
{
    Recording recording = Record(
        [](FolderCore& core, Passes& passes) -> std::string
        {
            core.PlayStreamOnce("short.ogg", 1.0f);
            if (!passes.Until([&] { return !core.streams[0]; }))
                return "the short stream did not end";
            passes.For(kPauseMs);

            // The update that finds the first buffer used up comes well into the
            // last one: what remains is played to its end and not again.
            core.PlayStreamOnce("loop.ogg", 1.0f);
            unsigned int source = core.streams[0]->Source();
            if (!WaitUntil(
                    [&]
                    {
                        ALint processed = 0;
                        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
                        return processed > 0;
                    }))
                return "the first buffer was never used up";
            RunFor(40, [] {});
            if (!passes.Until([&] { return !core.streams[0]; }))
                return "the stream did not end";
            passes.For(50);
            return "";
        });
    if (recording.starved)
        GTEST_SKIP() << kTooBusy;
    std::vector<Burst> bursts = Bursts(recording.mix, kRate / 20);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_NEAR(static_cast<double>(Length(bursts[0])), kOneFillMono / 3, 150);
    EXPECT_NEAR(static_cast<double>(Length(bursts[1])), kOneFillMono * 3 / 2, 150);
}

TEST_F(SoundOutput, WithoutAnAudioDeviceEverythingIsSilent)
{
    RunInChild("no-such-driver",
               [](FolderCore& core, Passes&) -> std::string
               {
                   std::string failures;
                   auto check = [&](bool ok, const char* what)
                   {
                       if (!ok)
                           failures += std::string(what) + "; ";
                   };
                   check(!core.soundDevice->Live(), "a device was found");
                   int effect = core.LoadSound("tone.wav");
                   check(effect == 1, "an effect takes an id");
                   core.PlaySound(effect, true);
                   core.PlaySoundOverlapped(effect);
                   check(!core.IsSoundPlaying(effect) && !core.IsSoundPaused(effect), "the effect plays");
                   core.SetSoundMasterVolume(0.5f);
                   core.SetSoundVolume(effect, 0.8f);
                   check(core.GetSoundVolume(effect) == 0.8f, "volumes are kept");

                   int music = core.LoadMusic("long.ogg");
                   check(music == 1, "a music takes an id");
                   core.PlayMusic(music, true, 5.0f);
                   check(!core.IsMusicPlaying(music) && !core.IsMusicPaused(music), "the music plays");
                   check(core.IsMusicLoaded(music), "the music's file is not known");
                   core.PlayStreamOnce("long.ogg", 1.0f);
                   check(std::none_of(core.streams.begin(), core.streams.end(),
                                      [](auto& s) { return s != nullptr; }),
                         "a one-shot stream was made");

                   core.PauseAllAudio(true);
                   core.PauseAllAudio(false);
                   core.UpdateSound(1.0f);
                   core.StopMusic(music, 0.0f);
                   core.FreeSound(effect);
                   core.FreeMusic(music);
                   return failures;
               });
}
} // namespace
