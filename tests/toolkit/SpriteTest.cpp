/*
 * Checks the numbers a sprite leaves in its quad: corner positions, texture coordinates, colours
 * and depths. The Render calls store the corners in the quad, so a test renders first and reads
 * the quad afterwards, with no picture to compare. The sprites have no texture, which makes their
 * texture coordinates equal to pixel positions and keeps the expected values easy to work out.
 * Corners run top left, top right, bottom right, bottom left throughout.
 */
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Corners
{
    float x[4], y[4];
};

// Takes a copy, because the next Render call overwrites the corners in the quad.
Corners corners(const vornSprite& s)
{
    Corners c;
    for (int i = 0; i < 4; ++i)
    {
        c.x[i] = s.quad.v[i].x;
        c.y[i] = s.quad.v[i].y;
    }
    return c;
}

void expectCorners(const vornSprite& s, const Corners& want, float tol = 1e-4f)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(s.quad.v[i].x, want.x[i], tol) << "corner " << i;
        EXPECT_NEAR(s.quad.v[i].y, want.y[i], tol) << "corner " << i;
    }
}

vornSprite untextured(float w, float h)
{
    return vornSprite(static_cast<vornTexture>(nullptr), 0, 0, w, h);
}
} // namespace

TEST(vornSprite, StartsWithTheDrawingDefaults)
{
    vornSprite s = untextured(32, 16);
    EXPECT_EQ(s.quad.blend, 2);
    EXPECT_EQ(s.quad.tex, nullptr);
    EXPECT_FALSE(s.ownsTexture);
    for (const vornVertex& v : s.quad.v)
    {
        EXPECT_EQ(v.col, 0xFFFFFFFFu);
        EXPECT_EQ(v.z, 0.5f);
    }
    // A missing texture counts as 1 x 1.
    EXPECT_EQ(s.texW, 1.0f);
    // Coordinates are the edges of the rectangle divided by the texture size: 32 / 1 and 16 / 1.
    EXPECT_EQ(s.quad.v[2].tx, 32.0f);
    EXPECT_EQ(s.quad.v[2].ty, 16.0f);

    vornSprite missing("no-such-file.png", 5, 6);
    EXPECT_EQ(missing.quad.tex, nullptr);
    // Without a width and height the sprite takes the size of its texture, here the 1 x 1 of a
    // missing one.
    EXPECT_EQ(missing.srcW, 1.0f);
    EXPECT_EQ(missing.srcH, 1.0f);
    EXPECT_EQ(missing.srcX, 5.0f);
}

TEST(vornSprite, RenderPlacesTheHotSpotAtThePosition)
{
    vornSprite s = untextured(32, 32);
    s.hotX = s.hotY = 16;
    s.Render(100, 100);
    // 100 - 16 = 84 and 84 + 32 = 116 on both axes.
    expectCorners(s, {{84, 116, 116, 84}, {84, 84, 116, 116}});
    Corners plain = corners(s);

    s.RenderTransformed(100, 100, 0, 1, 1);
    expectCorners(s, plain);

    // vScale 0 scales both axes by hScale.
    s.RenderTransformed(100, 100, 0, 2, 0);
    expectCorners(s, {{68, 132, 132, 68}, {68, 68, 132, 132}});

    s.RenderTransformed(10, 20, 0, 0.5f, 3);
    // Distances from the hot spot are scaled: x runs from 10 - 16 * 0.5 = 2 to 18, y from 20 - 16
    // * 3 = -28 to 68.
    expectCorners(s, {{2, 18, 18, 2}, {-28, -28, 68, 68}});

    // Takes two opposite corners, so the hot spot plays no part.
    s.RenderStretched(1, 2, 50, 60);
    expectCorners(s, {{1, 50, 50, 1}, {2, 2, 60, 60}});
}

TEST(vornSprite, RenderTransformedTurnsAboutTheHotSpot)
{
    vornSprite s = untextured(40, 20);
    s.hotX = 10;
    s.hotY = 5;
    // A quarter turn: (dx, dy) becomes (-dy, dx).
    s.RenderTransformed(200, 100, static_cast<float>(M_PI / 2), 1, 1);
    // The top left corner lies at (-10, -5) from the hot spot. Turned, that is (5, -10), which
    // puts it at (205, 90).
    expectCorners(s, {{205, 205, 185, 185}, {90, 130, 130, 90}});
}

TEST(vornSprite, FlipSwapsTextureCoordinatesOnce)
{
    vornSprite s(static_cast<vornTexture>(nullptr), 2, 4, 6, 8);
    // Captures the sprite by reference, so each call reads the current coordinates, while tl to bl
    // keep the unflipped ones.
    auto uv = [&](int i) { return std::make_pair(s.quad.v[i].tx, s.quad.v[i].ty); };
    const auto tl = uv(0), tr = uv(1), br = uv(2), bl = uv(3);

    s.SetFlip(true, false, false);
    // SetFlip states the wanted result and is no toggle: repeating it must not swap the
    // coordinates back.
    s.SetFlip(true, false, false);
    EXPECT_EQ(uv(0), tr);
    EXPECT_EQ(uv(1), tl);
    EXPECT_EQ(uv(2), bl);
    EXPECT_EQ(uv(3), br);

    s.SetFlip(true, true, false);
    EXPECT_EQ(uv(0), br);
    EXPECT_EQ(uv(2), tl);

    s.SetFlip(false, false, false);
    EXPECT_EQ(uv(0), tl);
    EXPECT_EQ(uv(1), tr);
    EXPECT_EQ(uv(2), br);
    EXPECT_EQ(uv(3), bl);

    // A new rectangle on a flipped sprite is shown flipped.
    s.SetFlip(true, false, false);
    s.SetTextureRect(10, 20, 30, 40, true);
    // The right edge, 10 + 30 = 40, shows at the left corner because of the flip.
    EXPECT_EQ(uv(0), std::make_pair(40.0f, 20.0f));
    EXPECT_EQ(uv(1), std::make_pair(10.0f, 20.0f));
    EXPECT_EQ(uv(2), std::make_pair(10.0f, 60.0f));
    EXPECT_TRUE(s.flipX);
    s.SetTextureRect(0, 0, 99, 99, false);
    // With false as the last argument the sprite keeps its size of 30 x 40, and the right edge
    // becomes 0 + 30 instead of 99.
    EXPECT_EQ(s.srcW, 30.0f);
    EXPECT_EQ(uv(0), std::make_pair(30.0f, 0.0f));
}

TEST(vornSprite, HotSpotMirrorsOnlyWhenFlipHotChangesUnderAFlip)
{
    struct Step
    {
        bool fx, fy, fh;
        float hotX, hotY;
    } steps[] = {
        {true, false, true, 10, 4}, // flags were off: the hot spot stays
        {true, false, true, 10, 4}, // flipHot unchanged: stays
        {true, true, false, 30, 4}, // flipHot turned off under flipX: mirrored in x
        {true, true, true, 10, 16}, // turned on under both flips
        {false, false, true, 10, 16},
    };
    vornSprite s = untextured(40, 20);
    s.hotX = 10;
    s.hotY = 4;
    for (const Step& st : steps)
    {
        // Mirroring goes by the flips in force before the call. In the third step only flipX was
        // on, so x becomes 40 - 10 = 30 and y stays 4, although flipY is turned on in the same
        // call. In the fourth both were on: 40 - 30 = 10 and 20 - 4 = 16.
        s.SetFlip(st.fx, st.fy, st.fh);
        EXPECT_EQ(s.hotX, st.hotX);
        EXPECT_EQ(s.hotY, st.hotY);
    }
}

TEST(vornSprite, ColorAndDepthPerVertex)
{
    vornSprite s = untextured(4, 4);
    s.SetColor(0x80FF0000, 2);
    s.SetZ(0.25f, 0);
    EXPECT_EQ(s.quad.v[2].col, 0x80FF0000u);
    EXPECT_EQ(s.quad.v[1].col, 0xFFFFFFFFu);
    EXPECT_EQ(s.quad.v[0].z, 0.25f);
    EXPECT_EQ(s.quad.v[3].z, 0.5f);
    s.SetColor(0x11223344, 7); // no such vertex: nothing changes
    s.SetZ(0.9f, -2);
    EXPECT_EQ(s.quad.v[3].col, 0xFFFFFFFFu);
    EXPECT_EQ(s.quad.v[3].z, 0.5f);
    // Without an index all four vertices are set.
    s.SetColor(0x11223344);
    s.SetZ(0.75f);
    for (const vornVertex& v : s.quad.v)
    {
        EXPECT_EQ(v.col, 0x11223344u);
        EXPECT_EQ(v.z, 0.75f);
    }
}

TEST(vornSprite, CopySharesTheTextureWithoutOwningIt)
{
    vornSprite s = untextured(7, 9);
    s.hotX = 3;
    s.SetFlip(false, true, false);
    s.SetColor(0x12345678);
    // The fields compared below were moved off their defaults first, so one that the copy forgets
    // shows up.
    vornSprite c(s);
    EXPECT_EQ(c.srcW, 7.0f);
    EXPECT_EQ(c.hotX, 3.0f);
    EXPECT_TRUE(c.flipY);
    EXPECT_EQ(c.quad.v[0].ty, s.quad.v[0].ty);
    EXPECT_EQ(c.quad.v[1].col, 0x12345678u);
    EXPECT_FALSE(c.ownsTexture);
}
