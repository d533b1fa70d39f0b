// Cost of a curve particle system of 10000 live particles per frame: the
// update alone, and the update with the drawing of every particle through
// the batcher (inside a scene when a device can be opened, e.g. under Xvfb).
// The "per_particle" counter is the time one particle costs in one frame
// (wall-clock, so the device's own work is counted). The sprites are small so
// the software rasteriser's fill rate does not hide the engine's cost.
#include "PsfvWriter.h"
#include "c_VORN.h"
#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
using namespace particlefile;
using particlewriters::Constant;
using particlewriters::CurveDescription;

constexpr int kParticles = 10000;
constexpr float kFrameTime = 1.0f / 60;
constexpr uint32 kSeed = 4242;
constexpr float kFullTurn = 6.2831855f;
constexpr int kSpriteSide = 4;

// A busy system: immortal particles in a ring, every per-particle curve
// running, so each frame moves, accelerates, recolours, fades and turns all
// of them.
std::vector<uint8_t> BusySystem()
{
    particlewriters::PsfvDescription d;
    d.duration = 4;
    d.loop = 1;
    d.immortal = 1;
    d.maxParticles = kParticles;
    d.area = AREA_RING;
    d[psfv::CURVE_LIFE_MIN] = Constant(2);
    d[psfv::CURVE_LIFE_MAX] = Constant(4);
    d[psfv::CURVE_EMISSION_RATE] = Constant(1e6f);
    d[psfv::CURVE_SPEED_MIN] = Constant(10);
    d[psfv::CURVE_SPEED_MAX] = Constant(60);
    d[psfv::CURVE_SPREAD] = Constant(kFullTurn);
    d[psfv::CURVE_GRAVITY_MAX] = Constant(-20);
    d[psfv::CURVE_RADIAL_MAX] = Constant(15);
    d[psfv::CURVE_TANGENTIAL_MAX] = Constant(25);
    d[psfv::CURVE_SPEED_OVER_LIFE] = CurveDescription{1, {{0, 0}, {40, 0.5f}, {0, 1}}};
    d[psfv::CURVE_SIZE] = CurveDescription{1, {{0.5f, 0}, {1.5f, 1}}};
    d[psfv::CURVE_SIZE_SCALE] = Constant(1);
    d[psfv::CURVE_SIZE_VARIATION] = Constant(0.5f);
    d[psfv::CURVE_SPIN] = CurveDescription{1, {{0, 0}, {3, 1}}};
    d[psfv::CURVE_ALPHA] = CurveDescription{1, {{255, 0}, {0, 1}}};
    d[psfv::CURVE_TURN] = CurveDescription{1, {{0, 0}, {1, 1}}};
    d[psfv::CURVE_AREA_WIDTH] = Constant(300);
    d[psfv::CURVE_AREA_HEIGHT] = Constant(100);
    d[psfv::CURVE_RING_ANGLE] = Constant(kFullTurn);
    d.color = {1, {{0xFF8040, 0}, {0x4080FF, 1}}};
    return particlewriters::EncodePsfv(d);
}

struct Setup
{
    Setup()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewander-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::vector<uint8_t> bytes = BusySystem();
        std::ofstream(root + "/busy.psfv", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        core = vornCreate(1);
        core->SetState(STATE_FULLSCREEN, 0);
        core->SetState(STATE_USE_SOUND, 0);
        withDevice = core->Initialize();
        core->AttachFileSystem(root.c_str(), 0);
        core->SeedRandom(kSeed);
        texture = core->CreateTexture(kSpriteSide, kSpriteSide);
        animation = std::make_unique<vornAnimation>(texture, 1, 0.0f, 0.0f, 0.0f, float(kSpriteSide),
                                                    float(kSpriteSide));
        animation->hotX = animation->hotY = kSpriteSide / 2;
    }
    ~Setup()
    {
        animation.reset();
        core->FreeTexture(texture);
        if (withDevice)
            core->Shutdown();
        core->Release();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A system with every particle alive, spread out by a second of running.
    std::unique_ptr<vornCurveParticleSystem> FullSystem()
    {
        auto system = std::make_unique<vornCurveParticleSystem>("busy.psfv", animation.get());
        system->FireAt(512, 384);
        for (int i = 0; i < 60; ++i)
            system->Update(kFrameTime);
        return system;
    }

    std::string root;
    c_VORN* core = nullptr;
    bool withDevice = false;
    vornTexture texture = nullptr;
    std::unique_ptr<vornAnimation> animation;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void ReportPerParticle(benchmark::State& state, const vornCurveParticleSystem& system)
{
    state.counters["live"] = system.GetLiveCount();
    state.counters["per_particle"] = benchmark::Counter(static_cast<double>(state.iterations()) * kParticles,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CurveParticlesUpdate(benchmark::State& state)
{
    auto system = Shared().FullSystem();
    for (auto _ : state)
        system->Update(kFrameTime);
    ReportPerParticle(state, *system);
}
BENCHMARK(CurveParticlesUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void CurveParticlesUpdateAndDraw(benchmark::State& state)
{
    Setup& setup = Shared();
    auto system = setup.FullSystem();
    state.counters["scene"] = 0;
    for (auto _ : state)
    {
        system->Update(kFrameTime);
        bool scene = setup.core->BeginScene(nullptr);
        system->Render();
        if (scene)
        {
            setup.core->EndScene();
            state.counters["scene"] = 1;
        }
    }
    ReportPerParticle(state, *system);
}
BENCHMARK(CurveParticlesUpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
