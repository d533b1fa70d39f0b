// The distortion mesh: grid places and texture coordinates from the texture
// rectangle, the three ways to displace a node, setters outside the grid,
// and a displaced node bending the picture drawn through the real device.
#include "CoreHarness.h"
#include "vornDistortionMesh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr uint32 BACKGROUND = 0xFF000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00;

struct Place
{
    float x, y, u, v;
};

void expectNode(const vornDistortionMesh& m, int col, int row, Place want)
{
    const vornVertex* n = m.GetNode(col, row);
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->x, want.x) << col << "," << row;
    EXPECT_FLOAT_EQ(n->y, want.y) << col << "," << row;
    EXPECT_FLOAT_EQ(n->tx, want.u) << col << "," << row;
    EXPECT_FLOAT_EQ(n->ty, want.v) << col << "," << row;
}

class DistortionMesh : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(window.ok); }
    void TearDown() override
    {
        for (vornTexture t : textures)
            window.core->FreeTexture(t);
    }
    // w x h texels, the left half red and the right half green.
    vornTexture Halves(int w, int h)
    {
        vornTexture t = window.core->CreateTexture(w, h);
        if (uint32* p = window.core->LockTexture(t, false, 0, 0, 0, 0))
        {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    p[y * w + x] = x < w / 2 ? RED : GREEN;
            window.core->UnlockTexture(t);
        }
        textures.push_back(t);
        return t;
    }
    void Draw(vornDistortionMesh& mesh, float x, float y)
    {
        ASSERT_TRUE(window.core->BeginScene(nullptr));
        window.core->Clear(BACKGROUND);
        mesh.Render(x, y);
        window.core->EndScene();
        int w = 0, h = 0;
        ASSERT_TRUE(window.core->ReadBackPixels(nullptr, pixels, w, h));
        ASSERT_EQ(w, 1024);
    }
    uint32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * 1024 + x]; }

    testing_support::CoreWindow window;
    std::vector<vornTexture> textures;
    std::vector<uint32_t> pixels;
};

::testing::AssertionResult Near(uint32 got, uint32 want)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(DistortionMesh, TheTextureRectPutsGridPlacesAndTextureCoordinates)
{
    vornDistortionMesh fresh(3, 2);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
        {
            expectNode(fresh, col, row, {0, 0, 0, 0});
            EXPECT_EQ(fresh.GetNode(col, row)->z, 0.5f);
            EXPECT_EQ(fresh.GetNode(col, row)->col, 0xFFFFFFFFu);
        }

    // One cell over a 64 x 32 rect of a 128 x 128 texture.
    vornDistortionMesh one(2, 2);
    one.SetTexture(Halves(128, 128));
    one.SetTextureRect(0, 0, 64, 32);
    expectNode(one, 0, 0, {0, 0, 0, 0});
    expectNode(one, 1, 0, {64, 0, 0.5f, 0});
    expectNode(one, 0, 1, {0, 32, 0, 0.25f});
    expectNode(one, 1, 1, {64, 32, 0.5f, 0.25f});

    // Without a texture the rect's own size stands for the texture's.
    vornDistortionMesh grid(3, 3);
    grid.SetTextureRect(10, 20, 40, 60);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            expectNode(grid, col, row, {20.0f * col, 30.0f * row, (10 + 20.0f * col) / 40, (20 + 30.0f * row) / 60});

    // A new rect sends displaced nodes home but keeps colours and depths.
    grid.SetDisplacement(2, 2, 5, 5, vornDistortionMesh::REF_TOPLEFT);
    grid.SetColor(2, 2, 0x80112233);
    grid.SetTextureRect(0, 0, 20, 20);
    expectNode(grid, 2, 2, {20, 20, 1, 1});
    EXPECT_EQ(grid.GetNode(2, 2)->col, 0x80112233u);
}

TEST_F(DistortionMesh, DisplacementsAreMeasuredFromTheirReference)
{
    vornDistortionMesh m(3, 5); // cells of 50 x 25 over 100 x 100
    m.SetTextureRect(0, 0, 100, 100);
    struct Case
    {
        int col, row;
        float dx, dy;
        int reference;
        float x, y;
    } cases[] = {
        {1, 1, 0, 0, vornDistortionMesh::REF_GRID, 50, 25},
        {1, 1, 3, -4, vornDistortionMesh::REF_GRID, 53, 21},
        {1, 1, 0, 0, vornDistortionMesh::REF_CENTER, 50, 50},
        {2, 4, -10, 10, vornDistortionMesh::REF_CENTER, 40, 60},
        {2, 4, 7, 8, vornDistortionMesh::REF_TOPLEFT, 7, 8},
        {0, 3, 7, 8, 9, 7, 8}, // any other reference is the top-left corner
    };
    for (const Case& c : cases)
    {
        float u = m.GetNode(c.col, c.row)->tx, v = m.GetNode(c.col, c.row)->ty;
        m.SetDisplacement(c.col, c.row, c.dx, c.dy, c.reference);
        expectNode(m, c.col, c.row, {c.x, c.y, u, v});
    }

    // Nodes outside the grid are ignored by every setter.
    std::vector<vornVertex> before;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            before.push_back(*m.GetNode(col, row));
    for (auto [col, row] : {std::pair{3, 0}, std::pair{0, 5}, std::pair{-1, 0}, std::pair{0, -1}})
    {
        m.SetColor(col, row, 0xFF000000);
        m.SetDisplacement(col, row, 99, 99, vornDistortionMesh::REF_GRID);
        EXPECT_EQ(m.GetNode(col, row), nullptr);
    }
    for (int row = 0, i = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col, ++i)
        {
            EXPECT_EQ(m.GetNode(col, row)->x, before[i].x);
            EXPECT_EQ(m.GetNode(col, row)->col, before[i].col);
        }

    // Clear sends every node home with one colour and depth.
    m.Clear(0xFF00FF00, 0.25f);
    expectNode(m, 2, 4, {100, 100, 1, 1});
    expectNode(m, 1, 1, {50, 25, 0.5f, 0.25f});
    EXPECT_EQ(m.GetNode(0, 3)->col, 0xFF00FF00u);
    EXPECT_EQ(m.GetNode(0, 3)->z, 0.25f);
}

TEST_F(DistortionMesh, ADisplacedNodeBendsThePicture)
{
    // A 200 x 200 picture at (100, 100), red on the left and green on the
    // right: the colours meet under the middle column of nodes, at x = 200.
    vornDistortionMesh m(3, 3);
    m.SetTexture(Halves(200, 200));
    m.SetTextureRect(0, 0, 200, 200);
    Draw(m, 100, 100);
    EXPECT_TRUE(Near(At(170, 200), RED));
    EXPECT_TRUE(Near(At(230, 200), GREEN));
    EXPECT_TRUE(Near(At(230, 102), GREEN));
    EXPECT_EQ(At(99, 200), BACKGROUND);
    EXPECT_EQ(At(300, 200), BACKGROUND);

    // The centre node 60 pixels to the right drags the meeting line along
    // at its row; the top and bottom rows stay where they were.
    m.SetDisplacement(1, 1, 60, 0, vornDistortionMesh::REF_GRID);
    Draw(m, 100, 100);
    EXPECT_TRUE(Near(At(170, 200), RED));
    EXPECT_TRUE(Near(At(230, 200), RED));
    EXPECT_TRUE(Near(At(280, 200), GREEN));
    EXPECT_TRUE(Near(At(230, 102), GREEN));
    EXPECT_TRUE(Near(At(170, 102), RED));

    // Moved off the picture's edge, the corner node takes its cell along.
    m.SetDisplacement(2, 2, 300, 300, vornDistortionMesh::REF_TOPLEFT);
    Draw(m, 100, 100);
    EXPECT_NE(At(390, 390), BACKGROUND);
}
