// The resource script and the resource manager: reading every section kind
// through nested includes, lookups by name and type, texts, the precache and
// purging. Scripts are written by the tests into a scratch folder.
#include "RES_Items.h"
#include "vornAnimVAF.h"
#include "vornAnimation.h"
#include "vornFont.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Gives each test its own scratch folder, attached to the core as a file system, so the plain
// script names in the tests resolve inside it. Managers are created in the test bodies, after
// SetUp, and are destroyed before TearDown releases the core.
class ResMgr : public ::testing::Test
{
protected:
    fs::path root;
    c_VORN* core = nullptr;

    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so the pattern has to be a
        // writable array, and root can be taken from it only after the call.
        char pattern[] = "/tmp/tidewander-resmgr-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        core = vornCreate(1);
        ASSERT_TRUE(core->AttachFileSystem(root.c_str(), 0));
    }
    void TearDown() override
    {
        core->DetachAllFileSystems();
        core->Release();
        // With an error code passed in, a failed removal does not throw out of TearDown; the
        // result is ignored on purpose, since the folder is only scratch space.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Scripts end with a line break: the tokenizer takes the last byte.
    void write(const std::string& name, const std::string& text)
    {
        fs::path p = root / name;
        // Names such as "sub/a.vrc" need their folder first; the stream would not create it.
        fs::create_directories(p.parent_path());
        // The temporary stream is closed at the end of the statement, so the script is complete on
        // disk before a manager reads it.
        std::ofstream(p, std::ios::binary) << text << "\n";
    }

    // Items are numbered from 0 in reading order. The pointer is dereferenced unchecked, so i has
    // to be a valid index, and callers cast the result to the type that the script has at that
    // place.
    static const RES_ITEM& item(const vornResMgr& m, int i) { return *m.GetItem(i); }
};

// Four tests rely on the order of these sections: the texture is item 0, the sprite 1, the
// animation 2, and so on to the text at 7. The number after a name is its group, 0 when absent.
// None of the media files named here is ever written, so whatever needs one fails to load.
const char* const kEveryKind = R"(// every kind of section, in one script
TEXTURE "atlas" { FILENAME = "atlas.png" MIPMAP = TRUE }
SPRITE "atlas" , 3 { TEXTURE = "atlas" RECT = 1, 2, 30, 40 HOTSPOT = 5, 6 BLEND = COLORADD, ZWRITE
                     COLOR = "80FF0000" ZORDER = 0.25 FLIP = TRUE, false }
ANIMATION "swim" { TEXTURE = "atlas" RECT = 0, 0, 8, 8 FRAMES = 4 FPS = 12.5 MODE = LOOP, PINGPONG, REV
                   HOTSPOT = 4, 4 }
VAF "oyster" , 2 { FILENAME = "oyster.vaf" }
FONT "font4" { FILENAME = "font4.vfnt" BLEND = ALPHAADD COLOR = "FF00FF00" ZORDER = 0.3 SCALE = 0.5 TRACK = 2
               ROT = 0.1 }
SOUND "click" { FILENAME = "click.wav" }
MUSIC "menu" { FILENAME = "menu.ogg" }
TEXT "Hello" "A\nB"
)";
} // namespace

TEST_F(ResMgr, NameHashIsTheScriptsHash)
{
    // The expected values fit hash = hash * 65599 + byte, starting at 0 and wrapping at 32 bits.
    // "ab" gives 97 * 65599 + 98 = 6363201, and one more step with 99 wraps to 0x3025F862.
    EXPECT_EQ(vornResMgr::NameHash("a"), 0x61u);
    EXPECT_EQ(vornResMgr::NameHash("abc"), 0x3025F862u);
    EXPECT_EQ(vornResMgr::NameHash("menu"), 0x01911ABFu);
    EXPECT_EQ(vornResMgr::NameHash("bubbles"), 0x2463AA67u);
    EXPECT_EQ(vornResMgr::NameHash("\xE9"), 0xFFFFFFE9u); // bytes count as signed
    EXPECT_EQ(vornResMgr::NameHash(""), 0u);
}

TEST_F(ResMgr, EverySectionKindIsReadWithItsValues)
{
    write("all.vrc", kEveryKind);
    vornResMgr m("all.vrc");
    ASSERT_EQ(m.GetItemCount(), 8);

    const int types[] = {RESTYPE_TEXTURE, RESTYPE_SPRITE, RESTYPE_ANIMATION, RESTYPE_VAF,
                         RESTYPE_FONT,    RESTYPE_SOUND,  RESTYPE_MUSIC,     RESTYPE_TEXT};
    const char* names[] = {"atlas", "atlas", "swim", "oyster", "font4", "click", "menu", "Hello"};
    const int groups[] = {0, 3, 0, 2, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(item(m, i).type, types[i]) << i;
        EXPECT_EQ(item(m, i).name, names[i]) << i;
        EXPECT_EQ(item(m, i).group, groups[i]) << i;
        EXPECT_EQ(item(m, i).hash, vornResMgr::NameHash(names[i])) << i;
    }

    auto& tex = static_cast<const RES_TEXTURE&>(item(m, 0));
    EXPECT_EQ(tex.fileName, "atlas.png");
    EXPECT_TRUE(tex.mipmap);

    auto& spr = static_cast<const RES_SPRITE&>(item(m, 1));
    EXPECT_EQ(spr.textureName, "atlas");
    EXPECT_EQ(spr.x, 1);
    EXPECT_EQ(spr.y, 2);
    EXPECT_EQ(spr.w, 30);
    EXPECT_EQ(spr.h, 40);
    EXPECT_EQ(spr.hotX, 5);
    EXPECT_EQ(spr.hotY, 6);
    // The default blend is 2, which is not part of 5, so a BLEND list replaces the default instead
    // of adding to it.
    EXPECT_EQ(spr.blend, 5);
    EXPECT_EQ(spr.color, 0x80FF0000u);
    EXPECT_EQ(spr.z, 0.25f);
    EXPECT_TRUE(spr.flipX);
    EXPECT_FALSE(spr.flipY);

    auto& anim = static_cast<const RES_ANIMATION&>(item(m, 2));
    EXPECT_EQ(anim.frames, 4);
    EXPECT_EQ(anim.fps, 12.5f);
    EXPECT_EQ(anim.mode, 7);
    EXPECT_EQ(anim.blend, 2); // no BLEND key keeps the default
    EXPECT_EQ(anim.hotX, 4);  // the key after the MODE list is read normally

    EXPECT_EQ(static_cast<const RES_VAF&>(item(m, 3)).fileName, "oyster.vaf");

    auto& font = static_cast<const RES_FONT&>(item(m, 4));
    EXPECT_EQ(font.fileName, "font4.vfnt");
    EXPECT_EQ(font.blend, 0);
    EXPECT_EQ(font.color, 0xFF00FF00u);
    EXPECT_EQ(font.z, 0.3f);
    EXPECT_EQ(font.scale, 0.5f);
    EXPECT_EQ(font.tracking, 2.0f);
    EXPECT_EQ(font.rotation, 0.1f);

    EXPECT_EQ(static_cast<const RES_SOUND&>(item(m, 5)).fileName, "click.wav");
    EXPECT_EQ(static_cast<const RES_MUSIC&>(item(m, 6)).fileName, "menu.ogg");
    // In the raw literal this is a backslash followed by an n. The reader turns the pair into a
    // space and a real line break.
    EXPECT_STREQ(m.GetText("Hello"), "A \nB");
}

TEST_F(ResMgr, GrammarCornersReadAsTheScriptMeansThem)
{
    write("corners.vrc", R"(
SPRITE "plain" { }
ANIMATION "once" { MODE = NOLOOP }
ANIMATION "blend" { BLEND = ZWRITE , ALPHABLEND FRAMES = 3 }
SPRITE "skips" { UNKNOWN = 12 TEXTURE = "t" BOGUS , 7 ZORDER = 0.5 }
SPRITE glued{ ZORDER = 0.5 RECT = 1, 2, 3, 4 }
SOUND "two" , 12 { FILENAME = "a.wav" FILENAME = "b.wav" }
SPRITE "open" { RECT = 9, 8, 7, 6)"); // no closing brace before the end
    vornResMgr m("corners.vrc");
    ASSERT_EQ(m.GetItemCount(), 7);
    // An empty section is valid and leaves its item with the defaults.
    EXPECT_EQ(static_cast<const RES_SPRITE&>(item(m, 0)).blend, 2);
    EXPECT_EQ(static_cast<const RES_SPRITE&>(item(m, 0)).z, 0.0f);
    EXPECT_EQ(static_cast<const RES_ANIMATION&>(item(m, 1)).mode, 0);
    EXPECT_EQ(static_cast<const RES_ANIMATION&>(item(m, 1)).frames, 1);
    // The flags combine in either order, and a blank before the comma does no harm.
    EXPECT_EQ(static_cast<const RES_ANIMATION&>(item(m, 2)).blend, 6);
    EXPECT_EQ(static_cast<const RES_ANIMATION&>(item(m, 2)).frames, 3);
    // Keys the reader does not know are passed over with what follows them, whether "= 12" or ",
    // 7", and the known keys after them still count.
    EXPECT_EQ(static_cast<const RES_SPRITE&>(item(m, 3)).textureName, "t");
    EXPECT_EQ(static_cast<const RES_SPRITE&>(item(m, 3)).z, 0.5f);
    // A word does not stop at a brace, so the name keeps it and the token
    // meant as the brace is dropped in its place.
    EXPECT_EQ(item(m, 4).name, "glued{");
    // ZORDER was the token taken for the brace, so its "= 0.5" belongs to no key and the depth
    // stays 0. RECT comes after that and is read normally.
    EXPECT_EQ(static_cast<const RES_SPRITE&>(item(m, 4)).z, 0.0f);
    EXPECT_EQ(static_cast<const RES_SPRITE&>(item(m, 4)).w, 3.0f);
    EXPECT_EQ(item(m, 5).group, 12);
    // When a key is repeated, the last value stays.
    EXPECT_EQ(static_cast<const RES_SOUND&>(item(m, 5)).fileName, "b.wav");
    // The end of the script closes an open section, and the values read so far are kept.
    EXPECT_EQ(static_cast<const RES_SPRITE&>(item(m, 6)).h, 6.0f);
}

TEST_F(ResMgr, IncludesWorkToAnyDepthAndKeepTheReadingOrder)
{
    write("main.vrc", "TEXT \"t1\" \"one\"\nINCLUDE \"sub/a.vrc\"\nTEXT \"t5\" \"five\"");
    // "B.VRC" is found as b.vrc in the root folder, although the script naming it lies in sub.
    // Included names are therefore not taken relative to the including script, and their case does
    // not matter.
    write("sub/a.vrc", "TEXT \"t2\" \"two\"\nINCLUDE \"B.VRC\"\nTEXT \"t4\" \"four\"");
    write("b.vrc", "TEXT \"t3\" \"three\"");
    vornResMgr m;
    EXPECT_TRUE(m.LoadScript("main.vrc"));
    ASSERT_EQ(m.GetItemCount(), 5);
    // Names in the order t1 to t5 show that an included script is read at the place of its INCLUDE
    // line, before the rest of the outer script.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(item(m, i).name, "t" + std::to_string(i + 1));

    // A later script appends; a missing one adds nothing.
    EXPECT_TRUE(m.LoadScript("b.vrc"));
    EXPECT_FALSE(m.LoadScript("missing.vrc"));
    // The five items plus the second t3 from b.vrc make 6: a repeated name is added again, not
    // merged.
    EXPECT_EQ(m.GetItemCount(), 6);
}

TEST_F(ResMgr, ScriptsThatIncludeThemselvesEnd)
{
    // The reading goes a, then other.vrc with b. There LOOP.vrc is skipped because loop.vrc is
    // still being read, whatever the case of the name. Then twice.vrc gives c two times, and the
    // last INCLUDE is skipped like the first. Only a script that is still open is refused; a
    // finished one may be read again.
    write("loop.vrc", "TEXT \"a\" \"1\"\nINCLUDE \"other.vrc\"\nINCLUDE \"loop.vrc\"");
    write("other.vrc",
          "TEXT \"b\" \"2\"\nINCLUDE \"LOOP.vrc\"\nINCLUDE \"twice.vrc\"\nINCLUDE \"twice.vrc\"");
    write("twice.vrc", "TEXT \"c\" \"3\"");
    vornResMgr m("loop.vrc");
    ASSERT_EQ(m.GetItemCount(), 4); // a, b, and the script included twice read twice
    EXPECT_EQ(item(m, 2).name, "c");
    EXPECT_EQ(item(m, 3).name, "c");
}

TEST_F(ResMgr, LookupsAnswerByTypeAndNameOrTheFailureValue)
{
    write("all.vrc", kEveryKind);
    vornResMgr m("all.vrc");

    vornSprite* sprite = m.GetSprite("atlas"); // shares its name with a texture
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, m.GetSprite("atlas")); // created once
    EXPECT_EQ(sprite->hotX, 5.0f);
    EXPECT_EQ(sprite->quad.blend, 5);
    EXPECT_EQ(sprite->quad.v[0].col, 0x80FF0000u);
    EXPECT_EQ(sprite->quad.v[2].z, 0.25f);
    EXPECT_TRUE(sprite->flipX);

    vornAnimation* anim = m.GetAnimation("swim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->mode, 7);
    EXPECT_EQ(anim->frameCount, 4);
    // No oyster.vaf or font4.vfnt exists in the folder, so these objects are created even when
    // their files cannot be loaded.
    EXPECT_NE(m.GetVAF("oyster"), nullptr);
    vornFont* font = m.GetFont("font4");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->scale, 0.5f);
    EXPECT_EQ(font->tracking, 2.0f);
    // No key in the FONT section sets these two, so they stay at 1.
    EXPECT_EQ(font->proportion, 1.0f);
    EXPECT_EQ(font->spacing, 1.0f);

    // The wrong type or an unknown name answers the failure value.
    EXPECT_EQ(m.GetAnimation("atlas"), nullptr);
    EXPECT_EQ(m.GetSprite("swim"), nullptr);
    EXPECT_EQ(m.GetFont("nothing"), nullptr);
    EXPECT_EQ(m.GetVAF("nothing"), nullptr);
    EXPECT_EQ(m.GetTexture("nothing"), nullptr);
    EXPECT_EQ(m.GetSound("nothing"), 0);
    EXPECT_EQ(m.GetMusic("nothing"), 0);
    EXPECT_STREQ(m.GetText("nothing"), "");
    EXPECT_STREQ(m.GetText("hello"), ""); // names are case-sensitive
    EXPECT_STREQ(m.GetText(nullptr), "");
}

TEST_F(ResMgr, PrecacheVisitsEveryItemOnceEvenWhenFilesAreMissing)
{
    // None of the files exist: every creation fails, and still the precache
    // offers each item once and then ends.
    write("all.vrc", kEveryKind);
    vornResMgr m("all.vrc");
    // Counts the calls that answered true, including those for items whose creation failed. The
    // limit of 100 turns a precache that keeps offering a failed item into a failed test instead
    // of an endless loop.
    int created = 0;
    while (m.PrecacheNext(-1) && created < 100)
        ++created;
    EXPECT_EQ(created, 7); // every item but the text
    EXPECT_FALSE(m.PrecacheNext(-1));
    EXPECT_NE(m.GetSprite("atlas"), nullptr); // lookups still work
    EXPECT_EQ(m.GetTexture("atlas"), nullptr);
}

TEST_F(ResMgr, PrecacheAndPurgeTakeOneGroupOrAll)
{
    write("all.vrc", kEveryKind);
    vornResMgr m("all.vrc");
    EXPECT_TRUE(m.PrecacheNext(3)); // the sprite of group 3
    EXPECT_FALSE(m.PrecacheNext(3));
    EXPECT_TRUE(item(m, 1).HasObject());
    EXPECT_FALSE(item(m, 2).HasObject());

    // Purging removes the items themselves and not just their objects: 8 items become 7, and the
    // sprite can no longer be looked up.
    m.Purge(3);
    ASSERT_EQ(m.GetItemCount(), 7);
    EXPECT_EQ(m.GetSprite("atlas"), nullptr);
    // Still without an object after the precache of group 3, the animation is created by this
    // lookup.
    EXPECT_NE(m.GetAnimation("swim"), nullptr);
    m.Purge(-1);
    EXPECT_EQ(m.GetItemCount(), 0);
    EXPECT_STREQ(m.GetText("Hello"), "");
}

TEST_F(ResMgr, SearchPathsAreFoldersBelowTheWorkingFolder)
{
    write("lang/texts.vrc", "TEXT \"k\" \"from lang\"");
    // With the scratch folder detached, the scripts below can be found only through the search
    // paths.
    core->DetachAllFileSystems();
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    vornResMgr m;
    EXPECT_TRUE(m.AddSearchPath(nullptr));
    EXPECT_TRUE(m.AddSearchPath("lang"));
    EXPECT_FALSE(m.AddSearchPath("no-such-folder"));
    // The working folder is put back before anything is loaded, so the paths must have been tied
    // to the folder that was current when they were added. "texts.vrc" is then found through
    // "lang", and "lang/texts.vrc" through the path added with nullptr, which stands for the
    // working folder itself.
    fs::current_path(previous);
    EXPECT_TRUE(m.LoadScript("texts.vrc"));
    EXPECT_TRUE(m.LoadScript("lang/texts.vrc"));
    EXPECT_STREQ(m.GetText("k"), "from lang");
}
