// Opening Ogg Vorbis streams: a hostile file whose set-up header declares an
// absurd codebook, and an ordinary stream, each opened through our decoder
// (bounded working memory) and through stb_vorbis on its own allocations
// (what the decoder did before it owned its memory). Run one alone under
// /usr/bin/time -v to see its peak memory.
#include "../tests/core/SoundFixtures.h"
#include "SoundOggDecoder.h"

#include <benchmark/benchmark.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace
{
using Bytes = std::vector<uint8_t>;

const Bytes& hostile()
{
    static const Bytes file = soundtest::HostileCodebookOgg();
    return file;
}
// The largest codebook whose entry lengths still fit the most working
// memory the decoder grants, read one entry at a time: the dearest header
// that is not refused at its first table.
const Bytes& hostileNearTheBound()
{
    static const Bytes file =
        soundtest::HostileCodebookOgg(SoundOggDecoder::kMaxWorkingBytes - 64 * 1024, false);
    return file;
}
const Bytes& ordinary()
{
    static const Bytes file = soundtest::SineOgg(2, soundtest::kRate, 0.5);
    return file;
}

void openWithDecoder(benchmark::State& state, const Bytes& file, bool opens)
{
    for (auto _ : state)
    {
        SoundOggDecoder decoder;
        if (decoder.Open(file.data(), file.size()) != opens)
            state.SkipWithError("unexpected result");
    }
}

// The stream's allocations are stb_vorbis's own; a failed open leaves some
// of them behind.
void openWithStbAlone(benchmark::State& state, const Bytes& file, bool opens)
{
    for (auto _ : state)
    {
        int error = 0;
        stb_vorbis* v = stb_vorbis_open_memory(file.data(), int(file.size()), &error, nullptr);
        if ((v != nullptr) != opens)
            state.SkipWithError("unexpected result");
        if (v)
            stb_vorbis_close(v);
    }
}

void BM_HostileCodebook_Decoder(benchmark::State& s) { openWithDecoder(s, hostile(), false); }
void BM_HostileCodebook_StbAlone(benchmark::State& s) { openWithStbAlone(s, hostile(), false); }
void BM_HostileCodebookNearTheBound_Decoder(benchmark::State& s)
{
    openWithDecoder(s, hostileNearTheBound(), false);
}
void BM_OrdinaryStream_Decoder(benchmark::State& s) { openWithDecoder(s, ordinary(), true); }
void BM_OrdinaryStream_StbAlone(benchmark::State& s) { openWithStbAlone(s, ordinary(), true); }
} // namespace

BENCHMARK(BM_HostileCodebook_Decoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileCodebook_StbAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HostileCodebookNearTheBound_Decoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdinaryStream_Decoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdinaryStream_StbAlone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
