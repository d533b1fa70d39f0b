// The resource script writer: the grammar the game's reader takes, and the
// checks that keep the game from missing or confusing a resource.
#include "ImageFiles.h"
#include "ResourceScript.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Builds small resource scripts in memory and compares what the writer makes of them with fixed
// strings and numbers. Items pass through scriptOf into one script part; from there render gives
// the text to search and check gives a list of problems, which mentions searches by substring.
// Check also needs a DataTree, because file names, picture sizes and glyph tables are looked up
// there. The remaining tests call the name hash, the text conversion and the default record writer
// directly, without a part of their own.
constexpr const char* kPart = "script/test.vrc";

// The initializer list holds copies of the items, so a caller must finish setting an item's fields
// before passing it here. All items go under kPart, so rendering that one part gives them all.
ResourceScript scriptOf(std::initializer_list<ResourceItem> items)
{
    ResourceScript script;
    for (const ResourceItem& item : items)
        script.add(kPart, "Test items", item);
    return script;
}

// The zeroed pixels are enough because the cases depend on the picture's size, such as a frame
// that must lie inside it. The count is widened to size_t before the multiplication so that it is
// not done in int.
Bytes blankPng(int w, int h)
{
    Pixels p;
    p.width = w;
    p.height = h;
    p.argb.assign(static_cast<size_t>(w) * h, 0);
    return encodePng(p);
}

// Matches a fragment of a message, so a case can name its reason without fixing the full wording.
// An empty list gives false, and further problems in the list do no harm.
bool mentions(const std::vector<std::string>& problems, const std::string& what)
{
    for (const std::string& p : problems)
        if (p.find(what) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST(DatagenScript, NameHashMatchesTheGamesHash)
{
    const struct
    {
        // A one-character name hashes to its own code, as "a" gives 0x61. For "\xC0" the byte 192
        // is read as -64, which as 32 unsigned bits is 0xFFFFFFC0; reading it as unsigned would
        // give 0xC0 and miss the resource.
        const char* name;
        uint32_t hash;
    } cases[] = {{"a", 0x61},
                 {"abc", 0x3025F862},
                 {"menu", 0x01911ABF},
                 {"bubbles", 0x2463AA67},
                 // Bytes above 127 count as negative, as signed characters.
                 {"\xC0", 0xFFFFFFC0}};
    for (const auto& c : cases)
        EXPECT_EQ(ResourceScript::NameHash(c.name), c.hash) << c.name;
}

TEST(DatagenScript, ItemsAreWrittenInTheReadersGrammar)
{
    ResourceItem sprite = ResourceItem::makeSprite("guiThing", "tex", {0, 0.5, 64, 32}, -3.25, 12);
    sprite.group = 3;
    sprite.color = 0x80FF00FF;
    // No alpha mode is among these flags, and the BLEND line expected below then says ALPHAADD,
    // while the font with its default blend says ALPHABLEND.
    sprite.blend = kBlendColorAdd | kBlendZWrite;
    sprite.z = 0.5;
    sprite.flipX = true;
    // The last argument holds the mode bits: 7 has to come out as LOOP, PINGPONG, REV, and the 0
    // of the next item as NOLOOP.
    ResourceItem looping = ResourceItem::makeAnimation("spin", "tex", {0, 0, 8, 8}, 4, 4, 2, 10, 7);
    ResourceItem once = ResourceItem::makeAnimation("once", "tex", {0, 0, 8, 8}, 4, 4, 2, 10, 0);
    ResourceItem font = ResourceItem::makeFont("font4", "font4.vfnt");
    font.scale = 0.75;
    const ResourceScript script =
        scriptOf({ResourceItem::makeTexture("tex", "tex.png"), sprite, looping, once, font,
                  ResourceItem::makeMusic("menu", "menu.ogg"), ResourceItem::makeText("Two", "A\nB")});
    const std::string text = script.render(kPart);

    // Each entry is looked for on its own, so the order of the items is not fixed, but an entry of
    // several lines fixes the order within it. The group follows the name only for the sprite,
    // which has group 3; "spin" has none written. The line break inside the text "A\nB" must come
    // out as a backslash and an n, keeping the TEXT item on one line.
    const char* expected[] = {
        "TEXTURE \"tex\" {\n    FILENAME = \"tex.png\"\n    MIPMAP = false\n}\n",
        "SPRITE \"guiThing\" , 3 {\n",
        "    RECT = 0, 0.5, 64, 32\n",
        "    HOTSPOT = -3.25, 12\n",
        "    BLEND = ALPHAADD, COLORADD, ZWRITE\n",
        "    COLOR = \"80FF00FF\"\n",
        "    ZORDER = 0.5\n",
        "    FLIP = true, false\n",
        "ANIMATION \"spin\" {\n",
        "    FRAMES = 2\n    FPS = 10\n    MODE = LOOP, PINGPONG, REV\n",
        "    MODE = NOLOOP\n",
        "FONT \"font4\" {\n    FILENAME = \"font4.vfnt\"\n    BLEND = ALPHABLEND\n",
        "    SCALE = 0.75\n",
        "MUSIC \"menu\" {\n    FILENAME = \"menu.ogg\"\n}\n",
        "TEXT \"Two\" \"A\\nB\"\n",
    };
    for (const char* e : expected)
        EXPECT_NE(text.find(e), std::string::npos) << e;
    EXPECT_EQ(text.back(), '\n');
    // Numbers must be written plainly, without a positive exponent such as 1e+06.
    EXPECT_EQ(text.find("e+"), std::string::npos);

    // The main script takes in the part by its bare file name: "script/test.vrc" is included as
    // "test.vrc".
    const std::string main = script.render(ResourceScript::kMainScript);
    EXPECT_NE(main.find("INCLUDE \"test.vrc\"\n"), std::string::npos);
    EXPECT_EQ(main.back(), '\n');
}

TEST(DatagenScript, CheckReportsWhatTheGameWouldMissOrConfuse)
{
    DataTree tree("unused");
    tree.add("image/strip.png", blankPng(64, 64));
    tree.add("sound/menu.ogg", Bytes{1});
    tree.add("font/bare.vfnt", Bytes{1});
    const ResourceItem texture = ResourceItem::makeTexture("strip", "strip.png");

    // Each item breaks one rule by a small step where there is a limit: 32 characters against 31,
    // and "menu_music_2" with 12 against 11. The animation "a" has two frames of 64 by 64 on a
    // picture of that same size, so its second frame has no room.
    const struct
    {
        const char* what;
        ResourceItem item;
        const char* problem;
    } cases[] = {
        {"a name over 31 characters", ResourceItem::makeText(std::string(32, 'n'), "x"), "1 to 31"},
        {"a music name over 11 characters", ResourceItem::makeMusic("menu_music_2", "menu.ogg"),
         "at most 11"},
        {"a file the tree lacks", ResourceItem::makeSound("click", "click.wav"), "no file"},
        {"a sprite over no texture", ResourceItem::makeSprite("s", "nothing", {0, 0, 8, 8}, 0, 0),
         "no texture"},
        {"frames past the picture",
         ResourceItem::makeAnimation("a", "strip", {0, 0, 64, 64}, 0, 0, 2, 10, kModeLoop), "outside"},
        {"an animation that never moves",
         ResourceItem::makeAnimation("b", "strip", {0, 0, 8, 8}, 0, 0, 2, 0, 0), "frame rate"},
        {"a quote in a text", ResourceItem::makeText("q", "say \"hi\""), "cannot take"},
        {"a font without its glyph texture", ResourceItem::makeFont("bare", "bare.vfnt"), "glyph texture"},
    };
    for (const auto& c : cases)
    {
        // The valid texture goes in with each item, so those that refer to "strip" find it and
        // fail for their own reason.
        const std::vector<std::string> problems = scriptOf({texture, c.item}).check(tree);
        EXPECT_TRUE(mentions(problems, c.problem)) << c.what;
    }

    // Every text must draw in every font.
    Bytes thin(6156, 0xFF);
    // The size is a 12-byte header and 256 glyph records of 24 bytes: 12 + 6144 = 6156. Filling
    // with 0xFF makes the x of each record -1, which marks a glyph as absent. Zeroing the records
    // of 'A', at 12 + 24 * 65 = 1572, and of '?', at 1524, makes just these two present.
    std::copy_n("VFNT", 4, thin.begin());
    for (unsigned char code : {'A', '?'})
        std::fill_n(thin.begin() + 12 + 24 * code, 24, 0);
    tree.add("font/thin.vfnt", thin);
    tree.add("font/thin.png", blankPng(8, 8));
    const std::vector<std::string> glyphs =
        scriptOf({ResourceItem::makeFont("thin", "thin.vfnt"), ResourceItem::makeText("drawable", "AA?"),
                  ResourceItem::makeText("undrawable", "AB")})
            .check(tree);
    // 'B' still has an absent record, so "AB" fails while "AA?" passes. The opening quote in the
    // second search matters: without it, "drawable" would also match inside "undrawable".
    EXPECT_TRUE(mentions(glyphs, "cannot draw TEXT \"undrawable\""));
    EXPECT_FALSE(mentions(glyphs, "\"drawable\""));

    // Lookups compare hashes only: two names with one hash clash within a
    // type, while one name may serve several types.
    EXPECT_TRUE(
        mentions(scriptOf({ResourceItem::makeText("YqLHgx", "1"), ResourceItem::makeText("pXLDYGE6Ek", "2")})
                     .check(tree),
                 "same name hash"));
    // Four frames of 32 by 32 fill the 64 by 64 picture exactly as two rows of two; in a single
    // row they would need a width of 128. The texture and the sprite share the name "strip"
    // without a clash.
    EXPECT_TRUE(
        scriptOf({texture, ResourceItem::makeSprite("strip", "strip", {0, 0, 32, 32}, 0, 0),
                  ResourceItem::makeAnimation("spin", "strip", {0, 0, 32, 32}, 16, 16, 4, 8, kModeLoop)})
            .check(tree)
            .empty());
}

TEST(DatagenScript, TextsAreWindows1251)
{
    const struct
    {
        const char* utf8;
        // Each character becomes one byte, though its UTF-8 form may take two or three. The last
        // row covers characters that lie outside the code page's unbroken run of letters from 0xC0
        // up.
        const char* cp1251;
    } cases[] = {{"Score: 100", "Score: 100"},
                 {"Нет хода!", "\xCD\xE5\xF2 \xF5\xEE\xE4\xE0!"},
                 {"Ёё — №", "\xA8\xB8 \x97 \xB9"}};
    for (const auto& c : cases)
        EXPECT_EQ(toCp1251(c.utf8), c.cp1251) << c.utf8;
    // These three bytes are well-formed UTF-8, so the refusal comes from the code page. In the
    // last case 0xD0 opens a two-byte character whose second byte is absent.
    EXPECT_THROW(toCp1251("\xE4\xB8\xAD"), std::runtime_error); // a character the code page lacks
    EXPECT_THROW(toCp1251("\xFF"), std::runtime_error);         // not UTF-8
    EXPECT_THROW(toCp1251("\xD0"), std::runtime_error);         // cut short
}

TEST(DatagenScript, DefaultRecordsSuitTheSaveFiles)
{
    ResourceScript script;
    writeRecordTexts(script);
    // Keyed by name for the lookups below. at() throws for a name that was not written, which
    // fails the test, whereas operator[] would quietly add an empty text; hence the count check
    // before "Emptily" is read.
    std::map<std::string, std::string> texts;
    for (const ResourceItem* item : script.items())
        texts[item->name] = item->text;

    ASSERT_TRUE(texts.count("Emptily"));
    EXPECT_FALSE(texts["Emptily"].empty());
    char key[64];
    // Starts at the largest int so that the first score passes. The comparison is strict, so two
    // equal scores in the top ten fail as well.
    int previous = 0x7FFFFFFF;
    for (int n = 1; n <= 10; ++n)
    {
        // The number is padded to two digits, so the names run from _01 to _10; the longest key
        // built in this test has 23 characters and fits the buffer.
        snprintf(key, sizeof key, "BestTop10Score_%02d", n);
        const int score = std::stoi(texts.at(key));
        EXPECT_LT(score, previous) << "the top ten is kept best first";
        previous = score;
        snprintf(key, sizeof key, "BestTop10ScorePlayer_%02d", n);
        EXPECT_FALSE(texts.at(key).empty());
    }
    for (int n = 1; n <= 80; ++n)
    {
        // A best time of 0 could never be beaten.
        snprintf(key, sizeof key, "BestLevelTime_%02d", n);
        EXPECT_GT(std::stod(texts.at(key)), 0.0) << key;
        snprintf(key, sizeof key, "BestLevelScore_%02d", n);
        EXPECT_GT(std::stoi(texts.at(key)), 0) << key;
        for (const char* holder : {"BestLevelTimePlayer_%02d", "BestLevelScorePlayer_%02d"})
        {
            snprintf(key, sizeof key, holder, n);
            EXPECT_FALSE(texts.at(key).empty());
            // The size counts bytes: a holder's name of 63 passes and one of 64 fails.
            EXPECT_LE(texts.at(key).size(), 63u);
        }
    }
}
