// The credits screen: its rows read from the keyword text (blocks, stray
// tokens, a missing brace, long rows), the scroll that starts over only once
// the last row has left the top, and the menu music that comes back when
// the credits close while it still fades out. Runs on the virtual clock
// over OpenAL Soft's null output.
#include "../core/SoundFixtures.h"

#include "Clock.h"
#include "cAbout.h"
#include "vornMusicMgr.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct ParseCase
{
    const char* text;
    std::vector<std::pair<int, std::string>> rows;
};

std::vector<std::pair<int, std::string>> parse(const std::string& text)
{
    std::vector<char> data(text.begin(), text.end());
    data.push_back('\n');
    vornArray<cAbout::Row> rows;
    cAbout::ParseRows(rows, "about.txt", data.data(), static_cast<int>(data.size()));
    std::vector<std::pair<int, std::string>> out;
    for (int i = 0; i < rows.Count(); ++i)
        out.emplace_back(rows.At(i).kind, rows.At(i).text);
    rows.Free();
    return out;
}

TEST(AboutRows, BlocksGiveHeadlinesAndLinesInFileOrder)
{
    const std::string longLine(80, 'x');
    const ParseCase cases[] = {
        {"HEADLINE \"Team\" { \"Ann\" \"Bo\" }\nHEADLINE \"Fonts\" { \"Fira\" }",
         {{0, "Team"}, {1, "Ann"}, {1, "Bo"}, {0, "Fonts"}, {1, "Fira"}}},
        // Stray tokens between blocks are skipped; a block may be empty.
        {"junk 12 \"loose\" HEADLINE \"Empty\" { } , HEADLINE \"Next\" { \"a\" }",
         {{0, "Empty"}, {0, "Next"}, {1, "a"}}},
        // The keyword is the whole text, case-sensitive.
        {"headline \"no\" { \"x\" } HEADLINES \"no\" { }", {}},
        // A missing closing brace ends the block at the end of the text.
        {"HEADLINE \"Open\" { \"one\" \"two\"", {{0, "Open"}, {1, "one"}, {1, "two"}}},
        {"", {}},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto rows = parse(c.text);
        EXPECT_EQ(rows, c.rows);
    }
    auto cut = parse("HEADLINE \"" + longLine + "\" { }");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].second, std::string(63, 'x'));
}

class AboutScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewander-about-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        write("menu.ogg", soundtest::SineOgg(1, soundtest::kRate * 4, 0.5));
        write("music.vrc", "MUSIC \"menu\" { FILENAME = \"menu.ogg\" }\n");
        platform::UseVirtualClock(1000, 0);
        core = static_cast<VORN_Impl*>(vornCreate(1));
        ASSERT_TRUE(core->InitSound());
        ASSERT_TRUE(core->AttachFileSystem(root.c_str(), 0));
        resources = std::make_unique<vornResMgr>("music.vrc");
        g_resManager = resources.get();
        g_musicManager = new vornMusicMgr(resources.get());
    }
    void TearDown() override
    {
        delete g_musicManager;
        g_musicManager = nullptr;
        g_resManager = nullptr;
        resources.reset();
        core->DoneSound();
        core->DetachAllFileSystems();
        core->Release();
        platform::UseRealClock();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void write(const char* name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write(const char* name, const std::string& text) { write(name, std::vector<uint8_t>(text.begin(), text.end())); }
    // Runs frames of dt until the scroll starts over; answers the largest
    // scroll reached before it did (or -1 when it never did).
    static float scrollUntilRestart(cAbout& about, float dt, int frames)
    {
        float highest = 0;
        for (int i = 0; i < frames; ++i)
        {
            about.Update(dt);
            about.Render();
            if (about.GetScroll() == 0)
                return highest;
            highest = about.GetScroll();
        }
        return -1;
    }
    void advanceSound(int ms)
    {
        for (int t = 0; t < ms; t += 10)
        {
            platform::AdvanceVirtualClock(10);
            core->UpdateSound(0.0f);
        }
    }

    fs::path root;
    VORN_Impl* core = nullptr;
    std::unique_ptr<vornResMgr> resources;
};

TEST_F(AboutScreen, ThePassStartsOverOnlyAfterTheLastRowLeftTheTop)
{
    // Rows take 75 + 40 + 40 + 75 + 40 = 270 pixels below y 700: the last
    // row leaves the top once the scroll passes 970.
    write("credits.txt", "HEADLINE \"A\" { \"b\" \"c\" } HEADLINE \"D\" { \"e\" }\n");
    cAbout about("credits");
    about.OnShow();
    ASSERT_EQ(about.GetRows().Count(), 5);
    ASSERT_NE(about.GetButton(), nullptr);
    const float highest = scrollUntilRestart(about, 0.1f, 400);
    EXPECT_GT(highest, 966.0f);
    EXPECT_LE(highest, 974.0f);
    // The wave phase runs on over a second visit; the scroll starts at 0.
    const float phase = about.GetWavePhase();
    about.OnHide();
    EXPECT_EQ(about.GetButton(), nullptr);
    EXPECT_EQ(about.GetRows().Count(), 0);
    about.OnShow();
    EXPECT_EQ(about.GetScroll(), 0);
    EXPECT_EQ(about.GetWavePhase(), phase);
    about.OnHide();
}

TEST_F(AboutScreen, AMissingFileShowsNoRowsAndRestartsPastTheBottom)
{
    cAbout about("missing");
    about.OnShow();
    EXPECT_EQ(about.GetRows().Count(), 0);
    const float highest = scrollUntilRestart(about, 0.1f, 400);
    EXPECT_GT(highest, 696.0f);
    EXPECT_LE(highest, 704.0f);
    about.OnHide();
}

TEST_F(AboutScreen, ClosingWhileTheMenuMusicFadesOutBringsItBack)
{
    // The menu opens the credits by fading its music out; the credits close
    // before the fade has ended.
    g_musicManager->Play("menu", true, 6);
    advanceSound(200);
    const int menu = resources->GetMusic("menu");
    ASSERT_TRUE(core->IsMusicPlaying(menu));
    g_musicManager->Stop("menu", 6);
    cAbout about("credits");
    about.OnShow();
    advanceSound(200);
    about.OnHide();
    advanceSound(1000);
    EXPECT_TRUE(core->IsMusicPlaying(menu));
    EXPECT_GT(core->GetMusicVolume(menu), 0.5f);
}
} // namespace
