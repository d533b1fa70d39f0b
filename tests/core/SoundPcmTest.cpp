// Whole-file decoding of effects: the canonical WAV reader, the Ogg reader,
// and refusal of broken files.
#include "SoundPcm.h"
#include "SoundFixtures.h"
#include "SoundOggDecoder.h"

#include <AL/al.h>
#include <cmath>
#include <gtest/gtest.h>

using namespace soundtest;

namespace
{
struct WavCase
{
    int channels, bits, format;
};

TEST(SoundPcm, CanonicalWavGivesFormatRateAndSamples)
{
    const WavCase cases[] = {{1, 8, AL_FORMAT_MONO8},
                             {1, 16, AL_FORMAT_MONO16},
                             {2, 8, AL_FORMAT_STEREO8},
                             {2, 16, AL_FORMAT_STEREO16}};
    for (const WavCase& c : cases)
    {
        std::vector<uint8_t> samples(static_cast<size_t>(c.channels * c.bits / 8) * 100);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<uint8_t>(i * 7);
        std::vector<uint8_t> wav = MakeWav(c.channels, c.bits, 22050, samples);
        SoundPcm pcm;
        ASSERT_TRUE(pcm.Decode(wav.data(), wav.size())) << c.channels << "x" << c.bits;
        EXPECT_EQ(pcm.format, c.format);
        EXPECT_EQ(pcm.rate, 22050);
        EXPECT_EQ(pcm.bytes, samples);
    }
}

TEST(SoundPcm, WavDataLengthIsCutToTheFileAndToWholeFrames)
{
    struct Case
    {
        int channels, bits;
        uint32_t statedLength;
        size_t presentBytes, expectedBytes;
    };
    const Case cases[] = {
        {1, 16, 1000, 400, 400},        // runs past the end of the file
        {1, 16, 0xFFFFFFFFu, 400, 400}, // absurd length
        {2, 16, 399, 400, 396},         // not a whole 4-byte frame
        {2, 8, 401, 500, 400},          // not a whole 2-byte frame
        {1, 8, 300, 500, 300},          // shorter than the file: the rest is ignored
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> wav =
            MakeWav(c.channels, c.bits, kRate, std::vector<uint8_t>(c.presentBytes, 0x40));
        for (int i = 0; i < 4; ++i)
            wav[40 + i] = static_cast<uint8_t>(c.statedLength >> (8 * i));
        SoundPcm pcm;
        ASSERT_TRUE(pcm.Decode(wav.data(), wav.size())) << c.statedLength;
        EXPECT_EQ(pcm.bytes.size(), c.expectedBytes) << c.statedLength;
    }
}

TEST(SoundPcm, BrokenOrNonCanonicalWavIsRefused)
{
    const std::vector<uint8_t> good = SineWav(1, 200, 0.5);
    auto patched = [&](size_t at, std::vector<uint8_t> bytes)
    {
        std::vector<uint8_t> wav = good;
        std::copy(bytes.begin(), bytes.end(), wav.begin() + static_cast<long>(at));
        return wav;
    };
    // A 46-byte format chunk moves the data tag to offset 38.
    std::vector<uint8_t> longFmt(good.begin(), good.begin() + 36);
    longFmt[16] = 18;
    longFmt.insert(longFmt.end(), {0, 0});
    longFmt.insert(longFmt.end(), good.begin() + 36, good.end());

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"three bytes", {'R', 'I', 'F'}},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 43)},
        {"no samples", std::vector<uint8_t>(good.begin(), good.begin() + 44)},
        {"WAVE tag", patched(8, {'A', 'V', 'I', ' '})},
        {"fmt tag", patched(12, {'f', 'm', 't', 'x'})},
        {"data tag", patched(36, {'L', 'I', 'S', 'T'})},
        {"46-byte fmt chunk", longFmt},
        {"no channels", patched(22, {0, 0})},
        {"three channels", patched(22, {3, 0})},
        {"24 bits", patched(34, {24, 0})},
        {"rate 0", patched(24, {0, 0, 0, 0})},
        {"rate beyond int", patched(24, {0, 0, 0, 0x80})},
        {"neither RIFF nor Ogg", patched(0, {'M', 'T', 'h', 'd'})},
    };
    for (const auto& [name, bytes] : cases)
    {
        SoundPcm pcm;
        EXPECT_FALSE(pcm.Decode(bytes.data(), bytes.size())) << name;
    }
}

TEST(SoundPcm, OggDecodesWholeToSixteenBitMonoOrStereo)
{
    constexpr int kFrames = 6000;
    struct Case
    {
        int channels, outChannels, format;
    };
    // Five channels are mixed down to stereo instead of being played as
    // interleaved stereo at two and a half times the speed. (Not six: the
    // encoder's 5.1 set-up leaks, and this system's stb_vorbis decodes it
    // far beyond full scale.)
    const Case cases[] = {{1, 1, AL_FORMAT_MONO16}, {2, 2, AL_FORMAT_STEREO16}, {5, 2, AL_FORMAT_STEREO16}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> ogg = SineOgg(c.channels, kFrames, 0.5);
        ASSERT_FALSE(ogg.empty());
        SoundPcm pcm;
        ASSERT_TRUE(pcm.Decode(ogg.data(), ogg.size())) << c.channels;
        EXPECT_EQ(pcm.format, c.format);
        EXPECT_EQ(pcm.rate, kRate);
        size_t frames = pcm.bytes.size() / (2u * c.outChannels);
        EXPECT_NEAR(static_cast<double>(frames), kFrames, kFrames * 0.02) << c.channels;

        const int16_t* values = reinterpret_cast<const int16_t*>(pcm.bytes.data());
        int peak = 0;
        for (size_t i = 0; i < pcm.bytes.size() / 2; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(values[i])));
        EXPECT_GT(peak, 32767 * 0.3) << c.channels;
    }
}

TEST(SoundPcm, BrokenOggNeverCrashes)
{
    const std::vector<uint8_t> good = SineOgg(2, 20000, 0.5);
    ASSERT_GT(good.size(), 200u);
    std::vector<std::vector<uint8_t>> broken;
    broken.push_back({'O', 'g', 'g', 'S'});
    broken.emplace_back(good.begin(), good.begin() + 60); // inside the first page
    broken.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 2)); // cut in the audio
    std::vector<uint8_t> scrambled = good;
    for (size_t i = 100; i < scrambled.size(); i += 13)
        scrambled[i] = static_cast<uint8_t>(scrambled[i] * 31 + 7);
    broken.push_back(scrambled);
    std::vector<uint8_t> noise(4096);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    std::copy_n("OggS", 4, noise.begin());
    broken.push_back(noise);
    // A comment count far beyond the comment packet.
    std::vector<uint8_t> comments = good;
    const uint8_t tag[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    auto at = std::search(comments.begin(), comments.end(), std::begin(tag), std::end(tag));
    ASSERT_NE(at, comments.end());
    size_t count = static_cast<size_t>(at - comments.begin()) + 7 + 4 + at[7];
    comments[count + 3] = 0x7F;
    broken.push_back(comments);

    for (const std::vector<uint8_t>& bytes : broken)
    {
        SoundPcm pcm;
        if (pcm.Decode(bytes.data(), bytes.size()))
        {
            EXPECT_FALSE(pcm.bytes.empty());
            EXPECT_LE(pcm.bytes.size(), good.size() * 64);
        }
    }
    // The first page alone holds no stream to open, and lengths past the
    // comment packet are refused.
    for (size_t refused : {size_t{1}, broken.size() - 1})
    {
        SoundPcm pcm;
        EXPECT_FALSE(pcm.Decode(broken[refused].data(), broken[refused].size())) << refused;
    }
}

TEST(SoundOggDecoder, ASetUpHeaderDeclaringAnAbsurdCodebookIsRefused)
{
    const std::vector<uint8_t> hostile = HostileCodebookOgg();
    ASSERT_LT(hostile.size(), 8000u);
    SoundOggDecoder decoder;
    EXPECT_FALSE(decoder.Open(hostile.data(), hostile.size()));
    EXPECT_FALSE(decoder.IsOpen());
    SoundPcm pcm;
    EXPECT_FALSE(pcm.Decode(hostile.data(), hostile.size()));

    // The same decoder opens a sound stream afterwards, and a refused open
    // on an open decoder leaves it closed.
    const std::vector<uint8_t> good = SineOgg(2, 4000, 0.5);
    ASSERT_TRUE(decoder.Open(good.data(), good.size()));
    EXPECT_EQ(decoder.Channels(), 2);
    EXPECT_FALSE(decoder.Open(hostile.data(), hostile.size()));
    EXPECT_FALSE(decoder.IsOpen());
}

TEST(SoundOggDecoder, StreamsOfMoreChannelsMixDownWithoutClipping)
{
    constexpr int kFrames = 8000;
    constexpr double kPeak = 0.9;
    struct Case
    {
        int channels;
        int toneIn;                // -1: every channel
        double leftShare, rightShare; // of the tone's peak on each side
    };
    const double centre = std::sqrt(0.5);
    // (Six channels are left out: the stb_vorbis of this system decodes the
    // encoder's 5.1 streams wrongly, far beyond full scale, mixed or not.)
    const Case cases[] = {
        // The same loud tone in every channel stays at its level.
        {3, -1, 1.0, 1.0},
        {5, -1, 1.0, 1.0},
        {8, -1, 1.0, 1.0},
        // Front left of five (left side: front left, centre at -3 dB, rear left).
        {5, 0, 1.0 / (2 + centre), 0.0},
        // Front right of four (right side: front right and rear right).
        {4, 1, 0.0, 0.5},
        // The centre of three channels, on both sides.
        {3, 1, centre / (1 + centre), centre / (1 + centre)},
        // The low-frequency channel of 7.1 is left out.
        {8, 7, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, tone in " << c.toneIn);
        std::vector<uint8_t> ogg = EncodeOgg(c.channels, kRate, SineIn(c.channels, c.toneIn, kFrames, kPeak));
        SoundPcm pcm;
        ASSERT_TRUE(pcm.Decode(ogg.data(), ogg.size()));
        ASSERT_EQ(pcm.format, AL_FORMAT_STEREO16);
        const int16_t* values = reinterpret_cast<const int16_t*>(pcm.bytes.data());
        int peak[2] = {0, 0};
        for (size_t i = 0; i < pcm.bytes.size() / 2; ++i)
            peak[i % 2] = std::max(peak[i % 2], std::abs(static_cast<int>(values[i])));
        const double shares[2] = {c.leftShare, c.rightShare};
        for (int side = 0; side < 2; ++side)
        {
            EXPECT_LT(peak[side], 32767) << "side " << side << " clips";
            EXPECT_NEAR(peak[side] / 32768.0, kPeak * shares[side], 0.06) << "side " << side;
        }
    }
}

TEST(SoundOggDecoder, RewindStartsTheSameSamplesAgain)
{
    std::vector<uint8_t> ogg = SineOgg(1, 10000, 0.5);
    SoundOggDecoder decoder;
    ASSERT_TRUE(decoder.Open(ogg.data(), ogg.size()));
    std::vector<int16_t> first(4096), again(4096);
    ASSERT_EQ(decoder.Read(first.data(), 4096), 4096);
    while (decoder.Read(again.data(), 4096) > 0)
    {
    }
    EXPECT_EQ(decoder.Read(again.data(), 4096), 0);
    decoder.Rewind();
    ASSERT_EQ(decoder.Read(again.data(), 4096), 4096);
    EXPECT_EQ(first, again);
}
} // namespace
