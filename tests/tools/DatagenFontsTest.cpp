// The game's fonts as the game draws them: found in the generated data by
// the resource manager, tinted as the screens tint them and drawn over pale
// and deep backgrounds; their advances keep centred lines on whole pixels,
// and their texts fit the screens' fixed layouts. With TIDEWANDER_SHOTS set
// to a folder, the drawn sheet is saved there as fonts.png to look at.
#include "CoreHarness.h"
#include "DataTree.h"
#include "Fonts.h"
#include "RES_Items.h"
#include "ScreenShots.h"
#include "vornFont.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kGameFolder = "game";
const char* const kSearchFolders[] = {"data", "sound", "script", "levels", "image", "lang", "font", "fsdata"};
constexpr uint32 kPale = 0xFFF2EADB;  // sand in sunlight, a white panel
constexpr uint32 kDeep = 0xFF0A2A57;  // deep water
constexpr uint32 kWhite = 0xFFFFFFFF; // the tints the screens use
constexpr uint32 kRed = 0xFFFF0000;
constexpr uint32 kYellow = 0xFFFFFF00;
constexpr uint32 kGreen = 0xFF00FF00;
const char* const kFontNames[] = {"font4", "sevilla_decor", "arial_pro", "msg_font", "num"};
// Samples with Cyrillic ("Нет хода!", "Уровень", "Жемчужина") in the
// game's 8-bit encoding.
const char* const kSample = "Tidewander 12:34 \xCD\xE5\xF2 \xF5\xEE\xE4\xE0! \xD3\xF0\xEE\xE2\xE5\xED\xFC";
const char* const kDigits = "00123450 01:59";

struct Record
{
    int32_t x, y, w, h, pre, post;
};

class DatagenFonts : public ::testing::Test
{
  protected:
    testing_support::CoreWindow window;
    c_VORN* core = window.core;
    std::unique_ptr<vornResMgr> manager;

    void SetUp() override
    {
        ASSERT_TRUE(window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(core->AttachFileSystem(fs::absolute(kGameFolder).c_str(), 0));
        for (const char* folder : kSearchFolders)
            ASSERT_TRUE(core->AttachFileSystem(fs::absolute(fs::path(kGameFolder) / folder).c_str(), 0));
        manager = std::make_unique<vornResMgr>();
        ASSERT_TRUE(manager->LoadScript("nerilla.vrc"));
    }
    void TearDown() override
    {
        manager.reset();
        core->DetachAllFileSystems();
    }

    vornFont* font(const char* name)
    {
        vornFont* f = manager->GetFont(name);
        EXPECT_TRUE(f && f->height > 0) << name;
        return f;
    }

    static void fill(c_VORN* core, float x, float y, float w, float h, uint32 argb)
    {
        vornQuad q{};
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        for (int i = 0; i < 4; ++i)
            q.v[i] = {xs[i], ys[i], 0.5f, argb, 0, 0};
        q.tex = nullptr;
        q.blend = 2;
        core->DrawQuad(&q);
    }
};

double lumaOf(uint32_t argb)
{
    return (0.2126 * ((argb >> 16) & 0xFF) + 0.7152 * ((argb >> 8) & 0xFF) + 0.0722 * (argb & 0xFF)) / 255;
}

std::vector<Record> recordsOf(const std::string& fontFile)
{
    const DataTree tree = DataTree::fromDisk(kGameFolder);
    const Bytes* vfnt = tree.find("font/" + fontFile);
    std::vector<Record> out(256);
    if (vfnt && vfnt->size() == 6156)
        std::memcpy(out.data(), vfnt->data() + 12, 256 * sizeof(Record));
    return out;
}
} // namespace

TEST_F(DatagenFonts, EveryFontReadsOverPaleAndDeepWaterInTheGamesTints)
{
    constexpr float kRow = 92;
    ASSERT_TRUE(core->BeginScene(nullptr));
    core->ClearBuffers(0, true, true, false);
    fill(core, 0, 0, 512, 768, kPale);
    fill(core, 512, 0, 512, 768, kDeep);
    // Each font in one row: the sample at full size in white over both
    // backgrounds, then in the three tints at the scales the screens use.
    struct Probe
    {
        const char* font;
        int x, y, w, h;
        bool pale;
        uint32 tint;
    };
    std::vector<Probe> probes;
    for (int i = 0; i < 5; ++i)
    {
        vornFont* f = font(kFontNames[i]);
        ASSERT_NE(f, nullptr);
        const char* text = std::strcmp(kFontNames[i], "num") == 0 ? kDigits : kSample;
        const float y = 8 + i * kRow * 1.6f;
        const float scale = std::min(1.0f, 500 / f->GetStringWidth(text, false));
        f->scale = scale;
        for (const auto& [x, pale] : {std::pair{256, true}, {768, false}})
        {
            f->SetColor(kWhite);
            f->Render(x, y, FONT_CENTER, text);
            const int w = static_cast<int>(f->GetStringWidth(text, false));
            probes.push_back({kFontNames[i], x - w / 2, static_cast<int>(y), w,
                              static_cast<int>(f->height * scale), pale, kWhite});
        }
        const uint32 tints[] = {kRed, kYellow, kGreen};
        f->scale = 0.6f;
        const float step = f->GetStringWidth("12:34 Marina", false) + 16;
        for (int t = 0; t < 3; ++t)
            for (int side = 0; side < 2; ++side)
            {
                f->SetColor(tints[t]);
                const float x = 12 + side * 512 + t * step;
                f->Render(x, y + f->height * scale + 6, FONT_LEFT, "12:34 Marina");
            }
        f->scale = 1;
        f->SetColor(kWhite);
    }
    core->EndScene();
    std::vector<uint32_t> screen;
    int w = 0, h = 0;
    ASSERT_TRUE(window.core->ReadBackPixels(nullptr, screen, w, h));
    saveShotIfAsked("fonts", screen, w, h);

    // Over the pale ground the ink ring shows dark; over deep water the
    // fill shows white. Both need the fill white and the ring dark.
    for (const Probe& p : probes)
    {
        double darkest = 1, brightest = 0;
        for (int y = p.y; y < p.y + p.h && y < h; ++y)
            for (int x = std::max(0, p.x); x < p.x + p.w && x < w; ++x)
            {
                const double l = lumaOf(screen[static_cast<size_t>(y) * w + x]);
                darkest = std::min(darkest, l);
                brightest = std::max(brightest, l);
            }
        if (p.pale)
            EXPECT_LT(darkest, 0.25) << p.font << " has no dark outline to stand out from a pale ground";
        else
            EXPECT_GT(brightest, 0.95) << p.font << " has no white fill";
    }
}

TEST_F(DatagenFonts, AdvancesAreEvenSoCentredLinesLandOnWholePixels)
{
    for (int i = 0; i < manager->GetItemCount(); ++i)
    {
        const RES_ITEM* item = manager->GetItem(i);
        if (item->type != RESTYPE_FONT)
            continue;
        const auto* fontItem = static_cast<const RES_FONT*>(item);
        EXPECT_EQ(std::fmod(fontItem->tracking, 2.0f), 0.0f) << item->name << ": tracking is even or 0";
        int glyphs = 0;
        for (const Record& r : recordsOf(fontItem->fileName))
            if (r.x != -1)
            {
                EXPECT_EQ((r.pre + r.w + r.post) % 2, 0) << item->name;
                ++glyphs;
            }
        EXPECT_GT(glyphs, 150) << item->name;
    }
    // The score's digits all take one advance, so a counting score keeps
    // its place.
    const std::vector<Record> num = recordsOf("num.vfnt");
    for (char c = '1'; c <= '9'; ++c)
        EXPECT_EQ(num[c].pre + num[c].w + num[c].post, num['0'].pre + num['0'].w + num['0'].post) << c;
}

TEST_F(DatagenFonts, TextsFitTheScreensFixedLayouts)
{
    // What a screen draws at a fixed place, at its scale, and the room the
    // layout leaves before the next thing on the line.
    struct Case
    {
        const char* font;
        float scale;
        const char* text;
        float room;
        const char* where;
    } cases[] = {
        {"sevilla_decor", 0.6f, "59:59", 46, "own time column, 50 px before the own score"},
        {"sevilla_decor", 0.6f, "--:--", 46, "own time column, 50 px before the own score"},
        {"sevilla_decor", 0.6f, "88888", 51, "own score column, 55 px before the record time"},
        {"sevilla_decor", 0.6f, "80.", 66, "level number, 70 px before the own time"},
        {"sevilla_decor", 0.6f, "59:59 - Delphine", 226, "record time, 230 px before the record score"},
        {"sevilla_decor", 1.0f, "71-80", 76, "tab label, tabs 80 px apart"},
        {"sevilla_decor", 0.85f, "Delphine", 230, "a player's name in the 237 px profile columns"},
        {"num", 0.6f, "88888888", 280, "the game bar's score, from x 730 to the screen's edge"},
        {"msg_font", 1.0f, "\xCD\xE5\xF2 \xF5\xEE\xE4\xE0!", 1000, "the no-move message across the board"},
        {"msg_font", 1.0f, "x2 x3 x4 x5", 400, "the chain multipliers at the cursor"},
        {"font4", 0.6f, "Level 80: The Sunken Garden", 560, "the level name in the game bar"},
    };
    for (const Case& c : cases)
    {
        vornFont* f = font(c.font);
        ASSERT_NE(f, nullptr);
        f->scale = c.scale;
        EXPECT_LE(f->GetStringWidth(c.text, false), c.room) << c.font << " \"" << c.text << "\": " << c.where;
        f->scale = 1;
    }
}
