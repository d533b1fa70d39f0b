// The hidden-object and memory levels drawn from the generated data as a
// player sees them: every hidden item must show enough of itself past the
// scenery in front of it to be found, the names on the sail must fit it,
// the heroine's tip must show over the scene, and every memory oyster must
// show its picture when it opens. With TIDEWANDER_SHOTS set to a folder the
// frames are saved there to be looked at.
#include "Dialog.h"
#include "HOGObj.h"
#include "OysterMiniObj.h"
#include "PuzzleLookRig.h"
#include "cHOG.h"
#include "cMemoryGame.h"
#include "vornAnimation.h"
#include "vornFont.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cstdio>

using puzzlelook::PuzzleLookRig;

namespace
{
// A player finds an item when at least this share of it shows and it is
// no speck.
constexpr double kLeastShownShare = 0.5;
constexpr int kLeastShownPixels = 500;
// The oysters are the board: the scenery (and a vent's rising bubbles) may
// only touch them.
constexpr double kLeastOysterShare = 0.85;
// The names stand on the sail's cloth, which reaches the screen's edge.
constexpr float kNameRoom = 130.0f;

bool lit(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF) > 24;
}

template <class T> std::vector<T*> objectsOfKind(cAquarium& scene, int kind)
{
    std::vector<T*> out;
    PtrArray* list = scene.GetObjects();
    for (int i = 0; i < list->Count(); ++i)
        if (static_cast<AquaObj*>(list->At(i))->GetKind() == kind)
            out.push_back(static_cast<T*>(static_cast<AquaObj*>(list->At(i))));
    return out;
}

class PuzzleLook : public ::testing::Test
{
  protected:
    PuzzleLookRig rig;
};

// What of an item shows past the scenery drawn in front of it: its own
// pixels, less those that anything nearer (bar the light, the fish that
// swim by and the other items) covers.
struct Shown
{
    int own = 0, shown = 0;
};

Shown shownOf(PuzzleLookRig& rig, AquaObj& item)
{
    rig.DrawAlone([&] { item.Render(); });
    std::vector<bool> own(rig.Pixels().size());
    for (size_t i = 0; i < own.size(); ++i)
        own[i] = lit(rig.Pixels()[i]);
    const float depth = item.GetPos().z;
    rig.DrawAlone(
        [&]
        {
            PtrArray* list = rig.scene->GetObjects();
            for (int i = 0; i < list->Count(); ++i)
            {
                AquaObj* o = static_cast<AquaObj*>(list->At(i));
                const int kind = o->GetKind();
                if (o->GetPos().z < depth && kind != item.GetKind() && kind != AQUA_GAME &&
                    kind != AQUA_SUNRAY && kind != AQUA_CAUSTIC && kind != AQUA_FISH)
                    o->Render();
            }
        });
    Shown s;
    for (size_t i = 0; i < own.size(); ++i)
        if (own[i])
        {
            ++s.own;
            s.shown += !lit(rig.Pixels()[i]);
        }
    return s;
}
} // namespace

TEST_F(PuzzleLook, EveryHiddenItemShowsEnoughOfItselfToBeFound)
{
    for (const char* stem : {"hog_01", "hog_02"})
    {
        cHOG& game = rig.NewGame<cHOG>();
        rig.Open(game, stem);
        rig.Run(game, 90);
        GameGui bar;
        bar.Show();
        for (int i = 0; i < 120; ++i)
            bar.Update(puzzlelook::kDt);
        rig.Draw(&bar, true);
        rig.Shot(stem);
        const std::vector<HOGObj*> items = objectsOfKind<HOGObj>(*rig.scene, AQUA_HOGITEM);
        ASSERT_GE(items.size(), 8u) << stem;
        EXPECT_FLOAT_EQ(game.GetPanelX(), cHOG::PANEL_SHOWN_X);
        for (HOGObj* item : items)
        {
            const Shown s = shownOf(rig, *item);
            std::printf("%s %-12s at %4.0f,%4.0f: %5d of %5d pixels show\n", stem, item->GetName(),
                        item->GetPos().x, item->GetPos().y, s.shown, s.own);
            EXPECT_GE(s.shown, kLeastShownPixels) << stem << " " << item->GetName();
            EXPECT_GE(s.shown, kLeastShownShare * s.own) << stem << " " << item->GetName();
        }
        rig.scene->Clear();
    }
}

TEST_F(PuzzleLook, EveryListedNameFitsTheSailInTheDarkBrownOnLightCloth)
{
    vornFont* font = rig.data->manager->GetFont(cHOG::NAME_FONT);
    ASSERT_NE(font, nullptr);
    font->scale = 1;
    for (const char* stem : {"hog_01", "hog_02"})
    {
        cHOG& game = rig.NewGame<cHOG>();
        rig.Open(game, stem);
        for (const auto& line : game.GetItems())
        {
            char shown[80];
            if (line->extraCount > 0)
                std::snprintf(shown, sizeof shown, "%s(%i)", line->name, line->extraCount + 1);
            else
                std::snprintf(shown, sizeof shown, "%s", line->name);
            EXPECT_LE(font->GetStringWidth(shown, true), kNameRoom) << shown;
        }
        rig.scene->Clear();
    }
    // The cloth under the names is light: the brown reads on it.
    vornSprite* sail = rig.data->manager->GetSprite(cHOG::SAIL_SPRITE);
    ASSERT_NE(sail, nullptr);
    rig.DrawAlone([&] { sail->Render(0, 0); });
    for (int line = 0; line < cHOG::SHOWN_NAMES; ++line)
    {
        const int x0 = static_cast<int>(cHOG::NAME_X + cHOG::NAME_STEP_X * line);
        const int y0 = static_cast<int>(cHOG::NAME_Y + cHOG::NAME_STEP_Y * line);
        for (int y = y0; y < y0 + 22; y += 3)
            for (int x = x0; x < x0 + static_cast<int>(kNameRoom); x += 5)
            {
                const uint32_t c = rig.At(x, y);
                const int luma = (2 * static_cast<int>((c >> 16) & 0xFF) +
                                  5 * static_cast<int>((c >> 8) & 0xFF) + static_cast<int>(c & 0xFF)) /
                                 8;
                ASSERT_GT(luma, 170) << "line " << line << " at " << x << "," << y;
            }
    }
}

TEST_F(PuzzleLook, TheHeroineComesInAndGivesTheFirstTip)
{
    cHOG& game = rig.NewGame<cHOG>();
    rig.Open(game, "hog_01");
    for (int i = 0; i < 60 * 30 && g_playerProfile.hogTutorialStep < 2; ++i)
        rig.Run(game, 1);
    ASSERT_EQ(g_playerProfile.hogTutorialStep, 2) << "the heroine never arrived";
    rig.Run(game, 30);
    EXPECT_EQ(game.GetDialog()->GetState(), DIALOG_SHOWN);
    GameGui bar;
    bar.Show();
    for (int i = 0; i < 120; ++i)
        bar.Update(puzzlelook::kDt);
    rig.Draw(&bar, true);
    rig.Shot("hog_01_tip");
}

TEST_F(PuzzleLook, EveryOysterShowsItsPictureWhenItOpens)
{
    for (const char* stem : {"mem_01", "mem_02"})
    {
        cMemoryGame& game = rig.NewGame<cMemoryGame>();
        rig.Open(game, stem);
        rig.Run(game, 90);
        game.Stop();
        const std::vector<OysterMiniObj*> oysters = objectsOfKind<OysterMiniObj>(*rig.scene, AQUA_MINIOYSTER);
        ASSERT_GE(oysters.size(), 8u) << stem;
        for (OysterMiniObj* o : oysters)
        {
            ASSERT_EQ(o->GetState(), MINIOYSTER_CLOSED) << stem;
            // The scenery leaves every shell in plain sight.
            const Shown s = shownOf(rig, *o);
            EXPECT_GE(s.shown, kLeastOysterShare * s.own) << stem << " oyster at " << o->GetPos().x;
        }
        rig.Draw(nullptr, false);
        rig.Shot(std::string(stem) + "_closed");
        const std::vector<uint32_t> closed = rig.Pixels();
        for (OysterMiniObj* o : oysters)
            o->SetState(MINIOYSTER_OPEN_REQUESTED);
        rig.Run(game, 40);
        rig.Draw(nullptr, false);
        rig.Shot(std::string(stem) + "_open");
        for (OysterMiniObj* o : oysters)
        {
            EXPECT_EQ(o->GetState(), MINIOYSTER_OPEN);
            // Above the shell, where the picture rises to.
            const Vec3 at = o->GetPos();
            const float s = o->GetScale();
            int changed = 0;
            for (int y = static_cast<int>(at.y - 56 * s); y < static_cast<int>(at.y - 20 * s); ++y)
                for (int x = static_cast<int>(at.x - 20 * s); x < static_cast<int>(at.x + 20 * s); ++x)
                    changed += rig.At(x, y) != closed[static_cast<size_t>(y) * 1024 + x];
            EXPECT_GT(changed, 400) << stem << " picture " << o->GetPicture() << " at " << at.x;
        }
        rig.scene->Clear();
    }
}

TEST_F(PuzzleLook, TheItemsAndTheOysterAtTwiceTheirSize)
{
    const char* const items[] = {"hog_anchor", "hog_bottle", "hog_key",      "hog_compass", "hog_spyglass",
                                 "hog_teacup", "hog_pouch",  "hog_starfish", "hog_boot",    "hog_lantern",
                                 "hog_ring",   "hog_spoon",  "hog_bell",     "hog_glasses"};
    vornAnimation* lid = rig.data->manager->GetAnimation("oysterminiani");
    vornSprite* shell = rig.data->manager->GetSprite("oystermini1");
    vornSprite* shadow = rig.data->manager->GetSprite("oystermini2");
    ASSERT_NE(lid, nullptr);
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(shadow, nullptr);
    ASSERT_GE(lid->frameCount, 8);
    vornAnimation frame(*lid);
    rig.DrawAlone(
        [&]
        {
            vornQuad sea{};
            const float xs[4] = {0, 1024, 1024, 0}, ys[4] = {0, 0, 768, 768};
            for (int i = 0; i < 4; ++i)
                sea.v[i] = {xs[i], ys[i], 0.5f, i < 2 ? 0xFF1B7FA6u : 0xFF8A9AA0u, 0, 0};
            sea.blend = BLEND_DEFAULT;
            rig.data->window.core->DrawQuad(&sea);
            int i = 0;
            for (const char* name : items)
            {
                vornSprite* s = rig.data->manager->GetSprite(name);
                ASSERT_NE(s, nullptr) << name;
                s->SetColor(0xFFFFFFFF);
                s->RenderTransformed(90.0f + (i % 7) * 140.0f, 80.0f + (i / 7) * 140.0f, 0, 2, 2);
                ++i;
            }
            for (int f = 0; f < frame.frameCount; ++f)
            {
                const float x = 70.0f + (f % 5) * 200.0f, y = 470.0f + (f / 5) * 160.0f;
                shadow->SetColor(0x9BFFFFFF);
                shadow->RenderTransformed(x, y, 0, 1.6f, 1.6f);
                shell->RenderTransformed(x, y, 0, 1.6f, 1.6f);
                frame.SetFrame(f);
                frame.RenderTransformed(x, y, 0, 1.6f, 1.6f);
            }
        });
    rig.Shot("puzzle_pictures");
}
