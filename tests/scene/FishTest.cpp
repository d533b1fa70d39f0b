// The fish: what the scene script's FISH entries build, how a fish dodges
// what stands in its way, keeps apart from and drifts towards other fish,
// flees the heroine and the W key, wraps and stays in its box, how a school
// is drawn in 3D and its shadows fade, and a fish whose model is missing.
#include "AquaScript.h"
#include "BubbleObj.h"
#include "CrabObj.h"
#include "FishObj.h"
#include "SceneRig.h"
#include "SmallFishObj.h"
#include "StaticObj.h"
#include "Window.h"
#include "vbmModel.h"
#include "vbmTransform.h"
#include "vornDevice.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>

using scene_test::SceneRig;

namespace
{
constexpr float kDt = 0.02f;
constexpr float kTol = 1e-5f;
constexpr uint32_t kBlack = 0xFF000000u;
// The generated models the game ships, copied into the rig's folder.
const char* const kModels[] = {"fish_silver", "fish_clown"};
const char* const kGameData = "game/data/";

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stand-in for the heroine: only her kind, place and box matter to fish.
class HeroineStub : public AquaObj
{
  public:
    HeroineStub(Vec3 at, Vec3 box) : AquaObj(AQUA_NERILLA), at(at), box(box) {}
    void Render() override {}
    Vec3 GetPos() override { return at; }
    Vec3 GetBounds() override { return box; }
    Vec3 at, box;
};

// Puts a fish at a place swimming straight along `heading` (unit length),
// with its velocity already come round and no turn due for a long while.
void place(AquaFish& f, float x, float height, float depth, Vec3 heading, float speed = 1.0f)
{
    f.x = x;
    f.height = height;
    f.depth = depth;
    f.heading = heading.Normalize();
    f.velocity = f.heading;
    f.blend = 1.0f;
    f.speed = speed;
    f.turnTimer = 1000.0f;
}

class Fish : public SceneRig
{
  protected:
    Fish() { depthBuffer = true; }

    void SetUp() override
    {
        SceneRig::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* m : kModels)
            for (const char* ext : {".vbm", ".png"})
            {
                const std::string bytes = fileBytes(std::string(kGameData) + m + ext);
                ASSERT_FALSE(bytes.empty()) << m << ext << " (the generated data)";
                data->Write(std::string(m) + ext, bytes);
            }
    }

    // The rig's pictures with the fish shadow, a plain white square.
    void WithShadow()
    {
        data->Write("fish.vrc", std::string(scene_test::kResources) +
                                    "SPRITE \"fish_shadow\" { TEXTURE = \"white\" RECT = 0, 0, 16, 16 "
                                    "HOTSPOT = 8, 8 }\n");
        g_resManager = nullptr;
        resources = std::make_unique<vornResMgr>();
        ASSERT_TRUE(resources->LoadScript("fish.vrc"));
        g_resManager = resources.get();
    }

    template <class T> std::vector<T*> All()
    {
        std::vector<T*> out;
        PtrArray* list = scene->GetObjects();
        for (int i = 0; i < list->Count(); ++i)
            if (auto* f = dynamic_cast<T*>(static_cast<AquaObj*>(list->At(i))))
                out.push_back(f);
        return out;
    }

    // Draws the fish once so that it knows its drawing scale.
    void DrawOnce(AquaFish& f)
    {
        ASSERT_TRUE(core->BeginScene(nullptr));
        f.Render();
        core->EndScene();
    }

    void PressW(int frames, const std::function<void()>& perFrame)
    {
        // The main loop waits for the clock to move between frames.
        platform::UseVirtualClock(kClockStart, 1);
        platform::Message press;
        press.type = platform::MessageType::KeyDown;
        press.key = 'W';
        platform::Message release = press;
        release.type = platform::MessageType::KeyUp;
        window->RunFrames(frames,
                          [&](int i)
                          {
                              if (i == 1)
                                  platform::InjectMessage(press);
                              if (i == 3)
                                  platform::InjectMessage(release);
                              perFrame();
                              return false;
                          });
    }
};
} // namespace

TEST_F(Fish, EntriesBuildALoneFishASchoolOrNoneEachWithItsOwnModel)
{
    struct Case
    {
        const char* entry;
        size_t lone, school;
    };
    const Case cases[] = {
        {"FISH fish_clown 0", 1, 0},
        {"FISH fish_silver 3", 0, 3},
        {"FISH fish_silver -1", 0, 0},
        {"FISH fish_clown 0 FISH fish_silver 2 FISH fish_clown 0", 2, 2},
    };
    for (const Case& c : cases)
    {
        WriteScript(std::string("AQUARIUM a 1100 { ") + c.entry + " }");
        scene->Load("a");
        const auto lone = All<FishObj>();
        const auto school = All<SmallFishObj>();
        EXPECT_EQ(lone.size(), c.lone) << c.entry;
        EXPECT_EQ(school.size(), c.school) << c.entry;
        EXPECT_EQ(scene->GetObjects()->Count(), static_cast<int>(c.lone + c.school)) << c.entry;
        std::vector<vbmModel*> models;
        for (AquaFish* f : lone)
        {
            EXPECT_EQ(f->GetKind(), AQUA_FISH);
            EXPECT_GE(f->x, 0.0f);
            EXPECT_LE(f->x, 1024.0f);
            EXPECT_GE(f->speed, 0.1f);
            EXPECT_LE(f->speed, 0.5f);
            models.push_back(&f->GetModel());
        }
        for (SmallFishObj* f : school)
        {
            EXPECT_EQ(f->GetKind(), AQUA_FISH);
            EXPECT_GE(f->x, -30.0f) << "a school starts just off the left edge";
            EXPECT_LE(f->x, 0.0f);
            EXPECT_GE(f->speed, 0.1f);
            EXPECT_LE(f->speed, 1.0f);
            EXPECT_GE(f->GetSizeFactor(), 0.8f);
            EXPECT_LE(f->GetSizeFactor(), 1.2f);
            models.push_back(&f->GetModel());
        }
        for (vbmModel* m : models)
        {
            EXPECT_GT(m->triangles.Count(), 0) << c.entry << ": the model loaded";
            EXPECT_NE(m->materials.At(0).texture, nullptr) << c.entry << ": with its skin";
            EXPECT_EQ(std::count(models.begin(), models.end(), m), 1) << "each fish has its own model";
        }
        for (AquaFish* f : lone)
        {
            const Vec3 at = f->GetPos();
            EXPECT_EQ(at.y, f->height) << "a fish answers its height, not a screen y";
            EXPECT_GE(at.y, 0.0f);
            EXPECT_LE(at.y, 400.0f);
            EXPECT_GE(at.z, 4.0f);
            EXPECT_LE(at.z, 600.0f);
            EXPECT_EQ(f->GetDrawScale(), 0.0f);
            const Vec3 box = f->GetBounds();
            EXPECT_EQ(box.x + box.y + box.z, 0.0f) << "fish are no obstacles";
        }
    }
}

TEST_F(Fish, AHugeSchoolIsCutToSixtyFourWithOneLine)
{
    WriteScript("AQUARIUM a 1100 { FISH fish_silver 100000 }");
    testing::internal::CaptureStderr();
    scene->Load("a");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(All<SmallFishObj>().size(), 64u);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("64"), std::string::npos) << err;
}

TEST_F(Fish, AnObstacleWithBoundsTakesBackTheDepthStepAndTurnsTheFishButVentsAndCrabsDoNot)
{
    // A rock 120 wide (470..590) standing 60 high at depth 300, seen from
    // fish that swim towards it across it at the same depth.
    struct Case
    {
        const char* what;
        float obstacleDepth;
        float fishX;
        bool dodges;
    };
    const Case cases[] = {
        {"rock at the fish's depth", 300, 500, true},  {"rock 18 deeper", 318, 500, true},
        {"rock 30 deeper", 330, 500, false},           {"rock to the fish's right", 300, 460, false},
        {"vent at the fish's depth", 300, 500, false}, {"crab at the fish's depth", 300, 500, false},
    };
    for (const Case& c : cases)
    {
        scene->Clear();
        const std::string what = c.what;
        if (what.starts_with("rock"))
            scene->Add(new StaticObj("rock", 500, 0, c.obstacleDepth, 3, false));
        else if (what.starts_with("vent"))
            scene->Add(new BubbleObj(500, 0, c.obstacleDepth, 1, 100000, 100000, 100000));
        else
            scene->Add(new CrabObj(500, 0, c.obstacleDepth));
        auto* fish = new FishObj("fish_clown.vbm");
        scene->Add(fish);
        const Vec3 heading{0.6f, 0.0f, 0.8f};
        place(*fish, c.fishX, 100, 300, heading);
        // Three frames: every one takes its depth step back and turns the
        // heading 0.03 further from +x before it is made unit length again.
        Vec3 expected = heading;
        float depth = 300.0f;
        for (int frame = 0; frame < 3; ++frame)
        {
            // The frame's step is taken with the velocity it starts with;
            // the step taken back with the velocity come round to the
            // heading.
            const float step = fish->velocity.z * kDt * 100.0f;
            const float back = expected.z * kDt * 100.0f;
            fish->Update(kDt, scene->GetObjects());
            depth += step;
            if (c.dodges)
            {
                depth -= back;
                expected.x -= 0.03f;
                expected.Normalize();
            }
            EXPECT_NEAR(fish->depth, depth, 1e-4f) << c.what << " frame " << frame;
            EXPECT_NEAR(fish->heading.x, expected.x, kTol) << c.what << " frame " << frame;
            EXPECT_NEAR(fish->heading.z, expected.z, kTol) << c.what << " frame " << frame;
            EXPECT_EQ(fish->heading.y, 0.0f);
        }
        EXPECT_GT(fish->x, c.fishX) << c.what << ": it goes on swimming";
    }
}

TEST_F(Fish, SchoolsKeepApartAndDriftTogetherTheLoneFishOnlyKeepsApart)
{
    struct Case
    {
        const char* what;
        bool school;
        float apart; // x distance to the other fish on the right, same height and depth
        float turn;  // change of heading.x before normalising
    };
    const Case cases[] = {
        {"school fish close by turn away", true, 10, -0.03f},
        {"school fish at 100 drift together", true, 100, 0.003f},
        {"school fish far apart ignore each other", true, 2000, 0.0f},
        {"a lone fish turns away from one close by", false, 40, -0.05f},
        {"a lone fish ignores one at 100", false, 100, 0.0f},
    };
    for (const Case& c : cases)
    {
        scene->Clear();
        AquaFish* me = c.school ? static_cast<AquaFish*>(new SmallFishObj("fish_silver.vbm"))
                                : static_cast<AquaFish*>(new FishObj("fish_clown.vbm"));
        AquaFish* other = c.school ? static_cast<AquaFish*>(new SmallFishObj("fish_silver.vbm"))
                                   : static_cast<AquaFish*>(new FishObj("fish_clown.vbm"));
        scene->Add(me);
        scene->Add(other);
        const Vec3 up{0, 1, 0};
        place(*me, 400, 200, 200, up, 0.0f);
        place(*other, 400 + c.apart, 200, 200, up, 0.0f);
        me->Update(kDt, scene->GetObjects());
        EXPECT_EQ(me->heading.x, 0.0f) << c.what << ": before its first draw a fish has no reach";
        DrawOnce(*me);
        ASSERT_GT(me->GetDrawScale(), 0.0f);
        // Its reach scales with its own drawing scale.
        const float p = me->GetDrawScale();
        const bool near = c.apart <= (c.school ? 40 : 64) * p;
        me->Update(kDt, scene->GetObjects());
        Vec3 expected = up;
        expected.x += c.turn;
        if (near)
            expected.z += c.school ? 0.03f : 0.05f; // the other is no deeper: turned deeper
        else if (c.turn != 0)
            expected.z -= 0.003f; // the other is no deeper: drifted shallower
        if (c.turn != 0 && !near)
            expected.y -= 0.00001f;
        expected.Normalize();
        EXPECT_NEAR(me->heading.x, expected.x, kTol) << c.what;
        EXPECT_NEAR(me->heading.y, expected.y, kTol) << c.what;
        EXPECT_NEAR(me->heading.z, expected.z, kTol) << c.what;
    }
}

TEST_F(Fish, TheLoneFishFleesTheHeroineAndTheWKeyTheSchoolDoesNot)
{
    // Her box: 400..600 across, 150 high, at depth 300.
    auto* heroine = new HeroineStub({500, 560, 300}, {400, 600, 150});
    scene->Add(heroine);
    auto* lone = new FishObj("fish_clown.vbm");
    auto* small = new SmallFishObj("fish_silver.vbm");
    scene->Add(lone);
    scene->Add(small);
    struct Case
    {
        const char* what;
        float x, height, depth;
        bool flees;
    };
    const Case cases[] = {
        {"in front of her, left of the middle", 450, 100, 310, true},
        {"in front of her, right of the middle", 580, 100, 295, true},
        {"above her box", 450, 160, 300, false},
        {"beside her box", 620, 100, 300, false},
        {"20 deeper", 450, 100, 320, false},
    };
    for (const Case& c : cases)
    {
        const Vec3 up{0, 1, 0};
        place(*lone, c.x, c.height, c.depth, up, 0.5f);
        // Beside the lone fish: before their first draw fish have no
        // reach, but two in the very same place still touch.
        place(*small, c.x + 1, c.height, c.depth, up, 0.5f);
        lone->Update(kDt, scene->GetObjects());
        if (c.flees)
        {
            EXPECT_GT(lone->heading.x * (c.x - 512), 0.0f) << c.what << ": off to the nearer side";
            EXPECT_GT(lone->speed, 0.5f + 0.15f - kTol) << c.what;
            EXPECT_LE(lone->speed, 0.5f + 0.5f + kTol) << c.what;
            EXPECT_NEAR(std::hypot(lone->heading.x, lone->heading.y, lone->heading.z), 1.0f, kTol);
        }
        else
        {
            EXPECT_EQ(lone->heading.x, 0.0f) << c.what;
            EXPECT_EQ(lone->speed, 0.5f) << c.what;
        }
        small->Update(kDt, scene->GetObjects());
        EXPECT_EQ(small->heading.x, 0.0f) << c.what << ": a school fish pays her no heed";
    }

    // W sends every lone fish off, in the frame of the press only; the
    // school fish swim on.
    scene->Clear();
    std::vector<FishObj*> lones;
    for (float x : {100.0f, 900.0f})
    {
        lones.push_back(new FishObj("fish_clown.vbm"));
        scene->Add(lones.back());
        place(*lones.back(), x, 200, 300, {0, 1, 0}, 0.5f);
    }
    auto* schoolFish = new SmallFishObj("fish_silver.vbm");
    scene->Add(schoolFish);
    place(*schoolFish, 500, 200, 300, {0, 1, 0}, 0.5f);
    // Headings change only when a fish flees: no turn is due, nothing is
    // in the way and the fish are far apart.
    std::vector<int> changes(lones.size(), 0);
    PressW(8,
           [&]
           {
               for (size_t i = 0; i < lones.size(); ++i)
               {
                   const Vec3 before = lones[i]->heading;
                   lones[i]->Update(kDt, scene->GetObjects());
                   changes[i] += lones[i]->heading.x != before.x || lones[i]->heading.y != before.y;
               }
               schoolFish->Update(kDt, scene->GetObjects());
           });
    EXPECT_EQ(changes, (std::vector<int>{1, 1})) << "each lone fish flees once, in the frame of the press";
    EXPECT_LT(lones[0]->heading.x, 0.0f) << "the one on the left flees left";
    EXPECT_GT(lones[1]->heading.x, 0.0f) << "the one on the right flees right";
    EXPECT_EQ(schoolFish->heading.x, 0.0f);
    EXPECT_EQ(schoolFish->heading.y, 1.0f);
}

TEST_F(Fish, FishWrapAtTheSideEdgesAndAreSteeredBackIntoTheirBox)
{
    WriteScript("AQUARIUM a 1100 { FISH fish_silver 1 }");
    scene->Load("a");
    auto* f = All<SmallFishObj>().at(0);
    // Just off the left edge, swimming left: round to the right edge at once,
    // with a new speed for the school's range.
    place(*f, -31, 200, 300, {-1, 0, 0}, 1.0f);
    f->Update(kDt, scene->GetObjects());
    EXPECT_EQ(f->x, 1056.0f);
    EXPECT_GE(f->speed, 0.1f);
    EXPECT_LE(f->speed, 1.0f);
    place(*f, 1055, 200, 300, {1, 0, 0}, 1.0f);
    f->Update(kDt, scene->GetObjects());
    EXPECT_EQ(f->x, -32.0f);

    // Too shallow: put back to the front of the box and turned deeper.
    place(*f, 500, 200, 4.5f, {0.6f, 0, -0.8f}, 1.0f);
    f->Update(kDt, scene->GetObjects());
    EXPECT_EQ(f->depth, 4.0f);
    EXPECT_GT(f->heading.z, -0.8f);
    // Too low and too deep: nudged up and back, a little every frame.
    place(*f, 500, 20, 620, {1, 0, 0}, 0.0f);
    for (int i = 0; i < 10; ++i)
        f->Update(kDt, scene->GetObjects());
    EXPECT_GT(f->heading.y, 0.05f);
    EXPECT_LT(f->heading.z, -0.05f);

    // Left to itself for a minute, every fish of a school stays in or near
    // its box and keeps a unit heading.
    WriteScript("AQUARIUM a 1100 { FISH fish_silver 8 FISH fish_clown 0 }");
    scene->Load("a");
    for (int i = 0; i < 60 * 60; ++i)
    {
        scene->Update(1.0f / 60.0f);
        for (AquaFish* fish : All<AquaFish>())
        {
            ASSERT_GE(fish->x, -32.0f);
            ASSERT_LE(fish->x, 1056.0f);
            ASSERT_GE(fish->depth, 4.0f);
            ASSERT_LT(fish->depth, 800.0f);
            ASSERT_GT(fish->height, -100.0f);
            ASSERT_LT(fish->height, 500.0f);
            ASSERT_NEAR(std::hypot(fish->heading.x, fish->heading.y, fish->heading.z), 1.0f, 1e-4f);
            ASSERT_GE(fish->time, 0.0f);
            ASSERT_LE(fish->time, static_cast<float>(fish->GetModel().GetFrameCount() - 1));
        }
    }
}

TEST_F(Fish, ASchoolDrawnCoversThePixelsItsProjectionGives)
{
    WriteScript("AQUARIUM a 1100 { FISH fish_silver 5 FISH fish_clown 0 }");
    scene->Load("a");
    // Spread out over the screen, each at its own depth, swimming each its
    // own way.
    const auto fish = All<AquaFish>();
    ASSERT_EQ(fish.size(), 6u);
    for (size_t i = 0; i < fish.size(); ++i)
    {
        const float k = static_cast<float>(i);
        place(*fish[i], 120 + 160 * k, 60 + 50 * k, 40 + 100 * k,
              {i % 2 ? 1.0f : -1.0f, 0.1f * (k - 2), 0.3f});
    }
    const std::vector<uint32_t> pixels = Draw();

    // Where each fish's posed model lands on the screen.
    struct Box
    {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool has(int x, int y) const { return x >= x0 - 2 && x <= x1 + 2 && y >= y0 - 2 && y <= y1 + 2; }
    };
    std::vector<Box> boxes;
    for (AquaFish* f : fish)
    {
        float q = 0;
        const float sy = AquaProject(f->height, f->depth, &q);
        const float p = f->GetDrawScale();
        EXPECT_NEAR(
            p, dynamic_cast<SmallFishObj*>(f) ? q * static_cast<SmallFishObj*>(f)->GetSizeFactor() : q, kTol);
        vbmTransform world;
        world.SetRotation(-std::atan2(f->velocity.z, f->velocity.x), 0.1f * std::sin(f->wag),
                          std::atan(-f->velocity.y) + std::numbers::pi_v<float>);
        world.SetScale(2 * p, 2 * p, 2 * p);
        world.SetPosition(f->x, sy, f->depth + 64);
        const platform::GfxMatrix m = platform::GfxMatrix::FromArray(world.GetMatrix());
        vbmModel& model = f->GetModel();
        model.SetFrame(f->time);
        Box b;
        for (int i = 0; i < model.vertices.Count(); ++i)
        {
            float v[3], s[4];
            model.SkinVertex(&model.vertices.At(i), v);
            m.TransformPoint(v[0], v[1], v[2], s);
            b.x0 = std::min(b.x0, s[0]);
            b.x1 = std::max(b.x1, s[0]);
            b.y0 = std::min(b.y0, s[1]);
            b.y1 = std::max(b.y1, s[1]);
        }
        boxes.push_back(b);
    }
    int outside = 0;
    std::vector<int> inside(boxes.size(), 0);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
        {
            if (pixels[static_cast<size_t>(y) * 1024 + x] == kBlack)
                continue;
            bool any = false;
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].has(x, y))
                {
                    ++inside[i];
                    any = true;
                }
            outside += !any;
        }
    EXPECT_EQ(outside, 0) << "nothing drawn where no fish is";
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const float area = (boxes[i].x1 - boxes[i].x0) * (boxes[i].y1 - boxes[i].y0);
        EXPECT_GT(area, 50.0f) << "fish " << i;
        EXPECT_GT(inside[i], area * 0.3f) << "fish " << i << " covers its place";
    }

    // What is drawn after a fish is drawn flat again, where it belongs: a
    // rock in front of the first fish covers its rectangle.
    const Box& first = boxes[0];
    const float rockX = (first.x0 + first.x1) / 2;
    scene->Add(new StaticObj("rock", rockX, 0, 1, 1, false));
    scene->Update(0.0f);
    const std::vector<uint32_t> after = Draw();
    const int top = static_cast<int>(AquaProject(0, 1, nullptr)) - scene_test::kRockHotY;
    const int left = static_cast<int>(rockX) - scene_test::kRockHotX;
    int red = 0;
    for (int y = top + 1; y < top + scene_test::kRockH - 1; ++y)
        for (int x = left + 1; x < left + scene_test::kRockW - 1; ++x)
            red += after[static_cast<size_t>(y) * 1024 + x] == 0xFFFF0000u;
    EXPECT_EQ(red, (scene_test::kRockW - 2) * (scene_test::kRockH - 2));
    float world[16];
    core->GetDevice()->GetTransform(DEVICE_WORLD, world);
    EXPECT_EQ(platform::GfxMatrix::FromArray(world).m[3][0], 0.0f) << "the world transform is reset";
}

TEST_F(Fish, AMissingModelLeavesAFishThatSwimsAndCastsAShadowThatFades)
{
    WithShadow();
    // One model missing, one that is not a model: the refusal's message box
    // has no one to answer it here and goes to stderr.
    data->Write("bad_fish.vbm", std::string("VBN\x01 this is not a model at all"));
    WriteScript("AQUARIUM a 1100 { FISH no_such_fish 0 FISH no_such_fish 2 FISH bad_fish 0 }");
    testing::internal::CaptureStderr();
    scene->Load("a");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no_such_fish.vbm"), std::string::npos) << err;
    EXPECT_NE(err.find("This is not a valid VBM file format!"), std::string::npos) << err;
    const auto fish = All<AquaFish>();
    ASSERT_EQ(fish.size(), 4u);
    for (AquaFish* f : fish)
    {
        EXPECT_EQ(f->GetModel().triangles.Count(), 0);
        const Vec3 before = f->GetPos();
        for (int i = 0; i < 120; ++i)
            f->Update(kDt, scene->GetObjects());
        const Vec3 after = f->GetPos();
        EXPECT_GT(std::hypot(after.x - before.x, after.y - before.y, after.z - before.z), 1.0f) << "it swims";
    }

    // The lone fish alone, at chosen heights and depths: its shadow lies on
    // the floor below it, 111 strong at the floor at the front, fading out
    // over 150 px of height and gone at depth 700.
    scene->Clear();
    auto* f = new FishObj("no_such_fish.vbm");
    scene->Add(f);
    struct Case
    {
        float height, depth;
        int alpha;
    };
    const float k = 384.0f / 1100.0f;
    const Case cases[] = {
        {0, 4, static_cast<int>(111 - 4.0f / 700 * 111)},        {0, 350, static_cast<int>(111 - 0.5f * 111)},
        {75 / k, 100, static_cast<int>(55 - 100.0f / 700 * 55)}, {150 / k + 10, 100, 0},
        {0, 600, static_cast<int>(111 - 600.0f / 700 * 111)},
    };
    for (const Case& c : cases)
    {
        place(*f, 512, c.height, c.depth, {1, 0, 0});
        const std::vector<uint32_t> pixels = Draw();
        const int floorY = static_cast<int>(AquaProject(0, c.depth, nullptr));
        const uint32_t at = pixels[static_cast<size_t>(floorY) * 1024 + 512];
        EXPECT_NEAR(static_cast<int>(at & 0xFF), c.alpha, 2) << c.height << " " << c.depth;
        const int lit = static_cast<int>(
            std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return p != kBlack; }));
        float q = 0;
        AquaProject(0, c.depth, &q);
        const float side = 16 * q / 1.5f;
        EXPECT_LE(lit, static_cast<int>((side + 2) * (side + 2))) << "only the shadow is drawn";
    }

    // A school fish's shadow is fainter and smaller.
    scene->Clear();
    auto* small = new SmallFishObj("no_such_fish.vbm");
    scene->Add(small);
    place(*small, 512, 0, 4, {1, 0, 0});
    const std::vector<uint32_t> pixels = Draw();
    const uint32_t at = pixels[static_cast<size_t>(AquaProject(0, 4, nullptr)) * 1024 + 512];
    EXPECT_NEAR(static_cast<int>(at & 0xFF), static_cast<int>(79 - 4.0f / 700 * 79), 2);
}
