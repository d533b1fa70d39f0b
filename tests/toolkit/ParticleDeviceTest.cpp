// Particle systems on a real device (Xvfb in CI): their drawing lands where
// their emitters are, in the colours their files give, and the curve system
// emits from a mask image and travels along a path image read as textures.
#include "ParticleTestFolder.h"
#include "PsfvWriter.h"
#include "PsiWriter.h"
#include "VORN_Impl.h"
#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"
#include "vornImagePathMotion.h"
#include "vornParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace
{
using namespace particlefile;
using particlewriters::Constant;
using particlewriters::PsfvDescription;

constexpr uint32 kBlack = 0xFF000000u;
constexpr uint32 kWhite = 0xFFFFFFFFu;
constexpr int kSprite = 8; // sprite side in pixels, hot spot in its centre

// An uncompressed 32-bit TGA with its rows from the top: pixels exactly as
// given, alpha included.
std::vector<uint8_t> Tga(int w, int h, const std::vector<uint32>& pixels)
{
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2; // true colour
    bytes[12] = static_cast<uint8_t>(w);
    bytes[13] = static_cast<uint8_t>(w >> 8);
    bytes[14] = static_cast<uint8_t>(h);
    bytes[15] = static_cast<uint8_t>(h >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28; // 8 bits of alpha, top row first
    for (uint32 p : pixels)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(p >> shift));
    return bytes;
}

// Motionless particles from a point, one second of life, ten a second.
PsfvDescription StillCurves()
{
    PsfvDescription d;
    d.duration = -1;
    d.maxParticles = 50;
    d.blend = BLEND_ALPHABLEND;
    d.area = AREA_RECT;
    d[psfv::CURVE_LIFE_MIN] = d[psfv::CURVE_LIFE_MAX] = Constant(1);
    d[psfv::CURVE_EMISSION_RATE] = Constant(10);
    d[psfv::CURVE_SIZE] = Constant(1);
    d[psfv::CURVE_SIZE_SCALE] = Constant(1);
    d[psfv::CURVE_ALPHA] = Constant(255);
    d.color.points = {{0xFFFFFF, 0}};
    return d;
}

// Motionless point particles of the sprite's size, one second of life, ten
// a second.
particlewriters::PsiDescription StillPoints()
{
    particlewriters::PsiDescription d;
    d.emission = 10;
    d.lifetime = -1;
    d.lifeMin = d.lifeMax = 1;
    d.sizeStart = d.sizeEnd = 1;
    return d;
}

class ParticleDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core->SetState(STATE_FULLSCREEN, 0);
        core->SetState(STATE_SCREEN_WIDTH, 1024);
        core->SetState(STATE_SCREEN_HEIGHT, 768);
        core->SetState(STATE_USE_SOUND, 0);
        ASSERT_TRUE(core->Initialize());
        texture = core->CreateTexture(kSprite, kSprite);
        ASSERT_NE(texture, nullptr);
        uint32* p = core->LockTexture(texture, false, 0, 0, 0, 0);
        ASSERT_NE(p, nullptr);
        std::fill(p, p + kSprite * kSprite, kWhite);
        core->UnlockTexture(texture);
        animation = std::make_unique<vornAnimation>(texture, 1, 0.0f, 0.0f, 0.0f, float(kSprite), float(kSprite));
        animation->hotX = animation->hotY = kSprite / 2;
    }
    void TearDown() override
    {
        animation.reset();
        core->FreeTexture(texture);
        core->Shutdown();
    }

    void Frame(const std::function<void()>& draw)
    {
        ASSERT_TRUE(core->BeginScene(nullptr));
        core->ClearBuffers(kBlack, true, true, false);
        draw();
        core->EndScene();
        ASSERT_TRUE(core->ReadBackPixels(nullptr, pixels, width, height));
    }
    uint32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // The box round the pixels that are not black, as (x1, y1, x2, y2),
    // right and bottom edges outside.
    std::array<int, 4> LitBox() const
    {
        std::array<int, 4> box = {width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((At(x, y) & 0xFFFFFF) != 0)
                {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x + 1);
                    box[3] = std::max(box[3], y + 1);
                }
        return box;
    }

    std::unique_ptr<vornCurveParticleSystem> Curves(const PsfvDescription& d)
    {
        folder.Write("test.psfv", particlewriters::EncodePsfv(d));
        return std::make_unique<vornCurveParticleSystem>("test.psfv", animation.get());
    }

    ParticleTestFolder folder;
    VORN_Impl* core = static_cast<VORN_Impl*>(folder.core);
    vornTexture texture = nullptr;
    std::unique_ptr<vornAnimation> animation;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};
} // namespace

TEST_F(ParticleDevice, CurveParticlesAreDrawnAtTheEmitterScaledBySizeTimesSizeScale)
{
    struct Case
    {
        float size, sizeScale;
        int side;
    } cases[] = {{1, 1, kSprite}, {2, 1.5f, 3 * kSprite}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.side);
        PsfvDescription d = StillCurves();
        d[psfv::CURVE_SIZE] = Constant(c.size);
        d[psfv::CURVE_SIZE_SCALE] = Constant(c.sizeScale);
        auto s = Curves(d);
        s->FireAt(300, 200);
        s->Update(0.1f);
        ASSERT_EQ(s->GetLiveCount(), 1);
        Frame([&] { s->Render(); });
        EXPECT_EQ(At(300, 200), kWhite);
        std::array<int, 4> box = LitBox();
        EXPECT_EQ(box[0], 300 - c.side / 2);
        EXPECT_EQ(box[1], 200 - c.side / 2);
        EXPECT_EQ(box[2], 300 + c.side / 2);
        EXPECT_EQ(box[3], 200 + c.side / 2);
    }
}

TEST_F(ParticleDevice, CurveParticlesTakeTheirColourAndFollowAMovedEmitter)
{
    PsfvDescription d = StillCurves();
    d.color.points = {{0x00FF00, 0}};
    auto s = Curves(d);
    s->FireAt(100, 100);
    s->Stop(false);
    s->FireAt(700, 500);
    s->Update(0.1f);
    Frame([&] { s->Render(); });
    EXPECT_EQ(At(700, 500), 0xFF00FF00u);
    EXPECT_EQ(At(100, 100), kBlack);

    // A system without an animation draws nothing.
    auto blind = std::make_unique<vornCurveParticleSystem>("test.psfv", nullptr);
    blind->FireAt(700, 500);
    blind->Update(0.1f);
    ASSERT_EQ(blind->GetLiveCount(), 1);
    Frame([&] { blind->Render(); });
    EXPECT_EQ(LitBox()[2], 0);
}

TEST_F(ParticleDevice, PointParticlesUseTheirColourOrKeepTheSpritesOwn)
{
    particlewriters::PsiDescription d = StillPoints();
    const float red[4] = {1, 0, 0, 1}, ownGreenHalf[4] = {-1, 0, 0, 0.5f};
    struct Case
    {
        const float* start;
        uint32 expected;
    } cases[] = {{red, 0xFFFF0000u}, {ownGreenHalf, 0xFF008000u}};
    for (const Case& c : cases)
    {
        std::copy(c.start, c.start + 4, d.colorStart);
        std::copy(c.start, c.start + 4, d.colorEnd);
        folder.Write("test.psi", particlewriters::EncodePsi(d));
        vornSprite sprite(texture, 0, 0, kSprite, kSprite);
        sprite.hotX = sprite.hotY = kSprite / 2;
        sprite.SetColor(0xFF00FF00u, -1);
        vornParticleSystem s("test.psi", &sprite);
        s.FireAt(400, 300);
        s.Update(0.1f);
        ASSERT_EQ(s.GetCount(), 1);
        Frame([&] { s.Render(); });
        // A new particle lies within 2 pixels of the emitter, so the
        // emitter's pixel is always inside its sprite.
        uint32 got = At(400, 300);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 1) << std::hex << got;
        std::array<int, 4> box = LitBox();
        EXPECT_EQ(box[2] - box[0], kSprite);
        EXPECT_NEAR((box[0] + box[2]) / 2.0, 400, 2.5);
        EXPECT_EQ(sprite.quad.v[0].col, 0xFF00FF00u); // the sprite's colour comes back
    }
}

TEST_F(ParticleDevice, AnyAlphaAnOwnerGivesIsHeldToAByteWhenDrawn)
{
    // Owners may change the record after loading; whatever alpha results,
    // a particle that keeps the sprite's colour is drawn with it cut to
    // 0..255, and one that is not a number draws nothing.
    particlewriters::PsiDescription d = StillPoints();
    d.colorStart[0] = d.colorEnd[0] = -1;
    folder.Write("test.psi", particlewriters::EncodePsi(d));
    struct Case
    {
        float alpha;
        uint32 expected;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), kBlack}, {1.0e30f, 0xFF00FF00u}, {-7.0f, kBlack}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        vornSprite sprite(texture, 0, 0, kSprite, kSprite);
        sprite.hotX = sprite.hotY = kSprite / 2;
        sprite.SetColor(0xFF00FF00u, -1);
        vornParticleSystem s("test.psi", &sprite);
        s.info.colorStart.a = s.info.colorEnd.a = c.alpha;
        s.FireAt(400, 300);
        s.Update(0.1f);
        ASSERT_EQ(s.GetCount(), 1);
        Frame([&] { s.Render(); });
        EXPECT_EQ(At(400, 300), c.expected);
    }
}

TEST_F(ParticleDevice, MaskImageGivesTheStartPoints)
{
    // An 8 x 8 mask with one opaque pixel at (6, 2): two pixels right and two
    // up of its centre.
    std::vector<uint32> one(64, 0x00FFFFFFu);
    one[2 * 8 + 6] = 0xFF000000u;
    folder.Write("one.tga", Tga(8, 8, one));
    folder.Write("none.tga", Tga(8, 8, std::vector<uint32>(64, 0x00FFFFFFu)));

    struct Case
    {
        const char* mask;
        float rotation;
        float dx, dy; // offset of every particle from the emitter
        bool held;
    } cases[] = {{"one.tga", 0, 4, -4, true},
                 {"one.tga", 1.5707964f, 4, 4, true},
                 {"none.tga", 0, 0, 0, false},
                 {"missing.tga", 0, 0, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        PsfvDescription d = StillCurves();
        d.area = AREA_MASK;
        d.maskName = c.mask;
        d[psfv::CURVE_AREA_WIDTH] = Constant(2); // scale
        d[psfv::CURVE_AREA_HEIGHT] = Constant(c.rotation);
        d[psfv::CURVE_EMISSION_RATE] = Constant(50);
        auto s = Curves(d);
        EXPECT_EQ(s->HasMaskImage(), c.held);
        s->FireAt(500, 300);
        s->Update(0.1f);
        ASSERT_EQ(s->GetLiveCount(), 5);
        for (int i = 0; i < s->GetLiveCount(); ++i)
        {
            EXPECT_NEAR(s->GetParticle(i).x, 500 + c.dx, 1e-3);
            EXPECT_NEAR(s->GetParticle(i).y, 300 + c.dy, 1e-3);
        }
    }
}

TEST_F(ParticleDevice, ImagePathIsTravelledAtItsSpeedAndBackToItsStart)
{
    // A 5 x 4 ring of path pixels, 14 in all, starting in its top-left corner.
    const char* rows[] = {"S####", "#...#", "#...#", "#####"};
    std::vector<uint32> image;
    for (const char* row : rows)
        for (const char* c = row; *c; ++c)
            image.push_back(*c == 'S' ? 0xFFFF00FFu : *c == '#' ? 0xFF000000u : 0x00000000u);
    folder.Write("ring.tga", Tga(5, 4, image));
    PsfvDescription d = StillCurves();
    d.motion = EMITTER_IMAGEPATH;
    d.pathName = "ring.tga";
    d[psfv::CURVE_MOTION_SPEED] = Constant(8); // pixels per second
    auto s = Curves(d);
    s->FireAt(200, 100);
    EXPECT_EQ(s->GetEmitterX(), 200);
    EXPECT_EQ(s->GetEmitterY(), 100);
    const int expected[][2] = {{204, 100}, {204, 103}, {200, 103}, {200, 100}};
    const int stepsTo[] = {4, 7, 11, 14};
    int done = 0;
    for (int corner = 0; corner < 4; ++corner)
    {
        for (; done < stepsTo[corner]; ++done)
            s->Update(0.125f); // one pixel a step at 8 pixels per second
        EXPECT_EQ(s->GetEmitterX(), expected[corner][0]) << corner;
        EXPECT_EQ(s->GetEmitterY(), expected[corner][1]) << corner;
    }
}
