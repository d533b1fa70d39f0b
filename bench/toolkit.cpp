// Toolkit hot paths: the tokenizer over a resource script of typical shape,
// and the fast inverse square root against the library's.
#include "InvSqrt.h"
#include "vornTokenizer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int SCRIPT_SPRITES = 2000;

// Entries run from sprite0 to sprite1999, mixing strings, numbers, words, punctuation and a
// trailing comment on each line.
std::string makeScript()
{
    std::string s;
    for (int i = 0; i < SCRIPT_SPRITES; ++i)
        s += "SPRITE \"sprite" + std::to_string(i) +
             "\", 1 { TEXTURE = \"atlas\" RECT = 0, 0, 64.5, 32 HOTSPOT = 16, 16 BLEND = ALPHABLEND, "
             "ZWRITE COLOR = \"FFFFFFFF\" ZORDER = 0.5 FLIP = false, true } // comment\n";
    return s;
}

void TokenizeResourceScript(benchmark::State& state)
{
    const std::string script = makeScript();
    std::vector<char> buffer(script.begin(), script.end());
    vornTokenizer tok;
    for (auto _ : state)
    {
        // Init takes a writable buffer, so each pass hands it a fresh copy and never depends on
        // what an earlier pass left there. The copying is part of the measured time.
        std::vector<char> copy = buffer;
        tok.Init("bench.vrc", copy.data(), static_cast<int>(copy.size()));
        int tokens = 0;
        float sum = 0;
        while (tok.Next() != TK_END)
        {
            ++tokens;
            // Reading the value brings the text-to-float conversion into the measurement, and the
            // sum gives that work a use.
            if (tok.type == TK_NUMBER)
                sum += tok.GetFloat();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(TokenizeResourceScript);

void InverseSquareRootFast(benchmark::State& state)
{
    float x = 1.0f, acc = 0.0f;
    for (auto _ : state)
    {
        acc += InvSqrt(x);
        // The argument starts 1, 1.25, 1.5 and stays positive, so one root cannot be worked out
        // before the loop and reused.
        x += 0.25f;
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(InverseSquareRootFast);

// Same loop as the fast version, so the two timings differ only by the root itself.
void InverseSquareRootLibrary(benchmark::State& state)
{
    float x = 1.0f, acc = 0.0f;
    for (auto _ : state)
    {
        acc += 1.0f / std::sqrt(x);
        x += 0.25f;
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(InverseSquareRootLibrary);
} // namespace

BENCHMARK_MAIN();
