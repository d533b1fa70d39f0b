/*
 * Feeds short texts to the tokenizer and checks the type, text and line number of each token, then
 * the conversions to numbers, colours and truth values. Init has to come first and is given the
 * buffer with its size; each Next then replaces the current type and text, and the typed getters
 * work on that current text. The helpers own the buffer and add the byte that Init overwrites,
 * except where a test is about that byte itself.
 */
#include "vornTokenizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Tokens = std::vector<std::pair<int, std::string>>;

// The tokenizer sacrifices the buffer's last byte; files end with a line end.
struct Text
{
    explicit Text(const std::string& s) : bytes(s.begin(), s.end()) { bytes.push_back('\n'); }
    std::vector<char> bytes;
    vornTokenizer tok;
    // Hands out a pointer into bytes, so this object has to live as long as tokens are read from
    // it.
    vornTokenizer& start()
    {
        tok.Init("test.txt", bytes.data(), static_cast<int>(bytes.size()));
        return tok;
    }
};

// Collects the tokens up to the end of the text. The texts are copied into strings because the
// next call overwrites tok.text. The guard ends a tokenizer that never reports TK_END, and also
// limits a test text to 100 tokens.
Tokens tokenize(const std::string& s)
{
    Text t(s);
    vornTokenizer& tok = t.start();
    Tokens out;
    for (int guard = 0; guard < 100 && tok.Next() != TK_END; ++guard)
        out.emplace_back(tok.type, tok.text);
    return out;
}

// One token read from a text, for the typed getters.
struct One
{
    explicit One(const std::string& s) : text(s) { text.start().Next(); }
    Text text;
    vornTokenizer& tok() { return text.tok; }
};
} // namespace

TEST(vornTokenizer, KeywordTableHasEveryCodeInSearchOrder)
{
    // Where one keyword begins another, the longer one stands first: COLORADD before COLOR,
    // TEXTURE before TEXT, FONT before FON. Keywords match as prefixes, so in the other order the
    // short one would win and leave the rest of the long one behind as a word.
    const std::pair<const char*, int> table[] = {
        {"{", 6},           {"}", 7},           {"[", 6},           {"]", 7},          {"=", 9},
        {",", 8},           {"true", 5},        {"false", 5},       {"TRUE", 5},       {"FALSE", 5},
        {"DISTORTION", 10}, {"NOPINGPONG", 11}, {"ALPHABLEND", 12}, {"ANIMATION", 13}, {"FILENAME", 14},
        {"PINGPONG", 15},   {"PARTICLE", 16},   {"COLORADD", 17},   {"COLORMUL", 18},  {"NOZWRITE", 19},
        {"ALPHAADD", 20},   {"TEXTURE", 21},    {"HOTSPOT", 22},    {"INCLUDE", 23},   {"MIPMAP", 24},
        {"SPRITE", 25},     {"ZORDER", 26},     {"FRAMES", 27},     {"NOLOOP", 28},    {"ZWRITE", 29},
        {"MUSIC", 30},      {"SOUND", 31},      {"COLOR", 35},      {"BLEND", 32},     {"SCALE", 33},
        {"TRACK", 34},      {"RECT", 36},       {"MESH", 37},       {"FLIP", 38},      {"MODE", 39},
        {"FONT", 40},       {"LOOP", 41},       {"TEXT", 42},       {"FPS", 43},       {"ROT", 44},
        {"FWD", 45},        {"REV", 46},        {"VAF", 47},        {"AQUARIUM", 48},  {"CAUSTIC", 49},
        {"NERILLA", 50},    {"BUBBLE", 51},     {"STATIC", 52},     {"SHADOW", 53},    {"OYSTER", 54},
        {"ALGAE", 55},      {"FISH", 56},       {"FON", 57},        {"SUN", 58},       {"CRAB", 59},
        {"LEVEL", 60},      {"POSITIONS", 61},  {"TIME", 62},       {"BALL", 63},      {"CELL", 64},
    };
    // The number of entries also has to stay within the 100 tokens that tokenize() collects.
    static_assert(std::size(table) == 65);
    std::string all;
    for (auto& [text, code] : table)
        all += std::string(text) + " ";
    Tokens got = tokenize(all);
    ASSERT_EQ(got.size(), std::size(table));
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ(got[i].first, table[i].second) << table[i].first;
        EXPECT_EQ(got[i].second, table[i].first);
    }
}

TEST(vornTokenizer, ReadsEachRuleAndTrap)
{
    const int N = TK_NUMBER, S = TK_STRING, W = TK_WORD;
    // A word runs on to a blank, an equals sign or a comma, taking braces, quotes and slashes
    // along. A run that begins with digits may go on into hexadecimal letters, which makes it a
    // string, and the next digit then starts a new token: 1e5 is read as the string "1e" and the
    // number "5". In 12px the p is no hexadecimal letter, so the number ends before it.
    struct Case
    {
        const char* input;
        Tokens expected;
    } cases[] = {
        {"a=b,c", {{W, "a"}, {TK_EQUALS, "="}, {W, "b"}, {TK_COMMA, ","}, {W, "c"}}},
        // keywords are prefixes; the first entry of the table wins
        {"FONTX", {{TK_FONT, "FONT"}, {W, "X"}}},
        {"FON FONT", {{TK_FON, "FON"}, {TK_FONT, "FONT"}}},
        {"COLORADD COLOR TEXT", {{TK_COLORADD, "COLORADD"}, {TK_COLOR, "COLOR"}, {TK_TEXT, "TEXT"}}},
        {"TEXTURE2", {{TK_TEXTURE, "TEXTURE"}, {N, "2"}}},
        {"SUNRAY LEVEL1", {{TK_SUN, "SUN"}, {W, "RAY"}, {TK_LEVEL, "LEVEL"}, {N, "1"}}},
        {"trueish", {{TK_BOOL, "true"}, {W, "ish"}}},
        {"fonts", {{W, "fonts"}}}, // keywords are case-sensitive
        // braces are keywords, but words run through them
        {"{abc", {{TK_OPEN, "{"}, {W, "abc"}}},
        {"abc} [x]", {{W, "abc}"}, {TK_OPEN, "["}, {W, "x]"}}},
        {"a//b", {{W, "a//b"}}},
        {"name\"q\"", {{W, "name\"q\""}}},
        // numbers, and number runs that go on with hexadecimal letters
        {"-12.5 .5 1.5.3", {{N, "-12.5"}, {N, ".5"}, {N, "1.5.3"}}},
        {"80FF80FF", {{S, "80FF"}, {S, "80FF"}}},
        {"1e5", {{S, "1e"}, {N, "5"}}},
        {"12px", {{N, "12"}, {W, "px"}}},
        {"FFFFFFFF", {{W, "FFFFFFFF"}}},
        // strings have no escapes and end at a line end
        {"\"a b, = {\" c", {{S, "a b, = {"}, {W, "c"}}},
        {"\"open\nnext", {{S, "open"}, {W, "next"}}},
        {"\"\"", {{S, ""}}},
        // comments run to the line end
        {"x // y z\r\nw", {{W, "x"}, {W, "w"}}},
        {"// only a comment", {}},
        {" \t\r\n ", {}},
        // a byte-order signature glued to a keyword hides it
        {"\xEF\xBB\xBFTEXTURE", {{W, "\xEF\xBB\xBFTEXTURE"}}},
        {"\x01\xC0\xE9 x", {{W, "\x01\xC0\xE9"}, {W, "x"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokenize(c.input), c.expected) << c.input;
}

TEST(vornTokenizer, InitSacrificesTheLastByteAndCountsLines)
{
    // Set up without the Text helper, so that no line end is added and the brace itself is the
    // last byte.
    std::vector<char> raw = {'A', ' ', '}'};
    vornTokenizer tok;
    tok.Init("x", raw.data(), static_cast<int>(raw.size()));
    EXPECT_EQ(tok.type, 0);
    EXPECT_EQ(tok.line, 1);
    EXPECT_EQ(tok.Next(), TK_WORD);
    EXPECT_EQ(tok.Next(), TK_END); // the closing brace became the terminator
    EXPECT_EQ(raw[2], '\0');
    // Reading on past the end is allowed and keeps answering TK_END with an empty text.
    EXPECT_EQ(tok.Next(), TK_END);
    EXPECT_STREQ(tok.text, "");

    Text lines("a\nb\r\n\n// c\nd \"s\ne");
    vornTokenizer& t = lines.start();
    t.Next();
    EXPECT_EQ(t.line, 1);
    t.Next();
    EXPECT_EQ(t.line, 2);
    t.Next();
    EXPECT_STREQ(t.text, "d");
    // Four line ends come before the d: after a, after b, the empty line and the one that closes
    // the comment. A \r\n pair counts once.
    EXPECT_EQ(t.line, 5);
    t.Next(); // the line end that stops a string is not counted
    t.Next();
    EXPECT_STREQ(t.text, "e");
    EXPECT_EQ(t.line, 5);
    EXPECT_STREQ(t.name, "test.txt");
}

TEST(vornTokenizer, EmptyBuffersEndAtOnceWithoutWriting)
{
    // Neither byte is zero, so a terminator written into an empty buffer would show.
    char sentinel[2] = {'#', 'x'};
    vornTokenizer tok;
    tok.Init("empty", sentinel, 0);
    EXPECT_EQ(tok.Next(), TK_END);
    EXPECT_EQ(sentinel[0], '#');
    tok.Init("neg", sentinel, -5);
    EXPECT_EQ(tok.Next(), TK_END);
    // A null buffer ends at once, whatever size is claimed for it.
    tok.Init("null", nullptr, 100);
    EXPECT_EQ(tok.Next(), TK_END);
    // A single byte is enough for the terminator, and nothing is left to read.
    char one[1] = {'Q'};
    tok.Init("one", one, 1);
    EXPECT_EQ(tok.Next(), TK_END);
    EXPECT_EQ(one[0], '\0');
    // A tokenizer that never saw Init is already at its end.
    vornTokenizer fresh;
    EXPECT_EQ(fresh.Next(), TK_END);
}

TEST(vornTokenizer, OverlongRunsAreCutAndConsumedWhole)
{
    // One round each for a word, a number and a quoted string, since each of them has to respect
    // the limit of the text buffer.
    for (char c : {'w', '7', '"'})
    {
        std::string run(3000, c == '"' ? 'q' : c);
        std::string input = (c == '"' ? "\"" + run + "\"" : run) + " tail";
        Text t(input);
        vornTokenizer& tok = t.start();
        tok.Next();
        // One place is kept for the terminator, so TEXT_SIZE - 1 characters remain. The rest of
        // the run is dropped, not handed out as further tokens, which is why "tail" comes next.
        EXPECT_EQ(std::string(tok.text), run.substr(0, vornTokenizer::TEXT_SIZE - 1)) << c;
        EXPECT_EQ(tok.Next(), TK_WORD);
        EXPECT_STREQ(tok.text, "tail");
    }
}

TEST(vornTokenizer, PushBackRereadsTheSameToken)
{
    Text t("MODE = LOOP, REV \"a b\" RECT 12 word");
    vornTokenizer& tok = t.start();
    EXPECT_EQ(tok.Next(), TK_MODE);
    // Passes over the equals sign, LOOP and the comma.
    tok.Next();
    tok.Next();
    tok.Next();
    EXPECT_EQ(tok.Next(), TK_REV);
    for (int expected : {TK_STRING, TK_RECT, TK_NUMBER, TK_WORD, TK_END})
    {
        int got = tok.Next();
        // Copied before the token is read again, because that writes into the same buffer.
        std::string text = tok.text;
        tok.PushBack();
        EXPECT_EQ(tok.Next(), got);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(tok.text, text);
    }
}

TEST(vornTokenizer, MatchKeywordIsAnInvertedPrefixTest)
{
    // False means a match, like the 0 of strcmp. The keyword comes first, and the text after it
    // only has to begin with it: "FONTX" matches FONT, while "FON" is too short.
    EXPECT_FALSE(vornTokenizer::MatchKeyword("FONT", "FONTX"));
    EXPECT_FALSE(vornTokenizer::MatchKeyword("FONT", "FONT"));
    EXPECT_TRUE(vornTokenizer::MatchKeyword("FONT", "FON"));
    EXPECT_TRUE(vornTokenizer::MatchKeyword("FONT", "FONX"));
    EXPECT_TRUE(vornTokenizer::MatchKeyword("FONT", "font"));
}

TEST(vornTokenizer, GetFloatReadsTheLongestDecimalPrefix)
{
    // Reading stops at the first character that no longer fits, so 1.5.3 gives 1.5, and an
    // exponent without digits is left out: "1e" gives 1. Nothing readable gives 0, and a value too
    // large gives the largest float, not infinity.
    struct Case
    {
        const char* text;
        float value;
    } cases[] = {
        {"1.5", 1.5f},
        {"-2.25", -2.25f},
        {"1.5.3", 1.5f},
        {"  7", 7.0f},
        {"+4", 4.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"2E-2", 0.02f},
        {"1e", 1.0f},
        {"3e+x", 3.0f},
        {"3.14159", 3.14159f},
        {"0.1", 0.1f},
        {"-0.0005", -0.0005f},
        {"123456789012345678901234", 1.23456789e23f},
        {"12px", 12.0f},
        {"", 0.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"abc", 0.0f},
        {"0x10", 0.0f},
        {"inf", 0.0f},
        {"nan", 0.0f},
        {"1e99999", 3.4028235e38f},
        {"1e-99999", 0.0f},
    };
    for (const Case& c : cases)
    {
        // The quotes keep the text in one token. Bare, 1e3 would be split after the e, and an
        // empty text could not be written at all.
        Text t("\"" + std::string(c.text) + "\"");
        vornTokenizer& tok = t.start();
        tok.Next();
        EXPECT_EQ(tok.GetFloat(), c.value) << c.text;
    }
}

TEST(vornTokenizer, GetIntReadsSignAndDigitsAndSaturates)
{
    // Values beyond the range of int stop at its ends instead of wrapping around. A decimal point
    // ends the number, so 1.9 is cut to 1 and not rounded.
    struct Case
    {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {" +3", 3},
        {"12abc", 12},
        {"1.9", 1},
        {"", 0},
        {"x1", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases)
    {
        Text t("\"" + std::string(c.text) + "\"");
        vornTokenizer& tok = t.start();
        tok.Next();
        EXPECT_EQ(tok.GetInt(), c.value) << c.text;
    }
}

TEST(vornTokenizer, GetHexFollowsTheNibbleRule)
{
    // Each character moves the value four bits up and adds its own digit, so of nine digits the
    // first is pushed out. Letters past F count as 15. A blank counts as its code less that of
    // '0', 32 - 48 = -16; moved up four bits that is 0xFFFFFF00, and the 1 after it gives
    // 0xFFFFFF01.
    struct Case
    {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"80ff80FF", 0x80FF80FFu},
        {"123456789", 0x23456789u},
        {"G", 15u},
        {"z", 15u},
        {" 1", 0xFFFFFF01u},
        {"", 0u},
    };
    for (const Case& c : cases)
    {
        Text t("\"" + std::string(c.text) + "\"");
        vornTokenizer& tok = t.start();
        tok.Next();
        EXPECT_EQ(static_cast<uint32_t>(tok.GetHex()), c.value) << c.text;
    }
    // A bare colour that starts with digits reads only up to its first letters.
    One bare("80FF80FF");
    EXPECT_EQ(bare.tok().GetHex(), 0x80FF);
}

TEST(vornTokenizer, IsTrueLooksAtTheFirstCharacterOnly)
{
    // These arrive as three different token types, a truth value, a word and the TEXTURE keyword:
    // the type does not matter, only the leading T in either case.
    for (const char* yes : {"TRUE", "true", "T", "TEXTURE"})
    {
        One o(yes);
        EXPECT_TRUE(o.tok().IsTrue()) << yes;
    }
    // A 1 is not true here. The quotes are needed for the empty text, which would otherwise give
    // no token.
    for (const char* no : {"FALSE", "1", ""})
    {
        One o(std::string("\"") + no + "\"");
        EXPECT_FALSE(o.tok().IsTrue()) << no;
    }
}
