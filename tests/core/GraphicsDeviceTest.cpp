// The device: loss and reset (simulated, as GL never loses its context),
// switching between windowed and full screen, and the raw drawing path
// (own vertex buffers, Suspend2D and Resume2D, the device's transforms).
#include "GraphicsHarness.h"

using namespace graphics_test;

namespace
{
// The callback takes no arguments, so the tests talk to it through these two variables. Each test
// that registers it sets the counter to zero first.
int g_restores = 0;
bool g_restoreAnswer = false;
bool restoreFunc()
{
    ++g_restores;
    return g_restoreAnswer;
}
} // namespace

// Each case goes through the same stages: a normal frame, a loss that cannot be reset yet, a loss
// that can, and normal drawing again. The callback's answer decides only whether the scene that
// did the reset opens.
TEST(GraphicsDeviceLoss, LostDrawsNothingAndResettableResetsThenAsksTheRestoreCallback)
{
    struct Case
    {
        bool callback, answer;
        bool drawsThatFrame;
    };
    // A callback that answers false refuses the resetting scene, one that answers true lets it
    // open, and with none registered it opens too.
    for (Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}})
    {
        GraphicsCore g;
        ASSERT_TRUE(g.ok);
        g_restores = 0;
        g_restoreAnswer = c.answer;
        // The state takes the function pointer as an integer value, and 0 means no callback.
        g.core->SetState(STATE_GFX_RESTORE_FUNC, c.callback ? reinterpret_cast<vornStateValue>(&restoreFunc) : 0);
        vornTexture red = FilledTexture(g.core, 2, 2, [](int, int) { return kRed; });
        vornTarget* target = g.core->CreateRenderTarget(64, 64, true);
        ASSERT_NE(target, nullptr);
        g.Frame(kBlue, [] {});

        // False stands for a device that is lost and cannot be reset yet: scenes are refused and
        // the callback is not asked.
        g.core->SimulateDeviceLoss(false);
        EXPECT_FALSE(g.core->BeginScene(nullptr));
        EXPECT_FALSE(g.core->sceneOpen);
        g.core->EndScene(); // does nothing: no scene
        EXPECT_EQ(g_restores, 0);

        // True makes the device ready for a reset, which the next BeginScene carries out itself
        // before it asks the callback.
        g.core->SimulateDeviceLoss(true);
        EXPECT_EQ(g.core->BeginScene(nullptr), c.drawsThatFrame);
        EXPECT_EQ(g_restores, c.callback ? 1 : 0);
        if (c.drawsThatFrame)
            g.core->EndScene();

        // Normal again: textures survived, render targets were made anew.
        ASSERT_TRUE(g.core->BeginScene(target));
        g.core->Clear(kGreen);
        g.core->EndScene();
        // Reading the target also sets the harness's width and height to 64, which At relies on.
        // The Frame that follows sets them back to the screen's.
        g.Read(target);
        EXPECT_EQ(g.At(10, 10), kGreen);
        g.Frame(kBlack, [&] {
            vornQuad q = Quad(0, 0, 100, 100, kWhite, red);
            g.core->DrawQuad(&q);
        });
        EXPECT_EQ(g.At(50, 50), kRed);
        EXPECT_EQ(g_restores, c.callback ? 1 : 0) << "reset once only";
        g.core->FreeTexture(red);
    }
}

// Both scenes name the same target, so comparing it with the last one would suggest that there is
// nothing to bind. The reset in between drops the binding, and without a new one the green and red
// would land elsewhere and be missing from the target.
TEST(GraphicsDeviceLoss, AResetBetweenScenesOnOneTargetBindsTheTargetAgain)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornTarget* t = g.core->CreateRenderTarget(1024, 768, false);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(g.core->BeginScene(t));
    g.core->EndScene();
    g.core->SimulateDeviceLoss(true);
    // No restore callback: the resetting BeginScene opens the scene.
    ASSERT_TRUE(g.core->BeginScene(t));
    g.core->Clear(kGreen);
    vornQuad q = Quad(0, 0, 10, 10, kRed);
    g.core->DrawQuad(&q);
    g.core->EndScene();
    g.Read(t);
    EXPECT_EQ(g.At(5, 5), kRed);
    EXPECT_EQ(g.At(500, 500), kGreen);
}

// The callback counts the resets: one for each switch that takes place. Its answer is false
// throughout, yet the mode still changes and later frames still draw.
TEST(GraphicsDevice, SwitchingToFullScreenAndBackChangesTheBackBuffer)
{
    GraphicsCore g({1024, 768});
    ASSERT_TRUE(g.ok);
    g_restores = 0;
    g_restoreAnswer = false;
    g.core->SetState(STATE_GFX_RESTORE_FUNC, reinterpret_cast<vornStateValue>(&restoreFunc));
    g.core->SetState(STATE_FULLSCREEN, 1);
    EXPECT_EQ(g.core->GetState(STATE_FULLSCREEN), 1);
    EXPECT_EQ(g_restores, 1);
    g.Frame(kWhite, [] {});
    EXPECT_EQ(g.width, 1280);
    // The desktop is 1280 x 1024, so the scale is 1.25 and the picture 960 rows high. That leaves
    // (1024 - 960) / 2 = 32 black rows at the top, and row 10 is one of them. In the 1024 x 768
    // window the same row belongs to the picture.
    EXPECT_EQ(g.At(640, 10), kBlack) << "a letterbox band of the desktop's back buffer";
    g.core->SetState(STATE_FULLSCREEN, 0);
    g.Frame(kWhite, [] {});
    EXPECT_EQ(g.width, 1024);
    EXPECT_EQ(g.At(512, 10), kWhite);
    EXPECT_EQ(g_restores, 2);

    // Inside a scene the state is left alone.
    ASSERT_TRUE(g.core->BeginScene(nullptr));
    g.core->SetState(STATE_FULLSCREEN, 1);
    g.core->EndScene();
    EXPECT_EQ(g.core->GetState(STATE_FULLSCREEN), 0);
    EXPECT_EQ(g_restores, 2);
}

// The sign of the limit picks the presentation interval, which can change only through a reset.
// Going to -1 and back to 30 crosses zero twice and so resets twice. The full-screen parameters
// are kept up to date although the core runs in a window.
TEST(GraphicsDevice, FrameLimitAcrossZeroResetsTheDeviceForTheNewInterval)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    g_restores = 0;
    g.core->SetState(STATE_GFX_RESTORE_FUNC, reinterpret_cast<vornStateValue>(&restoreFunc));
    g.core->SetState(STATE_FPS, 60); // same side of zero: no reset
    EXPECT_EQ(g_restores, 0);
    g.core->SetState(STATE_FPS, -1);
    EXPECT_EQ(g_restores, 1);
    EXPECT_EQ(g.core->fullscreenParams.presentationInterval, platform::GFX_PRESENT_INTERVAL_ONE);
    EXPECT_EQ(g.core->windowedParams.presentationInterval, platform::GFX_PRESENT_INTERVAL_DEFAULT);
    g.core->SetState(STATE_FPS, 30);
    EXPECT_EQ(g_restores, 2);
    EXPECT_EQ(g.core->fullscreenParams.presentationInterval, platform::GFX_PRESENT_INTERVAL_IMMEDIATE);
}

TEST(GraphicsRaw, VertexBuffersDrawWithTheTruncatedPrimitiveCount)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.core->CreateIndexBuffer(0, false), nullptr);
    EXPECT_EQ(g.core->CreateVertexBuffer(0, 10), nullptr) << "a format without a position";
    // Three floats of position, a 32-bit colour and two floats of texture coordinates: 12 + 4 + 8
    // bytes.
    EXPECT_EQ(vornDevice::VertexSize(VERTEX_BATCH), 24);

    // Seven vertices as a triangle list: two triangles, the seventh unused.
    vornVertexBuffer vb = g.core->CreateVertexBuffer(VERTEX_BATCH, 7);
    ASSERT_NE(vb, nullptr);
    auto* v = static_cast<vornVertex*>(g.core->LockVertexBuffer(vb));
    ASSERT_NE(v, nullptr);
    const float cols[3] = {100, 300, 500};
    for (int t = 0; t < 2; ++t)
    {
        // Right-angled triangles with the corner at the top left. The pixels read later lie 20
        // right and 20 down from it, well inside, as 20 + 20 is less than the side of 100.
        v[3 * t] = {cols[t], 100, 0.5f, kGreen, 0, 0};
        v[3 * t + 1] = {cols[t] + 100, 100, 0.5f, kGreen, 0, 0};
        v[3 * t + 2] = {cols[t], 200, 0.5f, kGreen, 0, 0};
    }
    v[6] = {cols[2], 100, 0.5f, kGreen, 0, 0};
    g.core->UnlockVertexBuffer(vb);

    uint64_t before = g.DrawCalls();
    g.Frame(kBlack, [&] {
        // Raw drawing goes between Suspend2D and Resume2D, so that the batcher sets up its own
        // state again afterwards. With nothing queued the pair costs no draw call, and the two raw
        // draws are the whole count.
        g.core->Suspend2D();
        g.core->DrawVertexBuffer(5, vb, VERTEX_BATCH, 0, 7);
        // The count is cut to the seven vertices there are, which again makes two triangles over
        // the same pixels.
        g.core->DrawVertexBuffer(5, vb, VERTEX_BATCH, 0, 1000); // never past the buffer
        g.core->Resume2D();
    });
    EXPECT_EQ(g.DrawCalls() - before, 2u);
    EXPECT_EQ(g.At(120, 120), kGreen);
    EXPECT_EQ(g.At(320, 120), kGreen);
    EXPECT_EQ(g.At(520, 120), kBlack);
    g.core->FreeVertexBuffer(vb);
}

TEST(GraphicsRaw, SetTextureBypassesTheBatchUntilResume2D)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornTexture red = FilledTexture(g.core, 2, 2, [](int, int) { return kRed; });
    vornTexture blue = FilledTexture(g.core, 2, 2, [](int, int) { return kBlue; });
    g.Frame(kBlack, [&] {
        vornQuad a = Quad(0, 0, 10, 10, kWhite, red);
        g.core->DrawQuad(&a);
        // The raw binding takes effect at once, but the first quad stays red: it was drawn before
        // the binding changed.
        g.core->SetTexture(blue);
        // This quad asks for red, which the batcher still believes is bound. It sees no texture
        // change, binds nothing, and the quad is drawn with blue.
        vornQuad b = Quad(20, 0, 30, 10, kWhite, red);
        g.core->DrawQuad(&b);
        g.core->Suspend2D();
        // Suspending does not nest: two calls are undone by a single Resume2D, after which the
        // batcher binds its textures afresh.
        g.core->Suspend2D();
        g.core->Resume2D();
        vornQuad c = Quad(40, 0, 50, 10, kWhite, red);
        g.core->DrawQuad(&c);
    });
    EXPECT_EQ(g.At(5, 5), kRed);
    EXPECT_EQ(g.At(25, 5), kBlue) << "the batch did not know of the raw binding";
    EXPECT_EQ(g.At(45, 5), kRed);
    g.core->FreeTexture(red);
    g.core->FreeTexture(blue);
}

TEST(GraphicsRaw, TheWorldTransformActsWhenTheBatchIsDrawn)
{
    // The fish: identity view (flushing), world set through the device,
    // triangles into the batch, identity view again (flushing them with the
    // world), world back to identity.
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornDevice* device = g.core->GetDevice();
    ASSERT_NE(device, nullptr);
    platform::GfxMatrix move = platform::GfxMatrix::Translation(300, 200, 0);
    const platform::GfxMatrix identity = platform::GfxMatrix::Identity();
    g.Frame(kBlack, [&] {
        vornQuad before = Quad(0, 0, 10, 10, kRed);
        g.core->DrawQuad(&before);
        // Flushes the red quad while the world is still identity. Without this it would wait in
        // the batch and move along with the triangle.
        g.core->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
        device->SetTransform(DEVICE_WORLD, move.Data());
        g.core->SetZEnable(true);
        int max = 0;
        vornVertex* v = g.core->BeginBatch(PRIM_TRIANGLES, nullptr, BLEND_ALPHABLEND | BLEND_ZWRITE, &max);
        ASSERT_NE(v, nullptr);
        // Batch vertices are stored as given and meet the world transform only when drawn. The
        // corner (0, 0) then lands on (300, 200), and the pixel (305, 205) falls inside the
        // triangle.
        v[0] = {0, 0, 0.5f, kGreen, 0, 0};
        v[1] = {20, 0, 0.5f, kGreen, 0, 0};
        v[2] = {0, 20, 0.5f, kGreen, 0, 0};
        g.core->EndBatch(1);
        // Must come before the world goes back to identity. In the other order the triangle would
        // be drawn unmoved, over the red square at (5, 2).
        g.core->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
        device->SetTransform(DEVICE_WORLD, identity.Data());
        g.core->SetZEnable(false);
    });
    EXPECT_EQ(g.At(5, 5), kRed);
    EXPECT_EQ(g.At(305, 205), kGreen);
    EXPECT_EQ(g.At(5, 2), kRed) << "the world transform reached only what followed it";
    float back[16];
    device->GetTransform(DEVICE_WORLD, back);
    EXPECT_EQ(platform::GfxMatrix::FromArray(back), identity);
}

// The raw code leaves halved projection and world transforms behind, and Resume2D has to replace
// both. The full virtual screen must again reach from column 0, row 32 to column 1279, row 991.
// With the world still halved, the quad would stop far short of the second corner.
TEST(GraphicsRaw, ResumeBringsBackTheVirtualScreenAfterRawTransforms)
{
    GraphicsCore g({1280, 1024});
    ASSERT_TRUE(g.ok);
    g.Frame(kBlack, [&] {
        g.core->Suspend2D();
        const platform::GfxMatrix half = platform::GfxMatrix::Scaling(0.5f, 0.5f, 1);
        g.core->GetDevice()->SetTransform(DEVICE_PROJECTION, half.Data());
        g.core->GetDevice()->SetTransform(DEVICE_WORLD, half.Data());
        g.core->Resume2D();
        vornQuad q = Quad(0, 0, 1024, 768, kWhite);
        g.core->DrawQuad(&q);
    });
    EXPECT_EQ(g.At(0, 32), kWhite);
    EXPECT_EQ(g.At(1279, 991), kWhite);
}
