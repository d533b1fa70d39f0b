// Sound files as the game's loaders take them: the canonical WAV header,
// Ogg Vorbis that decodes to what was synthesised, streams long enough to
// start, the loudness measure, and the generated sounds themselves (from
// the build's game folder), all levelled to one loudness.
#include "AudioFiles.h"
#include "Loudness.h"
#include "Sounds.h"
#include "Style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kSoundFolder = "game/sound";
// The looped music (the main menu's, the level tune, the heartbeat, the
// loading screen's, the story's and the map's) and how long each runs before it starts
// over.
struct MusicLoop
{
    const char* name;
    double seconds;
};
constexpr MusicLoop kMusic[] = {
    {"menu.ogg", 20.0}, {"test.ogg", 20.0}, {"heart.ogg", 20.0}, {"loading.ogg", 12.0}, {"about.ogg", 20.0},
    {"map.ogg", 20.0}};

uint32_t le(const Bytes& b, size_t at, int size)
{
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + i];
    return v;
}

Sound tone(double seconds, int channels, double hz = 440.0, double amplitude = 0.5)
{
    Sound s;
    s.channels = channels;
    s.rate = 44100;
    const size_t frames = static_cast<size_t>(seconds * s.rate);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.samples.push_back(static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / s.rate)));
    return s;
}

double rms(const std::vector<float>& s)
{
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(DatagenAudio, WavHasTheCanonical44ByteHeader)
{
    Sound s;
    s.channels = 2;
    s.rate = 22050;
    s.samples = {0.0f, 1.0f, -1.0f, 2.0f};
    const Bytes wav = encodeWav(s);
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(&wav[0], "RIFF", 4), 0);
    EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(&wav[8], "WAVEfmt ", 8), 0);
    EXPECT_EQ(le(wav, 16, 4), 16u);
    EXPECT_EQ(le(wav, 20, 2), 1u);
    EXPECT_EQ(le(wav, 22, 2), 2u);
    EXPECT_EQ(le(wav, 24, 4), 22050u);
    EXPECT_EQ(le(wav, 28, 4), 22050u * 4);
    EXPECT_EQ(le(wav, 32, 2), 4u);
    EXPECT_EQ(le(wav, 34, 2), 16u);
    EXPECT_EQ(std::memcmp(&wav[36], "data", 4), 0);
    EXPECT_EQ(le(wav, 40, 4), 8u);
    // Samples past full scale are clamped, not wrapped.
    EXPECT_EQ(static_cast<int16_t>(le(wav, 46, 2)), 32767);
    EXPECT_EQ(static_cast<int16_t>(le(wav, 48, 2)), -32767);
    EXPECT_EQ(static_cast<int16_t>(le(wav, 50, 2)), 32767);
}

TEST(DatagenAudio, OggDecodesToTheSoundAndEncodesTheSameEveryTime)
{
    for (int channels : {1, 2})
    {
        const Sound original = tone(0.5, channels);
        const Bytes ogg = encodeOgg(original, 0.4f);
        EXPECT_EQ(encodeOgg(original, 0.4f), ogg);
        EXPECT_EQ(std::memcmp(ogg.data(), "OggS", 4), 0);
        Sound back;
        ASSERT_TRUE(decodeOgg(ogg, back));
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.rate, 44100);
        EXPECT_EQ(back.frames(), original.frames());
        EXPECT_NEAR(rms(back.samples), rms(original.samples), 0.02);
    }
    Sound none;
    EXPECT_FALSE(decodeOgg(Bytes{'O', 'g', 'g', 'S', 0, 0}, none));
}

TEST(DatagenAudio, StreamsTooShortForTheGamesBuffersAreRefused)
{
    DataTree tree("unused");
    // Past a quarter second but short of two full 8192-value buffers, and
    // the other way round.
    EXPECT_THROW(addStreamedOgg(tree, "sound/short.ogg", tone(0.3, 1), 0.4f), std::runtime_error);
    EXPECT_THROW(addStreamedOgg(tree, "sound/short.ogg", tone(0.2, 2), 0.4f), std::runtime_error);
    addStreamedOgg(tree, "sound/long.ogg", tone(0.4, 1), 0.4f);
    EXPECT_TRUE(tree.has("sound/long.ogg"));
}

TEST(DatagenAudio, LoudnessIsMeasuredAsTheEarHearsIt)
{
    // The measure's calibration: a full-scale 997 Hz tone in one channel
    // is -3.01 LUFS; half the amplitude is 6 dB less; the same tone in both
    // channels adds 3 dB.
    EXPECT_NEAR(synth::loudness(tone(2.0, 1, 997, 1.0).samples, 1), -3.01, 0.1);
    EXPECT_NEAR(synth::loudness(tone(2.0, 1, 997, 0.5).samples, 1), -9.03, 0.1);
    EXPECT_NEAR(synth::loudness(tone(2.0, 2, 997, 0.5).samples, 2), -6.02, 0.1);
    // Silence after a sound is gated out: twice as much of it would take
    // 4.8 dB off a plain mean, here only the blocks that reach over the
    // sound's end count a little. A deep note is heard as quieter than a
    // middle one of the same amplitude.
    Sound withTail = tone(1.0, 1, 997, 0.5);
    withTail.samples.resize(withTail.samples.size() * 3, 0.0f);
    EXPECT_NEAR(synth::loudness(withTail.samples, 1), -9.03, 1.0);
    EXPECT_LT(synth::loudness(tone(2.0, 1, 30, 0.5).samples, 1), -9.03 - 6);
    EXPECT_EQ(synth::loudness(Samples(44100, 0.0f), 1), -INFINITY);

    // Levelling reaches the target, or stops at the peak ceiling.
    Samples s = tone(1.0, 1, 997, 0.1).samples;
    EXPECT_NEAR(synth::levelTo(s, 1, -12.0, 0.95), -12.0, 0.01);
    EXPECT_NEAR(synth::loudness(s, 1), -12.0, 0.01);
    Samples loud = tone(1.0, 1, 997, 0.1).samples;
    const double reached = synth::levelTo(loud, 1, 0.0, 0.5);
    EXPECT_NEAR(reached, -3.01 - 6.02, 0.1);
    EXPECT_NEAR(*std::max_element(loud.begin(), loud.end()), 0.5, 0.001);
}

TEST(DatagenAudio, GeneratedSoundsShareOneLoudnessUnclippedWithTheMusicUnderThem)
{
    ASSERT_TRUE(fs::is_directory(kSoundFolder)) << "run from the build folder after the build";
    int effects = 0;
    std::vector<double> musicLoudness;
    for (const auto& entry : fs::directory_iterator(kSoundFolder))
    {
        const Bytes file = readFile(entry.path());
        Sound s;
        const std::string ext = entry.path().extension();
        if (ext == ".ogg")
        {
            ASSERT_TRUE(decodeOgg(file, s)) << entry.path();
            EXPECT_GT(s.seconds(), 0.25) << entry.path();
        }
        else
        {
            ASSERT_EQ(ext, ".wav");
            ASSERT_GT(file.size(), 44u);
            ASSERT_EQ(std::memcmp(&file[36], "data", 4), 0) << entry.path();
            EXPECT_EQ(le(file, 40, 4), file.size() - 44);
            s.channels = static_cast<int>(le(file, 22, 2));
            for (size_t i = 44; i + 1 < file.size(); i += 2)
                s.samples.push_back(static_cast<int16_t>(le(file, i, 2)) / 32768.0f);
        }
        float peak = 0;
        for (float v : s.samples)
            peak = std::max(peak, std::fabs(v));
        const double lufs = synth::loudness(s.samples, s.channels);
        std::printf("%-16s %6.1f LUFS  peak %5.1f dBFS\n", entry.path().filename().c_str(), lufs,
                    20 * std::log10(peak));
        EXPECT_LT(peak, 0.99f) << entry.path() << " clips";
        const std::string name = entry.path().filename();
        if (std::any_of(std::begin(kMusic), std::end(kMusic), [&](const MusicLoop& m) { return name == m.name; }))
        {
            musicLoudness.push_back(lufs);
            continue;
        }
        EXPECT_NEAR(lufs, style::kLoudnessEffect, 1.0) << entry.path() << " is not at the effects' loudness";
        ++effects;
    }
    EXPECT_GE(effects, 4);
    ASSERT_EQ(musicLoudness.size(), std::size(kMusic));
    for (double music : musicLoudness)
    {
        const double under = style::kLoudnessEffect - music;
        EXPECT_GE(under, 6.0) << "the music stays under the interface sounds";
        EXPECT_LE(under, 10.0) << "but is still heard";
        EXPECT_NEAR(music, musicLoudness.front(), 1.0) << "every piece of music as loud as the others";
    }
}

TEST(DatagenAudio, MusicLoopsWithoutASeam)
{
    for (const auto& [name, seconds] : kMusic)
    {
        SCOPED_TRACE(name);
        Sound music;
        ASSERT_TRUE(decodeOgg(readFile(fs::path(kSoundFolder) / name), music));
        ASSERT_EQ(music.channels, 2);
        // The step from the last sample back to the first is like the steps
        // around it: no click where the loop starts over.
        constexpr size_t kNear = 4410;
        const size_t frames = music.frames();
        for (int c = 0; c < 2; ++c)
        {
            auto at = [&](size_t frame) { return music.samples[(frame % frames) * 2 + c]; };
            double meanStep = 0;
            for (size_t f = frames - kNear; f < frames + kNear; ++f)
                meanStep += std::fabs(at(f + 1) - at(f));
            meanStep /= 2 * kNear;
            EXPECT_LE(std::fabs(at(0) - at(frames - 1)), 6 * meanStep) << "channel " << c;
        }
        EXPECT_GT(music.seconds(), seconds);
    }
}
