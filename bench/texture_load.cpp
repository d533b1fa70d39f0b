// Loading a 1024 x 768 picture as a texture (c_VORN::LoadTexture from
// memory, with and without mipmaps) against decoding the same bytes alone:
// the difference is what making and uploading the texture costs.
#include "ImageDecoder.h"
#include "VORN_Impl.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A binary PPM: its decode is a plain copy, so the texture's own cost shows.
const std::string& picture()
{
    static const std::string ppm = []
    {
        std::string s = "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
        uint32_t noise = 12345u;
        for (int i = 0; i < kWidth * kHeight * 3; ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            s += static_cast<char>(noise >> 24);
        }
        return s;
    }();
    return ppm;
}

VORN_Impl* core()
{
    static VORN_Impl* made = []
    {
        auto* c = static_cast<VORN_Impl*>(vornCreate(1));
        c->SetState(STATE_FULLSCREEN, 0);
        c->SetState(STATE_USE_SOUND, 0);
        return c->Initialize() ? c : nullptr;
    }();
    return made;
}

void loadEachTime(benchmark::State& state, bool mipmap)
{
    VORN_Impl* c = core();
    if (!c)
    {
        state.SkipWithError("no display");
        return;
    }
    const std::string& bytes = picture();
    for (auto _ : state)
    {
        vornTexture t = c->LoadTexture(bytes.data(), static_cast<uint32>(bytes.size()), mipmap);
        if (!t)
            state.SkipWithError("load failed");
        c->FreeTexture(t);
    }
}

void BM_DecodeOnly(benchmark::State& state)
{
    const std::string& bytes = picture();
    for (auto _ : state)
    {
        platform::DecodedImage image;
        platform::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
void BM_LoadTexture(benchmark::State& state) { loadEachTime(state, false); }
void BM_LoadTextureMipmapped(benchmark::State& state) { loadEachTime(state, true); }
} // namespace

BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTextureMipmapped)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
