// Cost of posing and skinning a fish-sized model every frame: the joint
// posing alone, posing with the skinning of every triangle corner (what a
// draw costs on the processor), and the whole draw through the batcher
// (inside a scene when a device can be opened, e.g. under Xvfb). The
// "per_corner" counter is the time one skinned corner costs.
#include "VbmWriter.h"
#include "c_VORN.h"
#include "vbmModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using namespace vbmwriter;

constexpr int kRings = 24;        // along the body
constexpr int kRingVertices = 16; // around it
constexpr int kJoints = 6;        // a chain down the spine
constexpr int kKeys = 5;
constexpr float kFps = 24;
constexpr float kBodyLength = 30;
constexpr float kRadius = 4;
constexpr float kSwing = 0.3f; // radians of each joint's sway

// A tube along x bent by a chain of swaying joints; every vertex shares
// its weight between the two nearest joints.
VbmDescription FishLikeModel()
{
    VbmDescription d;
    d.fps = kFps;
    // 24 frames at 24 per second make a one-second animation, which is also where the last key
    // falls.
    d.frameCount = static_cast<uint32_t>(kFps);
    float spacing = kBodyLength / (kJoints - 1);
    for (int j = 0; j < kJoints; ++j)
    {
        VbmJointDescription joint;
        // Joint 0 gets parent -1 and is the root; each later joint hangs from the one before it.
        // Positions are offsets from the parent, 30 / 5 = 6 units, so joint 3 rests at 18 along
        // the body.
        joint.parent = j - 1;
        joint.position[0] = j == 0 ? 0 : spacing;
        for (int k = 0; k < kKeys; ++k)
        {
            VbmKeyDescription key;
            // Five keys fall at 0, 0.25, 0.5, 0.75 and 1 second.
            key.seconds = static_cast<float>(k) / (kKeys - 1);
            // One full sine turn over the second makes the last key match the first, so the
            // animation loops without a jump. Adding j shifts each joint by a radian, which sends
            // the sway down the body as a wave.
            key.rotation[1] = kSwing * std::sin(6.2831853f * key.seconds + j);
            joint.keys.push_back(key);
        }
        d.joints.push_back(joint);
    }
    for (int r = 0; r < kRings; ++r)
    {
        float x = kBodyLength * r / (kRings - 1);
        float along = x / spacing;
        // The last ring has along = 5, and without the limit its second joint would be 6, past the
        // end of the chain. Held to 4, it gets share 0 and hangs wholly on joint 5.
        int first = std::min(static_cast<int>(along), kJoints - 2);
        // Weights are percentages, and the second is taken as the remainder so that a pair adds up
        // to 100 despite rounding. Ring 10 has x = 13.04 and along = 2.17, giving joint 2 a weight
        // of 83 and joint 3 a weight of 17.
        uint8_t share = static_cast<uint8_t>(100 - std::lround(100 * (along - first)));
        for (int v = 0; v < kRingVertices; ++v)
        {
            float a = 6.2831853f * v / kRingVertices;
            VbmVertexDescription vertex;
            vertex.x = x;
            vertex.y = kRadius * std::sin(a);
            vertex.z = kRadius * std::cos(a);
            vertex.weights[0] = share;
            vertex.weights[1] = static_cast<uint8_t>(100 - share);
            vertex.joints[0] = static_cast<int8_t>(first);
            vertex.joints[1] = static_cast<int8_t>(first + 1);
            d.vertices.push_back(vertex);
        }
    }
    VbmGroupDescription group;
    group.material = -1;
    for (int r = 0; r + 1 < kRings; ++r)
        for (int v = 0; v < kRingVertices; ++v)
        {
            uint16_t a = static_cast<uint16_t>(r * kRingVertices + v);
            // The remainder closes the tube: after vertex 15 of a ring comes its vertex 0. For r =
            // 0, v = 15 the corners are a = 15, b = 0, c = 31, e = 16. The 23 gaps between rings
            // give 736 triangles, or 2208 corners.
            uint16_t b = static_cast<uint16_t>(r * kRingVertices + (v + 1) % kRingVertices);
            uint16_t c = static_cast<uint16_t>(a + kRingVertices),
                     e = static_cast<uint16_t>(b + kRingVertices);
            for (auto corners : {std::array<uint16_t, 3>{a, b, c}, std::array<uint16_t, 3>{b, e, c}})
            {
                VbmTriangleDescription t;
                for (int i = 0; i < 3; ++i)
                    t.vertices[i] = corners[i];
                // Taken before the push below, the size is the index this triangle is about to
                // get.
                group.triangles.push_back(static_cast<uint16_t>(d.triangles.size()));
                d.triangles.push_back(t);
            }
        }
    d.groups = {group};
    return d;
}

// The engine core and a temporary folder holding the encoded model, shared by the benchmarks here.
struct Setup
{
    Setup()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewander-bench-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's, so it needs the string's own
        // writable characters.
        root = mkdtemp(pattern.data());
        std::vector<uint8_t> bytes = EncodeVbm(FishLikeModel());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a model loads it.
        std::ofstream(root + "/fish.vbm", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        core = vornCreate(1);
        core->SetState(STATE_FULLSCREEN, 0);
        core->SetState(STATE_USE_SOUND, 0);
        core->SetState(STATE_ZBUFFER, 1);
        // A failure is only remembered, since posing and skinning can be measured without a
        // device. The folder is attached either way, which lets the models load by bare file name.
        withDevice = core->Initialize();
        core->AttachFileSystem(root.c_str(), 0);
    }
    ~Setup()
    {
        // Shutdown pairs with a successful Initialize, while Release is due in both cases.
        if (withDevice)
            core->Shutdown();
        core->Release();
        // With an error code remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string root;
    c_VORN* core = nullptr;
    bool withDevice = false;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

// Frame times that walk through the whole animation.
float NextTime(float& time)
{
    // The step does not divide 24 evenly: 65 steps reach 24.05, which wraps to 0.05. Subtracting
    // instead of resetting to 0 makes the next round pose at different times.
    time += 0.37f;
    if (time > kFps)
        time -= kFps;
    return time;
}

void ReportPerCorner(benchmark::State& state, vbmModel& model)
{
    double corners = 3.0 * model.triangles.Count();
    state.counters["corners"] = corners;
    // The rate is corners per second, and inverting it gives seconds per corner: 1000 passes over
    // 2208 corners in 2.208 s come out as one microsecond.
    state.counters["per_corner"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * corners,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ModelPose(benchmark::State& state)
{
    // Called for its effect: the core must exist and the folder be attached before Load.
    Shared();
    vbmModel model;
    model.Load("fish.vbm");
    float time = 0;
    for (auto _ : state)
        model.SetFrame(NextTime(time));
    state.counters["joints"] = model.joints.Count();
}
BENCHMARK(ModelPose)->Unit(benchmark::kMicrosecond);

void ModelPoseAndSkinEveryCorner(benchmark::State& state)
{
    Shared();
    vbmModel model;
    model.Load("fish.vbm");
    float time = 0;
    for (auto _ : state)
    {
        model.SetFrame(NextTime(time));
        // Going by triangles skins a shared vertex again for each corner that uses it, 2208 times
        // a pass against 384 vertices.
        for (int i = 0; i < model.triangles.Count(); ++i)
            for (uint16_t v : model.triangles.At(i).vertices)
            {
                float p[3];
                model.SkinVertex(&model.vertices.At(v), p);
                benchmark::DoNotOptimize(p);
            }
    }
    ReportPerCorner(state, model);
}
BENCHMARK(ModelPoseAndSkinEveryCorner)->Unit(benchmark::kMicrosecond);

void ModelRender(benchmark::State& state)
{
    Setup& setup = Shared();
    vbmModel model;
    model.Load("fish.vbm");
    float time = 0;
    state.counters["scene"] = 0;
    for (auto _ : state)
    {
        // Render runs whether or not the scene opened, but EndScene must follow only a successful
        // BeginScene. The "scene" counter tells which case was measured.
        bool scene = setup.core->BeginScene(nullptr);
        model.Render(NextTime(time));
        if (scene)
        {
            setup.core->EndScene();
            state.counters["scene"] = 1;
        }
    }
    ReportPerCorner(state, model);
}
BENCHMARK(ModelRender)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
