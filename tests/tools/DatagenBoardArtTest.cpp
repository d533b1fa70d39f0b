// The match-3 board's generated art as the game meets it: every piece kind
// made through the piece manager from the real resource script and drawn by
// its own Draw, the effects played by the effect manager, the shapes of the
// chainable kinds told apart without colour, and the sheet of them all
// written as a picture to look at (into $TIDEWANDER_SHOTS when it is set).
#include "AniBomb.h"
#include "AniLighting.h"
#include "AnimAni.h"
#include "AnimSchism.h"
#include "GameDataRig.h"
#include "ScreenShots.h"
#include "PieceType.h"
#include "RES_Items.h"
#include "SpriteSplash.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "cGO_ObjAni.h"
#include "cjAnimMgr.h"
#include "vornAnimation.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The kinds this data draws (the jellyfish, coin, key and chest are the
// scene's prize art), and the chainable ones among them.
const int kDrawnKinds[] = {PIECE_UNIVERSAL, PIECE_BOX,          PIECE_RAKUSKA,       PIECE_STAR,
                           PIECE_URCHIN_BLACK, PIECE_URCHIN_BLUE, PIECE_URCHIN_VIOLET, PIECE_USTRICA,
                           PIECE_BOMB,         PIECE_CLOCK,       PIECE_GROZA};
const char* const kChainableArt[] = {"aniRom", "rakuska", "aniStar", "seaurchin_blue", "seaurchin_violet",
                                     "aniUstrica"};
constexpr uint32_t kFloor = 0xFF1B4F6E;

// Saves a part of the last frame for the eye (see ScreenShots.h).
void savePicture(const testing_support::GameDataRig& rig, const char* name, int x, int y, int w, int h)
{
    std::vector<uint32_t> part;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            part.push_back(rig.At(x + i, y + j));
    saveShotIfAsked(name, part, w, h);
}

class BoardArt : public ::testing::Test
{
protected:
    testing_support::GameDataRig rig;
    void SetUp() override
    {
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
    }
    const RES_ANIMATION* animationItem(const char* name)
    {
        for (int i = 0; i < rig.manager->GetItemCount(); ++i)
        {
            const RES_ITEM* item = rig.manager->GetItem(i);
            if (item->type == RESTYPE_ANIMATION && item->name == name)
                return static_cast<const RES_ANIMATION*>(item);
        }
        return nullptr;
    }
};
} // namespace

TEST_F(BoardArt, PieceAnimationsAreCellSizedWithTheHotSpotAtTheCentre)
{
    for (const char* name : {"aniRom", "aniBox", "rakuska", "aniStar", "seaurchin_black", "seaurchin_blue",
                             "seaurchin_violet", "aniUstrica", "bomb", "clock", "groza", "aniSplash", "aniSijanie",
                             "aniLihting"})
    {
        const RES_ANIMATION* a = animationItem(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->w, 64) << name;
        EXPECT_EQ(a->h, 64) << name;
        EXPECT_EQ(a->hotX, 32) << name;
        EXPECT_EQ(a->hotY, 32) << name;
    }
    const RES_ANIMATION* bolt = animationItem("lightning");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->h, 256);
    EXPECT_EQ(bolt->hotX, bolt->w / 2);
    EXPECT_EQ(bolt->hotY, 0);
    // The sparkle plays once and is restarted by its piece.
    EXPECT_EQ(animationItem("aniSplash")->mode & LOOP, 0);
}

TEST_F(BoardArt, ChainableKindsDifferInShapeNotOnlyInColour)
{
    // The first frame's outline (where alpha is solid) of each chainable
    // kind; any two must differ in a good part of their area.
    std::map<std::string, std::vector<bool>> masks;
    for (const char* name : kChainableArt)
    {
        vornAnimation* a = rig.manager->GetAnimation(name);
        ASSERT_NE(a, nullptr) << name;
        vornAnimation copy(*a);
        copy.SetFrame(0);
        copy.quad.blend = BLEND_ALPHABLEND;
        copy.SetColor(0xFF000000);
        ASSERT_TRUE(rig.Frame(0xFFFFFFFF, [&] { copy.Render(100, 100); }));
        std::vector<bool> m;
        for (int y = 68; y < 132; ++y)
            for (int x = 68; x < 132; ++x)
                m.push_back((rig.At(x, y) & 0xFF) < 0x80);
        masks[name] = m;
    }
    for (auto a = masks.begin(); a != masks.end(); ++a)
        for (auto b = std::next(a); b != masks.end(); ++b)
        {
            int both = 0, either = 0;
            for (size_t i = 0; i < a->second.size(); ++i)
            {
                both += a->second[i] && b->second[i];
                either += a->second[i] || b->second[i];
            }
            ASSERT_GT(either, 0);
            EXPECT_LT(static_cast<double>(both) / either, 0.8) << a->first << " and " << b->first << " look alike";
        }
}

TEST_F(BoardArt, EveryDrawnKindShowsThroughItsOwnDraw)
{
    cGameObjMgr pieces;
    int column = 0;
    for (int kind : kDrawnKinds)
    {
        cGameObj* p = pieces.CreatePiece(kind);
        ASSERT_EQ(p->GetType(), kind);
        p->SetPosition(64.0f + 80.0f * static_cast<float>(column++), 100.0f);
    }
    // A second row a few frames on, with the pop glow, the fade-in and the
    // wobble running on three of them.
    cGameObjMgr later;
    column = 0;
    for (int kind : kDrawnKinds)
    {
        cGameObj* p = later.CreatePiece(kind);
        p->SetPosition(64.0f + 80.0f * static_cast<float>(column), 200.0f);
        p->Effect(column % 4);
        ++column;
    }
    // The crab draws the crab character (its art comes with the scene's).
    later.CreatePiece(PIECE_CRAB)->SetPosition(64.0f + 80.0f * static_cast<float>(column), 200.0f);
    for (int f = 0; f < 5; ++f)
    {
        pieces.UpdateAll(1.0f / 15);
        later.UpdateAll(1.0f / 15);
    }
    cjAnimMgr effects;
    vornAnimation* shine = rig.manager->GetAnimation("aniSijanie");
    vornAnimation* bomb = rig.manager->GetAnimation("bomb");
    effects.Add(std::make_unique<AnimAni>(shine, 100.0f, 330.0f, 1.0f));
    effects.Add(std::make_unique<SpriteSplash>(rig.manager->GetSprite("sprPlus5"), 200.0f, 330.0f, 50.0f, 4.0f, false));
    effects.Add(std::make_unique<AnimSchism>(bomb, 300.0f, 330.0f, 5.0f, 1.7f, true));
    effects.Add(std::make_unique<AniBomb>(500.0f, 330.0f));
    std::vector<vornVector> struck = {{700, 300}, {760, 330}, {820, 310}, {880, 340}};
    effects.Add(std::make_unique<AniLighting>(struck, 650.0f, 420.0f));
    for (int f = 0; f < 4; ++f)
        effects.UpdateAll(1.0f / 30);
    vornSprite* gold = rig.manager->GetSprite("sprGold");
    vornSprite* ice = rig.manager->GetSprite("sprGoldIce");
    vornSprite* plus3 = rig.manager->GetSprite("sprPlus3");
    ASSERT_TRUE(gold && ice && plus3);

    ASSERT_TRUE(rig.Frame(kFloor,
                          [&]
                          {
                              for (int i = 0; i < pieces.GetCount(); ++i)
                                  pieces.GetPiece(i)->Draw(0, 0);
                              for (int i = 0; i < later.GetCount(); ++i)
                                  later.GetPiece(i)->Draw(0, 0);
                              effects.DrawAll();
                              gold->Render(100, 440);
                              ice->Render(180, 440);
                              plus3->Render(260, 440);
                          }));
    // Each piece of the first row covers its cell's centre with its own
    // colour.
    for (int c = 0; c < pieces.GetCount(); ++c)
    {
        const int x = 64 + 80 * c;
        int changed = 0;
        for (int dy = -12; dy <= 12; dy += 4)
            for (int dx = -12; dx <= 12; dx += 4)
                changed += (rig.At(x + dx, 100 + dy) & 0xFFFFFF) != (kFloor & 0xFFFFFF);
        EXPECT_GT(changed, 20) << "piece kind " << kDrawnKinds[c] << " drew nothing";
    }
    savePicture(rig, "board_pieces", 0, 40, 900, 440);

    // The same pieces twice their size, to judge the drawing.
    ASSERT_TRUE(rig.Frame(kFloor,
                          [&]
                          {
                              for (int i = 0; i < pieces.GetCount(); ++i)
                                  if (vornAnimation* a = static_cast<cGO_ObjAni*>(pieces.GetPiece(i))->GetAnimation())
                                      a->RenderTransformed(80.0f + 144.0f * static_cast<float>(i % 6),
                                                           80.0f + 144.0f * static_cast<float>(i / 6), 0.0f, 2.0f,
                                                           2.0f);
                          }));
    savePicture(rig, "board_pieces_zoom", 0, 0, 870, 300);
}
