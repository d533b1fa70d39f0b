// Loading scene blocks from the scene script: what a block builds and in
// which order, how blocks are found by name, and what damaged scripts load.
#include "AquaScript.h"
#include "CausticObj.h"
#include "SceneRig.h"
#include "StaticObj.h"
#include "vornAnimation.h"
#include "vornSprite.h"

#include <cmath>

using scene_test::SceneRig;

namespace
{
// For values that go through the projection or a scale; those taken straight from the script are
// compared exactly.
constexpr float kTol = 1e-3f;
} // namespace

TEST_F(SceneRig, ABlockLoadsItsObjectsAndTheUpdateSortsThemFarthestFirst)
{
    // The block in front has another name, so neither its SUN nor its horizon of 500 may show up
    // after loading reef.
    WriteScript(R"(// a test scene
AQUARIUM other 500 { SUN 1 2 }
AQUARIUM reef 1100 {
    FON back 16
    SUN 100 20
    STATIC rock 300 0 200 1.5 false
    SHADOW rock 300 0 201
    ALGAE weed 500 10 600 6
    BUBBLE 700 0 400 1 0 100 200
    CAUSTIC 300 90
    NERILLA 512 0 700 1 0
    OYSTER
    CRAB 300 0 100
}
)");
    scene->Load("reef");
    EXPECT_EQ(AquaHorizon, 1100.0f);
    // In file order until the first update (the fish have tests of their
    // own).
    EXPECT_EQ(Kinds(), (std::vector<int>{AQUA_SUNRAY, AQUA_DECOR, AQUA_SHADOW, AQUA_DECOR, AQUA_DECOR,
                                         AQUA_CAUSTIC, AQUA_NERILLA, AQUA_OYSTER, AQUA_CRAB}));
    // A frame time of 0 runs the pass for its sorting without moving the scene on in time.
    scene->Update(0.0f);
    // The oyster always lies 600 deep, beside the weed.
    EXPECT_EQ(Kinds(), (std::vector<int>{AQUA_CAUSTIC, AQUA_NERILLA, AQUA_DECOR, AQUA_OYSTER, AQUA_DECOR,
                                         AQUA_SHADOW, AQUA_DECOR, AQUA_CRAB, AQUA_SUNRAY}));
    // The caustic's 4000 and the sun ray's -1000 are not in the script; they put the one behind
    // and the other in front of everything else here. The shadow at 201 sorts just ahead of its
    // rock at 200, so it is drawn first and the rock covers it.
    const float depths[] = {4000, 700, 600, 600, 400, 201, 200, 100, -1000};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Object(i)->GetPos().z, depths[i]) << i;

    // Floor objects keep the projected screen y; x is never projected.
    const Vec3 weed = Object(2)->GetPos();
    EXPECT_EQ(weed.x, 500.0f);
    EXPECT_NEAR(weed.y, AquaProject(10, 600, nullptr), kTol);
    const Vec3 rock = Object(6)->GetPos();
    // Spelled out instead of calling AquaProject, as an independent check of the formula: 768 -
    // 384 / 1100 * 200 is about 698.18.
    EXPECT_NEAR(rock.y, 768 - 384.0f / 1100 * 200, kTol);
    const Vec3 heroine = Object(1)->GetPos(), crab = Object(7)->GetPos();
    EXPECT_EQ(heroine.x, 512.0f);
    EXPECT_NEAR(heroine.y, AquaProject(0, 700, nullptr), kTol);
    EXPECT_EQ(crab.x, 300.0f);
    EXPECT_NEAR(crab.y, AquaProject(0, 100, nullptr), kTol);
    // Bounds of the still decoration follow its scale; the vent has none.
    const Vec3 box = Object(6)->GetBounds();
    // In the bounds x is the left edge, y the right edge and z the height. The left edge lies one
    // scaled hot spot left of the rock's x of 300, and the right edge takes the rest of the scaled
    // width.
    EXPECT_NEAR(box.x, 300 - scene_test::kRockHotX * 1.5f, kTol);
    EXPECT_NEAR(box.y, 300 + (scene_test::kRockW - scene_test::kRockHotX) * 1.5f, kTol);
    EXPECT_NEAR(box.z, scene_test::kRockH * 1.5f, kTol);
    const Vec3 vent = Object(4)->GetBounds();
    EXPECT_EQ(vent.x + vent.y + vent.z, 0.0f);
    // The oyster, in the middle of the floor, is an obstacle the fish steer round.
    const Vec3 oyster = Object(3)->GetPos(), oysterBox = Object(3)->GetBounds();
    // OYSTER takes no values, so its place at x 512 and depth 600 comes from the object itself.
    // Its bounds reach 122 to either side, from 390 to 634.
    EXPECT_EQ(oyster.x, 512.0f);
    EXPECT_NEAR(oyster.y, AquaProject(0, 600, nullptr), kTol);
    EXPECT_EQ(oysterBox.x, 512.0f - 122);
    EXPECT_EQ(oysterBox.y, 512.0f + 122);
    EXPECT_EQ(oysterBox.z, 259.0f);

    // The background spans the texture surface from column u.
    vornSprite* back = scene->GetBackground();
    ASSERT_NE(back, nullptr);
    // The first FON value moves only the start of the source area. The width stays that of the
    // whole texture, so the area runs from 16 to 16 plus that width.
    EXPECT_EQ(back->srcX, 16.0f);
    EXPECT_EQ(back->srcY, 0.0f);
    EXPECT_EQ(back->srcW, static_cast<float>(core->GetTextureWidth(back->quad.tex, false)));
    EXPECT_EQ(back->srcH, static_cast<float>(core->GetTextureHeight(back->quad.tex, false)));
    EXPECT_EQ(back->quad.blend, BLEND_ALPHABLEND);
    EXPECT_EQ(scene->FindByKind(AQUA_CAUSTIC), Object(0));
    EXPECT_EQ(scene->FindByKind(AQUA_NERILLA), Object(1));
}

TEST_F(SceneRig, EveryBlockOfTheNameIsBuiltAndTheLastHorizonStays)
{
    // Only the second block of the name has a FON, so a background proves that loading went on
    // after the first match. The blocks between and after them carry horizons of 300 and 700,
    // which must not replace 1300.
    WriteScript(R"(AQUARIUM twice 900 { SUN 1 2 }
AQUARIUM between 300 { CAUSTIC 1 2 }
AQUARIUM twice 1300 { SUN 3 4 FON back 0 }
AQUARIUM later 700 { FON back 8 }
)");
    scene->Load("twice");
    EXPECT_EQ(Kinds(), (std::vector<int>{AQUA_SUNRAY, AQUA_SUNRAY}));
    EXPECT_EQ(AquaHorizon, 1300.0f);
    ASSERT_NE(scene->GetBackground(), nullptr);

    // The name is compared byte for byte; no block empties the scene and
    // keeps the horizon.
    scene->Load("Twice");
    EXPECT_TRUE(Kinds().empty());
    EXPECT_EQ(scene->GetBackground(), nullptr);
    EXPECT_EQ(AquaHorizon, 1300.0f);

    // A later FON replaces the earlier; an unknown texture leaves none.
    WriteScript("AQUARIUM b 1100 { FON back 4 FON back 12 }\nAQUARIUM c 1100 { FON back 4 FON nothing 0 }");
    scene->Load("b");
    ASSERT_NE(scene->GetBackground(), nullptr);
    EXPECT_EQ(scene->GetBackground()->srcX, 12.0f);
    // Both the scene left by the previous load and the first FON of this block had a background,
    // so a null shows that the failed FON takes away what was there.
    scene->Load("c");
    EXPECT_EQ(scene->GetBackground(), nullptr);
}

TEST_F(SceneRig, DamagedScriptsLoadWhatTheirTokensSay)
{
    // Values are taken by count, whatever the token is. In the first case SUN needs two and gets
    // 100 and the brace, so block a stays open: the header of b is skipped as unknown words,
    // CAUSTIC 10 20 joins in, and the brace after it ends the block. The horizon stays 800 because
    // b's header was never read as one. In the same way NERILLA with four numbers takes SUN as its
    // fifth value, and the 1 2 left over are skipped.
    const struct Case
    {
        const char* what;
        const char* script; // written with a line break at the end unless noted
        bool lineBreak;
        std::vector<int> kinds;
        float horizon; // after loading "a" with 1100 in force
    } cases[] = {
        {"a missing value swallows the closing brace, and the next block's entries join in",
         "AQUARIUM a 800 { SUN 100 }\nAQUARIUM b 900 { CAUSTIC 10 20 }\nAQUARIUM c 950 { SUN 5 6 }",
         true,
         {AQUA_SUNRAY, AQUA_CAUSTIC},
         800},
        {"unknown words and other keywords are skipped",
         "AQUARIUM a 900 { TEXTURE rock 12 SUN 1 2 bogus , = 3 LEVEL ] AQUARIUM a 1 { SUN 1 2 }",
         true,
         {AQUA_SUNRAY, AQUA_SUNRAY},
         1},
        {"a block cut short keeps its whole entries and drops the one the text ends in",
         "AQUARIUM a 900 { SUN 1 2 STATIC rock 1 2",
         true,
         {AQUA_SUNRAY},
         900},
        {"the last byte is the tokenizer's, so a missing line break eats the brace only",
         "AQUARIUM a 900 { SUN 1 2 }",
         false,
         {AQUA_SUNRAY},
         900},
        {"a missing horizon reads the brace as 0 and keeps the one in force",
         "AQUARIUM a { SUN 1 2 }",
         true,
         {AQUA_SUNRAY},
         1100},
        {"horizon 0 keeps the one in force", "AQUARIUM a 0 { SUN 1 2 }", true, {AQUA_SUNRAY}, 1100},
        {"a negative horizon keeps the one in force", "AQUARIUM a -5 { SUN 1 2 }", true, {AQUA_SUNRAY}, 1100},
        {"a horizon beyond the float range saturates and still counts",
         "AQUARIUM a 999999999999999999999999999999999999999999999 { }",
         true,
         {},
         3.4028235e38f},
        {"the heroine's entry takes its five values",
         "AQUARIUM a 900 { NERILLA 1 2 3 4 5 SUN 1 2 }",
         true,
         {AQUA_NERILLA, AQUA_SUNRAY},
         900},
        {"a missing value swallows the next keyword",
         "AQUARIUM a 900 { NERILLA 1 2 3 4 SUN 1 2 }",
         true,
         {AQUA_NERILLA},
         900},
        {"a vent with its greatest delay below its least still loads",
         "AQUARIUM a 900 { BUBBLE 100 0 0 1 -50 5000 1000 }",
         true,
         {AQUA_DECOR},
         900},
        {"unknown pictures give objects without pictures",
         "AQUARIUM a 900 { STATIC none 1 2 3 1 t SHADOW none 1 2 3 ALGAE none 1 2 3 4 FON none 0 }",
         true,
         {AQUA_DECOR, AQUA_SHADOW, AQUA_DECOR},
         900},
        {"AQUARIUM at the very end has no name", "AQUARIUM", true, {}, 1100},
        {"a name with no block after it", "AQUARIUM a", true, {}, 1100},
        {"an empty file", "", false, {}, 1100},
    };
    for (const Case& c : cases)
    {
        // Put back for every case, since several expect the horizon in force to survive and the
        // case before may have changed it.
        AquaHorizon = AQUA_DEFAULT_HORIZON;
        // The last byte matters to the tokenizer, so each case says for itself whether a line
        // break ends the file.
        data->Write("aquariums.vma", std::string(c.script) + (c.lineBreak ? "\n" : ""));
        scene->Load("a");
        EXPECT_EQ(Kinds(), c.kinds) << c.what;
        EXPECT_EQ(AquaHorizon, c.horizon) << c.what;
        // The damaged scene runs and draws all the same.
        for (int i = 0; i < 3; ++i)
            scene->Update(0.02f);
        Draw();
        // Objects without a picture must still have a usable position. In the cases that load
        // nothing this loop is empty, and only the update and the drawing are exercised.
        for (int i = 0; i < scene->GetObjects()->Count(); ++i)
            EXPECT_TRUE(std::isfinite(Object(i)->GetPos().y)) << c.what;
    }

    // Without the file the scene is empty and the horizon stays.
    std::filesystem::remove(data->root + "/aquariums.vma");
    // A value that is neither the default nor in any of the scripts, so a reset would be noticed.
    AquaHorizon = 640.0f;
    scene->Load("a");
    EXPECT_TRUE(Kinds().empty());
    EXPECT_EQ(AquaHorizon, 640.0f);
}

TEST_F(SceneRig, StaticFlipsTheSharedSpriteAndTheLastOneBuiltWins)
{
    // The words 1 and yes do not count as true. They follow four flags that flip, so they also
    // show that a flag read as false turns an earlier flip off again.
    const struct
    {
        const char* flag;
        bool flips;
    } flags[] = {{"true", true}, {"True", true}, {"t", true},     {"TRUE", true},
                 {"1", false},   {"yes", false}, {"false", false}};
    // The manager hands out one shared sprite, so this pointer sees what each later load does to
    // it.
    vornSprite* rock = resources->GetSprite("rock");
    ASSERT_NE(rock, nullptr);
    for (const auto& f : flags)
    {
        WriteScript(std::string("AQUARIUM a 1100 { STATIC rock 1 0 0 1 ") + f.flag + " }");
        scene->Load("a");
        EXPECT_EQ(rock->flipX, f.flips) << f.flag;
        EXPECT_FALSE(rock->flipY);
    }
    // Both orders are tried, so neither a flip that sticks nor a first entry that wins would pass.
    WriteScript("AQUARIUM a 1100 { STATIC rock 1 0 0 1 true STATIC rock 600 0 0 1 false }");
    scene->Load("a");
    EXPECT_FALSE(rock->flipX);
    WriteScript("AQUARIUM a 1100 { STATIC rock 1 0 0 1 false STATIC rock 600 0 0 1 true }");
    scene->Load("a");
    EXPECT_TRUE(rock->flipX);
    // The hot spot is not mirrored.
    EXPECT_EQ(rock->hotX, static_cast<float>(scene_test::kRockHotX));
}

TEST_F(SceneRig, CausticAlphaIsHeldInItsRange)
{
    // The alpha goes into the top byte over white: 90 is 0x5A. Values outside 0 to 255 are clamped
    // and not cut to their low byte, which would turn 256 into 0 and make the light vanish.
    const struct
    {
        const char* alpha;
        uint32 bottom;
    } cases[] = {{"90", 0x5AFFFFFFu}, {"300", 0xFFFFFFFFu}, {"-5", 0x00FFFFFFu}, {"256", 0xFFFFFFFFu}};
    for (const auto& c : cases)
    {
        WriteScript(std::string("AQUARIUM a 1100 { CAUSTIC 100 ") + c.alpha + " }");
        scene->Load("a");
        // The scene owns the object and the next Load clears it, so it is looked up again for each
        // case.
        auto* caustic = dynamic_cast<CausticObj*>(scene->FindByKind(AQUA_CAUSTIC));
        ASSERT_NE(caustic, nullptr);
        ASSERT_NE(caustic->GetAnimation(), nullptr);
        const vornQuad& q = caustic->GetAnimation()->quad;
        // The first two corners stay fully transparent whatever the entry says; only the last two
        // carry its alpha, so the light fades across the quad.
        EXPECT_EQ(q.v[0].col, 0u) << c.alpha;
        EXPECT_EQ(q.v[1].col, 0u) << c.alpha;
        EXPECT_EQ(q.v[2].col, c.bottom) << c.alpha;
        EXPECT_EQ(q.v[3].col, c.bottom) << c.alpha;
    }
}

// Needs no window or files, as the parser works on text in memory; a null block name walks every
// block.
TEST(AquaScript, WalksEveryBlockAndNamesWhatItsEntriesNeed)
{
    std::string text =
        "AQUARIUM one 1100 { FON bg 0 STATIC rock 1 2 3 1 f ALGAE weed 1 2 3 4 SHADOW sh 1 2 3 }\n"
        "AQUARIUM two 900 { CAUSTIC 1 2 SUN 3 4 BUBBLE 1 2 3 4 5 6 7 FISH fish_tang 0 FISH x -1 }\n";
    AquaScript script(text.data(), static_cast<int>(text.size()));
    std::vector<std::string> blocks;
    std::vector<std::string> needs;
    while (script.NextBlock(nullptr))
    {
        blocks.push_back(script.BlockName());
        AquaEntry e;
        while (script.NextEntry(e))
            for (const AquaResource& r : AquaScript::NeedsOf(e))
                needs.push_back(std::to_string(static_cast<int>(r.need)) + ":" + r.name);
    }
    EXPECT_EQ(blocks, (std::vector<std::string>{"one", "two"}));
    // Each item is the number of the need and then the name, so reordering AquaNeed changes these
    // strings. One entry can need several things: BUBBLE a sprite and a sound, FISH a model and
    // the shared shadow sprite. The FISH with -1 adds nothing.
    EXPECT_EQ(needs, (std::vector<std::string>{"0:bg", "1:rock", "1:weed", "1:sh", "2:caustic", "1:sunlight",
                                               "1:ls_bubble", "3:bubbles.ogg", "4:fish_tang.vbm",
                                               "1:fish_shadow"}));
    // 0 means a keyword that stands alone, while -1 marks a word that makes no entry in a block,
    // such as the TEXTURE skipped among the damaged scripts.
    EXPECT_EQ(AquaScript::ValueCount(TK_BUBBLE), 7);
    EXPECT_EQ(AquaScript::ValueCount(TK_OYSTER), 0);
    EXPECT_EQ(AquaScript::ValueCount(TK_TEXTURE), -1);
    EXPECT_STREQ(AquaScript::KeywordName(TK_NERILLA), "NERILLA");
}
