// The 2D batcher: blend modes with exact colours, when a batch goes to the
// device (kind, texture and blend changes, full batches), direct batch
// memory, and depth testing and writing as the blend bits drive them.
#include "GraphicsHarness.h"

using namespace graphics_test;

// The texture and the quad each have one flat colour, so filtering and position cannot shift the
// result: each channel checked comes from the blend arithmetic alone. The pixel at (50, 50) lies
// outside the quad and must still hold the background.
TEST(GraphicsBlend, ModesGiveExactColours)
{
    struct Case
    {
        const char* name;
        int blend;
        uint32_t background, texel, vertex, expected;
    };
    // Channels multiply as fractions of 255. Additive: red is 0x10 + 0x80 = 0x90, while blue is
    // 200 + 128 = 328 and stops at 255. Colour add: 0x40 + 0x10, 0x20 and 0x30 give 0x50, 0x60 and
    // 0x70. Colour mul: green is 128 x 128 / 255, about 64 or 0x40, and blue times zero is zero.
    const Case cases[] = {
        // Destination x (1 - source alpha): 255 x 128/255 over 255 x 127/255.
        {"alpha blend", BLEND_ALPHABLEND, 0xFF0000FF, 0xFFFFFFFF, 0x80FF0000, 0xFF80007F},
        // Additive: destination + source x alpha, saturating.
        {"additive", BLEND_ALPHAADD, 0xFF1000C8, 0xFFFFFFFF, 0x80FF0000 | 0x0000FF, 0xFF9000FF},
        // Colour add: texture + vertex colour, alpha still their product.
        {"colour add", BLEND_COLORADD | BLEND_ALPHABLEND, 0xFF000000, 0xFF404040, 0xFF102030, 0xFF506070},
        // Colour mul: texture x vertex colour.
        {"colour mul", BLEND_ALPHABLEND, 0xFF000000, 0xFF808080, 0xFFFF8000, 0xFF804000},
    };
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    for (const Case& c : cases)
    {
        vornTexture t = FilledTexture(g.core, 4, 4, [&](int, int) { return c.texel; });
        ASSERT_NE(t, nullptr);
        g.Frame(c.background, [&] {
            vornQuad q = Quad(100, 100, 200, 200, c.vertex, t, c.blend);
            g.core->DrawQuad(&q);
        });
        EXPECT_EQ(g.At(150, 150), c.expected) << c.name;
        EXPECT_EQ(g.At(50, 50), c.background) << c.name;
        g.core->FreeTexture(t);
    }
}

// The clear quad adds no colour in any case, so only its depth could betray it. It lies at z 0 and
// asks for depth writing: had it stored that depth, the green quad at 0.9 would fail the test and
// the pixel would stay black.
TEST(GraphicsBlend, PixelsWithoutAlphaAreDroppedAndWriteNoDepth)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    g.Frame(kBlack, [&] {
        vornQuad clear = Quad(0, 0, 100, 100, 0x00FFFFFF, nullptr, BLEND_ALPHAADD | BLEND_ZWRITE, 0.0f);
        vornQuad behind = Quad(0, 0, 100, 100, kGreen, nullptr, BLEND_ALPHABLEND, 0.9f);
        g.core->DrawQuad(&clear);
        g.core->DrawQuad(&behind);
    });
    EXPECT_EQ(g.At(50, 50), kGreen);
}

TEST(GraphicsDepth, WritesFollowTheBlendOnlyOnceAModeWithZWriteWasApplied)
{
    // The depth test (less or equal) is on for the screen with its depth
    // buffer; a red quad at z 0 comes before a green one at z 0.5.
    struct Case
    {
        const char* name;
        int firstBlend;  // of the red quad
        bool zwriteOnce; // a ZWRITE mode applied (and left) before
        bool depthTest;
        uint32_t expected;
    };
    // Where red leaves its depth of 0 behind, green at 0.5 fails the test and the overlap stays
    // red. In the third case the earlier ZWRITE quad makes the plain mode of the red quad a real
    // change, which turns writing off, so green passes. In the last case nothing is tested and the
    // later quad wins.
    const Case cases[] = {
        {"device default writes depth", BLEND_DEFAULT, false, true, kRed},
        {"ZWRITE writes depth", BLEND_DEFAULT | BLEND_ZWRITE, false, true, kRed},
        {"NOZWRITE after a ZWRITE mode does not", BLEND_DEFAULT, true, true, kGreen},
        {"no depth test", BLEND_DEFAULT | BLEND_ZWRITE, false, false, kGreen},
    };
    for (const Case& c : cases)
    {
        // A fresh core for each case: the first one depends on no ZWRITE mode having been applied
        // before, which a shared device could not promise.
        GraphicsCore g;
        ASSERT_TRUE(g.ok);
        g.Frame(kBlack, [&] {
            g.core->SetZEnable(c.depthTest);
            if (c.zwriteOnce)
            {
                // One pixel far from both sampled points, drawn just to have its blend mode
                // applied.
                vornQuad off = Quad(900, 700, 901, 701, kBlack, nullptr, BLEND_DEFAULT | BLEND_ZWRITE);
                g.core->DrawQuad(&off);
            }
            vornQuad front = Quad(0, 0, 100, 100, kRed, nullptr, c.firstBlend, 0.0f);
            vornQuad back = Quad(50, 50, 150, 150, kGreen, nullptr, BLEND_DEFAULT, 0.5f);
            g.core->DrawQuad(&front);
            g.core->DrawQuad(&back);
        });
        // (75, 75) lies where the two quads overlap. (125, 125) is under the green quad alone and
        // proves that it was drawn at all.
        EXPECT_EQ(g.At(75, 75), c.expected) << c.name;
        EXPECT_EQ(g.At(125, 125), kGreen) << c.name;
    }
}

TEST(GraphicsBatch, FlushesOnlyWhenKindTextureOrBlendChangeOrTheBatchIsFull)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornTexture a = FilledTexture(g.core, 2, 2, [](int, int) { return kWhite; });
    vornTexture b = FilledTexture(g.core, 2, 2, [](int, int) { return kWhite; });
    struct Case
    {
        const char* name;
        int quads;
        bool alternateTextures, alternateBlends;
        uint64_t drawCalls;
    };
    // With alternation each quad differs from the one before it, so ten quads cause nine flushes
    // between them and a last one when the scene ends: ten draw calls. Without it only the
    // capacity matters, and 2501 quads split into 2500 and 1.
    const Case cases[] = {
        {"one batch holds 2500 quads", 2500, false, false, 1},
        {"the 2501st starts another", 2501, false, false, 2},
        {"a texture change flushes", 10, true, false, 10},
        {"a blend change flushes", 10, false, true, 10},
    };
    for (const Case& c : cases)
    {
        // The counter runs on for the life of the device, so each case compares against its own
        // starting value.
        uint64_t before = g.DrawCalls();
        g.Frame(kBlack, [&] {
            for (int i = 0; i < c.quads; ++i)
            {
                // Both textures are white and differ only as handles: it is the handle that forces
                // the flush, not the contents.
                vornTexture t = (c.alternateTextures && i % 2) ? b : a;
                int blend = (c.alternateBlends && i % 2) ? BLEND_ALPHAADD : BLEND_ALPHABLEND;
                vornQuad q = Quad(float(i % 100), 0, float(i % 100 + 1), 1, kWhite, t, blend);
                g.core->DrawQuad(&q);
            }
        });
        EXPECT_EQ(g.DrawCalls() - before, c.drawCalls) << c.name;
    }
    g.core->FreeTexture(a);
    g.core->FreeTexture(b);
}

// The kind changes twice, so quad, line and quad take a draw call each. A line still using the red
// texture would come out black, since green times red leaves nothing in any channel. The second
// quad must get the texture back, or it would be white.
TEST(GraphicsBatch, ALineBetweenTexturedQuadsIsDrawnWithoutTheTexture)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornTexture red = FilledTexture(g.core, 2, 2, [](int, int) { return kRed; });
    uint64_t before = g.DrawCalls();
    g.Frame(kBlack, [&] {
        vornQuad q1 = Quad(0, 0, 10, 10, kWhite, red);
        vornQuad q2 = Quad(20, 0, 30, 10, kWhite, red);
        g.core->DrawQuad(&q1);
        // Height 100.5 is the centre of pixel row 100, the row read below.
        g.core->DrawLine(0, 100.5f, 500, 100.5f, kGreen, 0.5f);
        g.core->DrawQuad(&q2);
    });
    EXPECT_EQ(g.DrawCalls() - before, 3u);
    EXPECT_EQ(g.At(250, 100), kGreen);
    EXPECT_EQ(g.At(25, 5), kRed);
    g.core->FreeTexture(red);
}

TEST(GraphicsBatch, BatchMemoryIsHandedOutPerKindAndCountsAreBounded)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    ASSERT_TRUE(g.core->BeginScene(nullptr));
    // The limits fit a store of 10000 vertices: 10000 / 2 lines, 10000 / 3 triangles rounded down
    // to 3333, and 10000 / 4 quads.
    const std::pair<int, int> limits[] = {{PRIM_LINES, 5000}, {PRIM_TRIANGLES, 3333}, {PRIM_QUADS, 2500}};
    for (auto [primitive, expected] : limits)
    {
        int max = -1;
        EXPECT_NE(g.core->BeginBatch(primitive, nullptr, BLEND_DEFAULT, &max), nullptr);
        EXPECT_EQ(max, expected) << primitive;
        g.core->EndBatch(0);
    }
    // An unknown kind gets a null pointer and leaves the count variable untouched, so callers must
    // test the pointer before they use the count.
    for (int primitive : {0, 1, 5, -4})
    {
        int max = -1;
        EXPECT_EQ(g.core->BeginBatch(primitive, nullptr, BLEND_DEFAULT, &max), nullptr) << primitive;
        EXPECT_EQ(max, -1);
    }

    // One quad written, far more claimed: only what the batch holds is drawn.
    int max = 0;
    vornVertex* v = g.core->BeginBatch(PRIM_QUADS, nullptr, BLEND_DEFAULT, &max);
    ASSERT_NE(v, nullptr);
    vornQuad q = Quad(0, 0, 64, 64, kGreen);
    std::copy(q.v, q.v + 4, v);
    g.core->EndBatch(1000000);
    // The count is kept in primitives, not vertices: the claim of 1000000 is cut to the 2500 quads
    // reported through max.
    EXPECT_EQ(g.core->batchCount, max);
    g.core->EndScene();
    g.Read();
    EXPECT_EQ(g.At(32, 32), kGreen);

    // Outside a scene there is no batch memory.
    max = -1;
    EXPECT_EQ(g.core->BeginBatch(PRIM_QUADS, nullptr, BLEND_DEFAULT, &max), nullptr);
    EXPECT_EQ(max, -1);
    // With no memory handed out, EndBatch must not add its count, or a later flush would draw
    // primitives nobody wrote.
    g.core->EndBatch(5);
    EXPECT_EQ(g.core->batchCount, 0);
}

// DrawQuad only queues, so the red texture is freed while its quad may still be waiting. The blue
// texture is made straight after: if the waiting quad were drawn with a dead or reused texture,
// the first square would not be red.
TEST(GraphicsBatch, AFreedTextureStillDrawsWhatWaitsInTheBatch)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornTexture red = FilledTexture(g.core, 2, 2, [](int, int) { return kRed; });
    g.Frame(kBlack, [&] {
        vornQuad q = Quad(0, 0, 50, 50, kWhite, red);
        g.core->DrawQuad(&q);
        g.core->FreeTexture(red);
        vornTexture blue = FilledTexture(g.core, 2, 2, [](int, int) { return kBlue; });
        vornQuad r = Quad(100, 0, 150, 50, kWhite, blue);
        g.core->DrawQuad(&r);
        g.core->FreeTexture(blue);
    });
    EXPECT_EQ(g.At(25, 25), kRed);
    EXPECT_EQ(g.At(125, 25), kBlue);
}
