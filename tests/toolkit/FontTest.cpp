#include "ScratchData.h"
#include "vornFont.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Glyphs of width 10, pre 1 and post 2 (advance 13) for "a" to "e", "A" and
// "B"; "x" is 4 pixels high, the rest 12; "?" is left out unless asked for.
std::vector<uint8_t> lettersFont(bool withQuestionMark)
{
    VfntBuilder b;
    for (int c : {'a', 'b', 'c', 'd', 'e', 'A', 'B'})
        b.Set(c, (c - 'A') * 12, 0, 10, 12, 1, 2);
    b.Set('x', 0, 20, 6, 4, 0, 0);
    b.Set('y', 0, 40, 6, 4, 0, 0);
    if (withQuestionMark)
        b.Set('?', 100, 20, 5, 12, 0, 1); // advance 6
    return b.bytes;
}
} // namespace

TEST(vornFont, MeasuresTheSumOfAdvances)
{
    ScratchData data;
    data.Write("letters.vfnt", lettersFont(false));
    data.Write("withq.vfnt", lettersFont(true));
    vornFont font("letters.vfnt");
    vornFont withQ("withq.vfnt");
    EXPECT_EQ(font.height, 12.0f);

    struct Case
    {
        const char* text;
        bool widest;
        float plain, withQuestionMark;
    } cases[] = {
        {"AB", false, 26, 26},
        {"abc\r\nde", false, 39, 45}, // the carriage return counts as "?"
        {"abc\r\nde", true, 39, 45},
        {"de\r\nabc", true, 39, 39}, // after the line ends, CR and LF are skipped
        {"ab\nabcde\nc", true, 65, 65},
        {"ab\nabcde\nc", false, 26, 26},
        {"\n\nxy", false, 0, 0},
        {"\n\nxy", true, 12, 12},
        {"a\x01"
         "b",
         false, 26, 32}, // no glyph: "?" when there is one
        {"", true, 0, 0},
        {"\xE9\xFF", false, 0, 12}, // codes above 127 index as bytes
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(font.GetStringWidth(c.text, c.widest), c.plain) << c.text;
        EXPECT_EQ(withQ.GetStringWidth(c.text, c.widest), c.withQuestionMark) << c.text;
    }
    EXPECT_EQ(font.GetStringWidth(nullptr, false), 0.0f);

    // Scale, proportion and tracking all widen the line.
    font.scale = 2;
    EXPECT_EQ(font.GetStringWidth("AB", false), 52.0f);
    font.proportion = 0.5f;
    font.tracking = 3;
    EXPECT_EQ(font.GetStringWidth("AB", false), (16 + 16) * 2 * 0.5f);
}

TEST(vornFont, IncompleteOrForeignFilesGiveAnEmptyFont)
{
    std::vector<uint8_t> good = lettersFont(true);
    std::vector<uint8_t> shortFile(good.begin(), good.end() - 1);
    std::vector<uint8_t> foreign = good;
    foreign[0] = 'X';
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool write;
    } cases[] = {
        {"missing.vfnt", {}, false},
        {"empty.vfnt", {}, true},
        {"magic-only.vfnt", {'V', 'F', 'N', 'T'}, true},
        {"tiny.vfnt", {'V', 'F'}, true},
        {"short.vfnt", shortFile, true},
        {"foreign.vfnt", foreign, true},
    };
    for (const Case& c : cases)
    {
        ScratchData data;
        if (c.write)
            data.Write(c.name, c.bytes);
        auto font = std::make_unique<vornFont>(c.name);
        EXPECT_EQ(font->GetStringWidth("abc?", true), 0.0f) << c.name;
        EXPECT_EQ(font->height, 0.0f) << c.name;
        EXPECT_FALSE(font->Render(0, 0, FONT_CENTER, "abc\nde"));
        vornFont::Printf(font.get(), 0, 0, FONT_LEFT, "%d %s", 42, "x");
        font->SetColor(0xFF00FF00);
        font->SetZ(0.1f);
        font->SetBlendMode(0);
    }
    vornFont::Printf(nullptr, 0, 0, FONT_LEFT, "%s", "no font");
}
