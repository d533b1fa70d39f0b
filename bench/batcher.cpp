// Throughput of the 2D batcher: N textured quads a frame (16 x 16 pixels,
// scattered over the screen, with texture and blend changes in runs as a
// game frame has them) drawn three ways, each frame cleared and presented:
//   Batcher   through c_VORN::DrawQuad, the way the whole game draws;
//   SdlRender the same quads through SDL2's own renderer (SDL_RenderGeometry
//             per run, SDL batching its calls as it does by default);
//   Limit     the same quads as one vertex buffer built beforehand and drawn
//             with a single call, one texture and one blend (no CPU work left).
// Reports quads per second for each and, at the end, the ratios.
#include "VORN_Impl.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kQuadSize = 16;
constexpr int kTextureSize = 32;
constexpr int kTextures = 8;
// A texture change every this many quads, a blend change every this many.
constexpr int kTextureRun = 40;
constexpr int kBlendRun = 120;
constexpr uint32 kClearColour = 0xFF102040;

struct Quad
{
    float x, y;
    uint32 colour;
    int texture;
    bool additive;
};

std::vector<Quad> makeQuads(int n)
{
    std::vector<Quad> quads(static_cast<size_t>(n));
    uint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < n; ++i)
    {
        Quad& q = quads[static_cast<size_t>(i)];
        q.x = static_cast<float>(next() % (kScreenW - kQuadSize));
        q.y = static_cast<float>(next() % (kScreenH - kQuadSize));
        q.colour = 0xC0000000u | (next() & 0xFFFFFF);
        q.texture = (i / kTextureRun) % kTextures;
        q.additive = (i / kBlendRun) % 2 == 1;
    }
    return quads;
}

struct Bench
{
    VORN_Impl* core = nullptr;
    vornTexture textures[kTextures] = {};
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* sdlTextures[kTextures] = {};
    std::string sdlDriver;

    bool Open()
    {
        core = static_cast<VORN_Impl*>(vornCreate(1));
        core->SetState(STATE_FULLSCREEN, 0);
        core->SetState(STATE_ZBUFFER, 1);
        if (!core->Initialize())
            return false;
        std::vector<uint32> pixels(kTextureSize * kTextureSize);
        for (int t = 0; t < kTextures; ++t)
        {
            for (int i = 0; i < kTextureSize * kTextureSize; ++i)
                pixels[static_cast<size_t>(i)] = 0xFF000000u | static_cast<uint32>((i * 2654435761u) >> 8) |
                                                 static_cast<uint32>(t * 30);
            textures[t] = core->CreateTexture(kTextureSize, kTextureSize);
            uint32* p = core->LockTexture(textures[t], false, 0, 0, 0, 0);
            std::copy(pixels.begin(), pixels.end(), p);
            core->UnlockTexture(textures[t]);

            if (t == 0)
            {
                sdlWindow = SDL_CreateWindow("SDL renderer", 0, 0, kScreenW, kScreenH, SDL_WINDOW_SHOWN);
                sdl = sdlWindow ? SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED) : nullptr;
                if (!sdl)
                    return false;
                SDL_RendererInfo info;
                SDL_GetRendererInfo(sdl, &info);
                sdlDriver = info.name;
            }
            sdlTextures[t] = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               kTextureSize, kTextureSize);
            // Filtered as the game's textures are.
            SDL_SetTextureScaleMode(sdlTextures[t], SDL_ScaleModeLinear);
            SDL_UpdateTexture(sdlTextures[t], nullptr, pixels.data(), kTextureSize * 4);
        }
        return true;
    }

    void Close()
    {
        for (SDL_Texture* t : sdlTextures)
            if (t)
                SDL_DestroyTexture(t);
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        for (vornTexture t : textures)
            core->FreeTexture(t);
        core->Shutdown();
        core->Release();
    }
};

Bench g_bench;

vornQuad toVorn(const Quad& q)
{
    vornQuad v{};
    float x2 = q.x + kQuadSize, y2 = q.y + kQuadSize;
    v.v[0] = {q.x, q.y, 0.5f, q.colour, 0, 0};
    v.v[1] = {x2, q.y, 0.5f, q.colour, 1, 0};
    v.v[2] = {x2, y2, 0.5f, q.colour, 1, 1};
    v.v[3] = {q.x, y2, 0.5f, q.colour, 0, 1};
    v.tex = g_bench.textures[q.texture];
    v.blend = q.additive ? BLEND_ALPHAADD : BLEND_ALPHABLEND;
    return v;
}

void report(benchmark::State& state, int n)
{
    state.counters["quads_per_s"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Batcher(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0));
    std::vector<vornQuad> quads;
    for (const Quad& q : makeQuads(n))
        quads.push_back(toVorn(q));
    c_VORN* core = g_bench.core;
    for (auto _ : state)
    {
        core->BeginScene(nullptr);
        core->ClearBuffers(kClearColour, true, true, false);
        for (const vornQuad& q : quads)
            core->DrawQuad(&q);
        core->EndScene();
    }
    report(state, n);
}

void BM_SdlRender(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0));
    std::vector<Quad> quads = makeQuads(n);
    std::vector<SDL_Vertex> vertices;
    for (const Quad& q : quads)
    {
        SDL_Color c{static_cast<Uint8>(q.colour >> 16), static_cast<Uint8>(q.colour >> 8), static_cast<Uint8>(q.colour),
                    static_cast<Uint8>(q.colour >> 24)};
        float x2 = q.x + kQuadSize, y2 = q.y + kQuadSize;
        vertices.push_back({{q.x, q.y}, c, {0, 0}});
        vertices.push_back({{x2, q.y}, c, {1, 0}});
        vertices.push_back({{x2, y2}, c, {1, 1}});
        vertices.push_back({{q.x, y2}, c, {0, 1}});
    }
    std::vector<int> indices;
    for (int i = 0; i < n; ++i)
        for (int k : {0, 1, 2, 2, 3, 0})
            indices.push_back(4 * i + k);
    // Runs of quads sharing texture and blend, each one SDL_RenderGeometry.
    struct Run
    {
        int first, count;
    };
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i)
        if (i == 0 || quads[i].texture != quads[i - 1].texture || quads[i].additive != quads[i - 1].additive)
            runs.push_back({i, 1});
        else
            ++runs.back().count;

    SDL_Renderer* r = g_bench.sdl;
    for (auto _ : state)
    {
        SDL_SetRenderDrawColor(r, 0x10, 0x20, 0x40, 0xFF);
        SDL_RenderClear(r);
        for (const Run& run : runs)
        {
            SDL_Texture* t = g_bench.sdlTextures[quads[run.first].texture];
            SDL_SetTextureBlendMode(t, quads[run.first].additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            // Indices relative to the run's first vertex.
            SDL_RenderGeometry(r, t, &vertices[static_cast<size_t>(run.first) * 4], run.count * 4, indices.data(),
                               run.count * 6);
        }
        SDL_RenderPresent(r);
    }
    report(state, n);
}

void BM_Limit(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0));
    c_VORN* core = g_bench.core;
    vornVertexBuffer vb = core->CreateVertexBuffer(VERTEX_BATCH, n * 6);
    auto* v = static_cast<vornVertex*>(core->LockVertexBuffer(vb));
    for (const Quad& q : makeQuads(n))
    {
        vornQuad c = toVorn(q);
        for (int k : {0, 1, 2, 2, 3, 0})
            *v++ = c.v[k];
    }
    core->UnlockVertexBuffer(vb);
    for (auto _ : state)
    {
        core->BeginScene(nullptr);
        core->ClearBuffers(kClearColour, true, true, false);
        core->SetTexture(g_bench.textures[0]);
        core->DrawVertexBuffer(5, vb, VERTEX_BATCH, 0, n * 6);
        core->Resume2D();
        core->EndScene();
    }
    core->FreeVertexBuffer(vb);
    report(state, n);
}

// Prints the usual table, then the ratios of the three ways per N, each rate
// the median of its repetitions (the machine may be busy with other work).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // Single runs, or the medians when only aggregates are reported.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            auto it = run.counters.find("quads_per_s");
            if (it == run.counters.end())
                continue;
            std::string name = run.benchmark_name();
            size_t slash = name.find('/');
            std::string kind = name.substr(0, slash);
            int n = std::atoi(name.c_str() + slash + 1);
            (median ? m_medians : m_rates)[n][kind].push_back(it->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios(const std::string& sdlDriver) const
    {
        printf("\nQuads per second and ratios (SDL renderer: %s)\n", sdlDriver.c_str());
        printf("%8s %14s %14s %14s %12s %12s\n", "N", "batcher", "sdl", "limit", "batcher/sdl", "batcher/lim");
        std::map<int, std::map<std::string, std::vector<double>>> all = m_rates;
        for (const auto& [n, rates] : m_medians)
            for (const auto& [kind, values] : rates)
                all[n][kind] = values;
        for (const auto& [n, rates] : all)
        {
            double b = value(rates, "BM_Batcher"), s = value(rates, "BM_SdlRender"), l = value(rates, "BM_Limit");
            printf("%8d %14.0f %14.0f %14.0f %12.2f %12.2f\n", n, b, s, l, s > 0 ? b / s : 0.0, l > 0 ? b / l : 0.0);
        }
    }

private:
    static double value(const std::map<std::string, std::vector<double>>& rates, const char* kind)
    {
        auto it = rates.find(kind);
        if (it == rates.end() || it->second.empty())
            return 0.0;
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        size_t mid = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
    }
    std::map<int, std::map<std::string, std::vector<double>>> m_rates, m_medians;
};
} // namespace

BENCHMARK(BM_Batcher)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlRender)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Limit)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    if (!g_bench.Open())
    {
        fprintf(stderr, "batcher bench: no window, device or SDL renderer\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(g_bench.sdlDriver);
    g_bench.Close();
    benchmark::Shutdown();
    return 0;
}
