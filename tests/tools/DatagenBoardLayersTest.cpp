// The match-3 board's own layers as the game meets them: the frame counts
// the board draws with, ledge tiles that join without a seam, gold that
// hides the floor, covers that hide their piece, and a board laid out with
// every layer over a scene backdrop, written as pictures to look at (into
// $TIDEWANDER_SHOTS when it is set).
#include "Art.h"
#include "GameDataRig.h"
#include "PieceType.h"
#include "RES_Items.h"
#include "ScreenShots.h"
#include "cGameObj.h"
#include "cGO_ObjAni.h"
#include "cGameObjMgr.h"
#include "vornAnimation.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Every joint and shadow check compares pixels against a frame cleared to this blue: 42 red, 92
// green, 122 blue. Ledge colours that come close to it would weaken those checks.
constexpr uint32_t kWater = 0xFF2A5C7A;

// The largest difference in any one of blue, green and red, with alpha left out. Two colours that
// differ by 3 in red and 10 in blue are 10 apart, not 13. The channels become int before the
// subtraction, because an unsigned difference would wrap when the second is larger.
int channelDistance(uint32_t a, uint32_t b)
{
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return d;
}

class BoardLayers : public ::testing::Test
{
protected:
    // Google Test builds a fresh fixture for each test, so each one starts with its own rig.
    testing_support::GameDataRig rig;
    // A fatal failure here keeps the test body from running, so the tests use the rig without
    // checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
    }
    // ASSERT macros need a void function, so a missing animation is only recorded here and null is
    // still returned. Callers must assert on the pointer before they use it.
    vornAnimation* layer(const char* name)
    {
        vornAnimation* a = rig.manager->GetAnimation(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Frame `frame` of the animation with its hot spot at (x, y).
    static void draw(vornAnimation* a, int frame, float x, float y)
    {
        // One animation object serves many draws, so the frame and colour left by the one before
        // are replaced each time.
        a->SetFrame(frame);
        a->SetColor(0xFFFFFFFF);
        a->Render(x, y);
    }
    // Reads back the frame drawn last, row by row from the top, so it has to run before the next
    // rig.Frame call replaces that picture.
    void save(const char* name, int x, int y, int w, int h)
    {
        std::vector<uint32_t> part;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                part.push_back(rig.At(x + i, y + j));
        saveShotIfAsked(name, part, w, h);
    }
};
} // namespace

TEST_F(BoardLayers, EachLayerHasTheFramesTheBoardDrawsWithCellSized)
{
    const struct
    {
        const char* name;
        // A minimum: an animation with more frames passes. The board draws aniGmap up to frame 46,
        // so it needs 47.
        int frames;
        bool loops;
    } kLayers[] = {{"aniGmap", 47, false}, {"aniGold", 2, false},   {"aniKamni", 5, false}, {"aniChain", 3, false},
                   {"aniBlesk1", 2, false}, {"aniSelect", 2, true}, {"aniArrow", 2, true}};
    for (const auto& l : kLayers)
    {
        vornAnimation* a = layer(l.name);
        ASSERT_NE(a, nullptr);
        EXPECT_GE(a->frameCount, l.frames) << l.name;
        EXPECT_EQ(a->srcW, 64) << l.name;
        EXPECT_EQ(a->srcH, 64) << l.name;
        EXPECT_EQ(a->hotX, 32) << l.name;
        EXPECT_EQ(a->hotY, 32) << l.name;
        EXPECT_EQ((a->mode & LOOP) != 0, l.loops) << l.name;
    }
}

TEST_F(BoardLayers, LedgesJoinWithoutASeamAndGoldAndCoversHideWhatIsUnder)
{
    vornAnimation* tiles = layer("aniGmap");
    vornAnimation* gold = layer("aniGold");
    vornAnimation* stones = layer("aniKamni");
    ASSERT_TRUE(tiles && gold && stones);
    cGameObjMgr pieces;
    cGameObj* star = pieces.CreatePiece(PIECE_STAR);
    // A row of ledges over floor (tile 4: floor below), a column of ledges
    // beside floor (tile 2: floor to the right), and a floor cell with a
    // piece under each of gold, ice and every stone stage.
    ASSERT_TRUE(rig.Frame(kWater,
                          [&]
                          {
                              // Tiles are numbered from 1 and frames from 0, hence 4 - 1. The
                              // centres 132, 196 and 260 with 64-pixel cells put the shared edges
                              // at x 164 and 228, the joints tested below.
                              for (int c = 0; c < 3; ++c)
                                  draw(tiles, 4 - 1, 132.0f + 64 * c, 100.0f);
                              // The same the other way: centres at y 232, 296 and 360 meet at y
                              // 264 and 328.
                              for (int r = 0; r < 3; ++r)
                                  draw(tiles, 2 - 1, 100.0f, 232.0f + 64 * r);
                              draw(gold, 0, 400.0f, 100.0f);
                              draw(gold, 1, 480.0f, 100.0f);
                              draw(tiles, 46, 560.0f, 100.0f);
                              for (int s = 0; s < 5; ++s)
                              {
                                  // Floor, star, stone: the order matters, since the cover must be
                                  // painted last to hide the piece. The one star is moved along
                                  // and drawn again for each stage.
                                  draw(tiles, 46, 400.0f + 80 * s, 260.0f);
                                  star->SetPosition(400.0f + 80 * s, 260.0f);
                                  star->Draw(0, 0);
                                  draw(stones, s, 400.0f + 80 * s, 260.0f);
                              }
                          }));
    // Across each joint the ledge runs on: neighbouring pixels on both sides
    // of the cell edge look alike, all along the ledge's depth.
    for (int joint : {164, 228})
        for (int y = 118; y < 132; ++y)
            EXPECT_LT(channelDistance(rig.At(joint - 1, y), rig.At(joint, y)), 40) << "row ledge joint x " << joint
                                                                                   << " y " << y;
    // The cells are centred on x 100 and so end at x 131; x 118 to 131 is the strip of the ledge
    // nearest its floor side.
    for (int joint : {264, 328})
        for (int x = 118; x < 132; ++x)
            EXPECT_LT(channelDistance(rig.At(x, joint - 1), rig.At(x, joint)), 40) << "column ledge joint y " << joint
                                                                                   << " x " << x;
    // The ledge is solid next to the floor and clear beyond its shadow.
    EXPECT_EQ(rig.At(160, 128) >> 24 & 0xFF, 0xFF);
    // The first ledge cell starts at y 68, so y 72 lies near its top, away from the floor below
    // it. A small distance is allowed for faint shading.
    EXPECT_LT(channelDistance(rig.At(160, 72), kWater), 8) << "the far half of a ledge cell shows the water";
    // Gold reads as gold: its corners are warm where the floor is blue.
    const uint32_t goldCorner = rig.At(400 - 20, 100 - 20), floorCorner = rig.At(560 - 20, 100 - 20);
    // Both samples lie 20 pixels up and left of a cell's centre, still inside the 64-pixel cell.
    // Red has to lead blue by more than 60, so a merely neutral grey fails.
    EXPECT_GT(static_cast<int>(goldCorner >> 16 & 0xFF), static_cast<int>(goldCorner & 0xFF) + 60);
    EXPECT_GT(static_cast<int>(floorCorner & 0xFF), static_cast<int>(floorCorner >> 16 & 0xFF));
    // A stone over a piece shows none of the star's orange at its middle.
    for (int s = 0; s < 5; ++s)
    {
        const uint32_t p = rig.At(400 + 80 * s, 260);
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF;
        // Only strong red together with weak green counts as the star. A pale stone with 210 in
        // both channels passes.
        EXPECT_FALSE(r > 200 && g < 150) << "stone stage " << s + 1 << " lets the piece show";
    }
    save("board_layer_joints", 60, 60, 700, 260);
}

// The assertions cover only that the layers exist and the frames draw; how the result looks is
// judged from the three pictures it saves.
TEST_F(BoardLayers, ABoardLaidOutWithEveryLayer)
{
    vornAnimation* tiles = layer("aniGmap");
    vornAnimation* gold = layer("aniGold");
    vornAnimation* stones = layer("aniKamni");
    vornAnimation* locks = layer("aniChain");
    vornAnimation* shine = layer("aniBlesk1");
    vornAnimation* select = layer("aniSelect");
    vornAnimation* arrow = layer("aniArrow");
    ASSERT_TRUE(tiles && gold && stones && locks && shine && select && arrow);
    vornTexture backdrop = rig.manager->GetTexture("bg_reef");
    // Stays empty when the texture is missing, and the board is then drawn over plain black.
    std::unique_ptr<vornSprite> back;
    if (backdrop)
        back = std::make_unique<vornSprite>(backdrop, 0.0f, 0.0f, 1024.0f, 768.0f);

    // 12 x 9 cells: floor in an L with a notch, ledges round it, props in
    // the rest.
    constexpr int W = 12, H = 9;
    const char* const kFloor[H] = {"............", ".#########..", ".#########..", ".####.####..", ".#########..",
                                   ".######.....", ".######.....", ".######.....", "............"};
    // The bounds are tested before the map is indexed, so cells on the border can ask about
    // neighbours outside it and get "no floor".
    auto floorAt = [&](int c, int r) { return c >= 0 && r >= 0 && c < W && r < H && kFloor[r][c] == '#'; };
    int tile[H][W] = {};
    // Cells that touch no floor, even diagonally, take the next prop number in reading order. Once
    // the numbers reach kBoardTileFloor the remaining cells get 0, which draws nothing.
    int prop = kBoardTileFirstProp;
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
        {
            if (floorAt(c, r))
            {
                tile[r][c] = kBoardTileFloor;
                continue;
            }
            // The sum of the sides with floor is itself the tile number: 1 above, 2 right, 4
            // below, 8 left. Column 0 of row 1 has floor only to its right and gets 2; the notch
            // at column 5 of row 3 is surrounded and gets 15.
            const int sides = (floorAt(c, r - 1) ? 1 : 0) | (floorAt(c + 1, r) ? 2 : 0) | (floorAt(c, r + 1) ? 4 : 0) |
                              (floorAt(c - 1, r) ? 8 : 0);
            // Corners are tried only when no side touches floor, and the first match wins. Cell
            // (0, 0) has floor only diagonally at (1, 1), so it takes the first corner tile.
            if (sides)
                tile[r][c] = sides;
            else if (floorAt(c + 1, r + 1))
                tile[r][c] = kBoardTileFirstCorner;
            else if (floorAt(c - 1, r + 1))
                tile[r][c] = kBoardTileFirstCorner + 1;
            else if (floorAt(c - 1, r - 1))
                tile[r][c] = kBoardTileFirstCorner + 2;
            else if (floorAt(c + 1, r - 1))
                tile[r][c] = kBoardTileFirstCorner + 3;
            else
                tile[r][c] = prop++ < kBoardTileFloor ? prop - 1 : 0;
        }

    cGameObjMgr pieces;
    // Picked by (r * 7 + c * 3) % 6, so the layout is the same on every run. Row 1 alternates
    // between entries 4 and 1, and each row down moves on by one.
    const int kinds[] = {PIECE_MEDUZA, PIECE_MONET, PIECE_RAKUSKA, PIECE_STAR, PIECE_URCHIN_BLUE, PIECE_USTRICA};
    // Gold, stones and locks by row, then column. 0 means none, and any other value is the frame
    // plus one: g[2][3] = 2 draws gold frame 1.
    int g[H][W] = {}, s[H][W] = {}, l[H][W] = {};
    g[1][2] = g[1][3] = g[2][2] = 1;
    g[2][3] = g[3][2] = 2;
    s[2][6] = 1;
    s[2][7] = 2;
    s[4][3] = 3;
    s[4][4] = 4;
    s[4][5] = 5;
    l[1][6] = 1;
    l[1][7] = 2;
    l[1][8] = 3;
    l[3][2] = 1;
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
            if (tile[r][c] == kBoardTileFloor)
                pieces.CreatePiece(kinds[(r * 7 + c * 3) % 6])->SetPosition(32.0f + 64 * c, 32.0f + 64 * r);
    // These three are rendered directly rather than through draw(), so their frames are set once
    // beforehand.
    shine->SetFrame(6);
    select->SetFrame(2);
    arrow->SetFrame(1);
    ASSERT_TRUE(rig.Frame(0xFF000000,
                          [&]
                          {
                              if (back)
                                  back->RenderStretched(0, 0, 1024, 768);
                              int n = 0;
                              for (int r = 0; r < H; ++r)
                                  for (int c = 0; c < W; ++c)
                                  {
                                      const float x = 32.0f + 64 * c, y = 32.0f + 64 * r;
                                      if (tile[r][c] && tile[r][c] != kBoardTileFloor)
                                          draw(tiles, tile[r][c] - 1, x, y);
                                      // Gold takes the place of the floor tile instead of lying
                                      // over it.
                                      if (tile[r][c] == kBoardTileFloor && !g[r][c])
                                          draw(tiles, 46, x, y);
                                      if (g[r][c])
                                      {
                                          draw(gold, g[r][c] - 1, x, y);
                                          shine->SetColor(0xFFFFFFFF);
                                          shine->Render(x, y);
                                      }
                                      if (s[r][c])
                                          draw(stones, s[r][c] - 1, x, y);
                                  }
                              for (int i = 0; i < pieces.GetCount(); ++i)
                              {
                                  cGameObj* p = pieces.GetPiece(i);
                                  // Turns the cell centre back into its indices by whole division:
                                  // x 160 gives 160 / 64 = 2.
                                  const int c = static_cast<int>(p->GetPosition().x) / 64, r = static_cast<int>(p->GetPosition().y) / 64;
                                  // The stones are already painted by now, so a piece drawn here
                                  // would land on top of its cover.
                                  if (!s[r][c])
                                      p->Draw(0, 0);
                                  ++n;
                              }
                              // Locks need their own pass after the pieces, because they must lie
                              // over them.
                              for (int r = 0; r < H; ++r)
                                  for (int c = 0; c < W; ++c)
                                      if (l[r][c])
                                          draw(locks, l[r][c] - 1, 32.0f + 64 * c, 32.0f + 64 * r);
                              // A chain of three with its arrows: right, right, down.
                              const int chain[3][3] = {{4, 6, 0}, {5, 6, 0}, {6, 6, 1}};
                              // Each entry is column, row and whether the arrow turns down.
                              for (const auto& k : chain)
                              {
                                  const float x = 32.0f + 64 * k[0], y = 32.0f + 64 * k[1];
                                  // Alpha 0x6F is 111 of 255, about 44 per cent, so the piece
                                  // stays visible through the marker.
                                  select->SetColor(0x6FFFFFFF);
                                  select->Render(x, y);
                                  arrow->SetColor(0xFFFFFFFF);
                                  // The arrow points right as drawn; with y growing downwards, a
                                  // quarter turn points it down.
                                  arrow->RenderTransformed(x, y, k[2] ? 1.5707964f : 0.0f, 1.0f, 1.0f);
                              }
                          }));
    save("board_layout", 0, 0, 64 * W, 64 * H);

    // Every tile on its own, eight to a row, over plain water.
    ASSERT_TRUE(rig.Frame(kWater,
                          [&]
                          {
                              // Cells are 72 apart, leaving 8 pixels between tiles. Tile 9 starts
                              // the second row at (40, 112).
                              for (int t = 1; t <= kBoardTileFloor; ++t)
                                  draw(tiles, t - 1, 40.0f + 72 * ((t - 1) % 8), 40.0f + 72 * ((t - 1) / 8));
                          }));
    save("board_tiles", 0, 0, 8 * 72 + 8, 6 * 72 + 8);

    // The covers and the light twice their size, each over a piece on the
    // floor, to judge the drawing.
    cGameObj* under = pieces.GetPiece(0);
    ASSERT_TRUE(rig.Frame(kWater,
                          [&]
                          {
                              // Draws one sample in a grid seven wide: floor, then the piece if
                              // asked for, then the layer. Doubled cells are 128 pixels, and the
                              // step of 136 leaves a gap of 8.
                              auto big = [&](vornAnimation* a, int frame, int slot, bool piece)
                              {
                                  const float x = 72.0f + 136 * (slot % 7), y = 72.0f + 136 * (slot / 7);
                                  tiles->SetFrame(46);
                                  tiles->SetColor(0xFFFFFFFF);
                                  tiles->RenderTransformed(x, y, 0, 2, 2);
                                  if (piece)
                                      if (auto* animated = dynamic_cast<cGO_ObjAni*>(under))
                                          if (vornAnimation* own = animated->GetAnimation())
                                              own->RenderTransformed(x, y, 0, 2, 2);
                                  // Must follow the floor drawing: in the last loop the layer is
                                  // the tile animation itself, whose frame was just set to the
                                  // floor.
                                  a->SetFrame(frame);
                                  a->SetColor(0xFFFFFFFF);
                                  a->RenderTransformed(x, y, 0, 2, 2);
                              };
                              // Counts through all the loops below to 17 samples, which fill three
                              // rows of seven in part; the saved height allows for those three.
                              int slot = 0;
                              for (int f = 0; f < 2; ++f)
                                  big(gold, f, slot++, false);
                              for (int f = 0; f < 5; ++f)
                                  big(stones, f, slot++, false);
                              for (int f = 0; f < 3; ++f)
                                  big(locks, f, slot++, true);
                              big(shine, 6, slot++, false);
                              big(select, 2, slot++, true);
                              big(arrow, 1, slot++, true);
                              for (int t : {5, 12, 20, 33})
                                  big(tiles, t - 1, slot++, false);
                          }));
    save("board_layers_zoom", 0, 0, 7 * 136 + 8, 3 * 136 + 8);
}
