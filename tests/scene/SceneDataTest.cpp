// The generated scene data as the game meets it: every block a screen or a
// level loads is there with what its screen needs, everything a block names
// exists, and a block runs the same frame twice from the same clock and seed
// while its water keeps moving.
#include "AquaProject.h"
#include "AquaScript.h"
#include "CoreHarness.h"
#include "cAquarium.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A relative path, made absolute against the working directory, so the tests have to start in the
// folder that holds it.
constexpr const char* kGameFolder = "game";
const char* const kSearchFolders[] = {"data", "sound", "script", "levels", "image", "lang", "font", "fsdata"};
// The blocks the screens load by name, and the level scenes (one per family of levels).
const char* const kScreenBlocks[] = {"mainmenu", "map", "about", "AquaIntro"};
const char* const kLevelBlocks[] = {"level_reef", "level_kelp", "level_wreck", "level_cave", "level_lagoon"};
constexpr float kFrameTime = 1.0f / 60.0f;
// The scene is told 1/60 s while the clock moves 16 whole milliseconds, so the two drift apart:
// 240 frames are 4 s of scene time but 3.84 s of clock time. Both steps are fixed, which lets a
// run be repeated.
constexpr uint32_t kFrameMs = 16;

// Each test gets its own window, mounted folders and resource manager. The tests either walk the
// script as entries through ReadBlocks or run a block and look at its pixels through Frame.
class SceneData : public ::testing::Test
{
  protected:
    testing_support::CoreWindow window;
    // Borrowed from the window, and declared after it because the initializer reads window.core.
    c_VORN* core = window.core;
    std::unique_ptr<vornResMgr> resources;

    void SetUp() override
    {
        ASSERT_TRUE(window.ok) << "needs a display (run under xvfb-run)";
        const fs::path root = fs::absolute(kGameFolder);
        ASSERT_TRUE(core->AttachFileSystem(root.c_str(), 0));
        for (const char* folder : kSearchFolders)
        {
            // A folder the generator did not write counts as attached; only one that exists and
            // cannot be mounted stops the test.
            const bool attached =
                !fs::exists(root / folder) || core->AttachFileSystem((root / folder).c_str(), 0);
            ASSERT_TRUE(attached) << folder;
        }
        resources = std::make_unique<vornResMgr>();
        ASSERT_TRUE(resources->LoadScript("nerilla.vrc"));
        // The global only borrows the manager, so it is set once the script has loaded and must be
        // cleared before the manager goes.
        g_resManager = resources.get();
    }
    void TearDown() override
    {
        // The global is cleared first so that it never points at a destroyed manager. The horizon
        // and the clock are global too: loading a block changes the one and Frame the other, and
        // neither may leak into the next test.
        g_resManager = nullptr;
        resources.reset();
        core->DetachAllFileSystems();
        AquaHorizon = AQUA_DEFAULT_HORIZON;
        platform::UseRealClock();
    }

    // Every block of the script with the keywords of its entries.
    std::map<std::string, std::vector<AquaEntry>> ReadBlocks()
    {
        // EXPECT instead of ASSERT here, since a fatal assertion cannot return from a function
        // with a result; a missing file gives an empty map.
        uint32 size = 0;
        char* text = static_cast<char*>(core->LoadFile(AquaScript::FILE_NAME, &size));
        EXPECT_NE(text, nullptr);
        std::map<std::string, std::vector<AquaEntry>> blocks;
        if (!text)
            return blocks;
        AquaScript script(text, static_cast<int>(size));
        while (script.NextBlock(nullptr))
        {
            // This has to come before the lookup below, which inserts the name and would make
            // every block look like a duplicate.
            EXPECT_EQ(blocks.count(script.BlockName()), 0u) << script.BlockName() << " is written once";
            EXPECT_TRUE(script.HorizonUsable()) << script.BlockName();
            std::vector<AquaEntry>& entries = blocks[script.BlockName()];
            AquaEntry e;
            while (script.NextEntry(e))
                entries.push_back(e);
        }
        core->FreeFile(text);
        return blocks;
    }

    // A block after `frames` frames from a fixed clock and seed, read back.
    std::vector<uint32_t> Frame(const char* block, int frames)
    {
        // Clock and seed are set before the scene exists, so loading as well as updating starts
        // from the same state. After 240 frames the clock stands at 5000 + 240 * 16 = 8840 ms.
        platform::UseVirtualClock(5000, 0);
        core->SeedRandom(11);
        cAquarium scene;
        scene.Load(block);
        std::vector<uint32_t> pixels;
        for (int f = 0; f < frames; ++f)
        {
            platform::AdvanceVirtualClock(kFrameMs);
            scene.Update(kFrameTime);
        }
        int w = 0, h = 0;
        EXPECT_TRUE(core->BeginScene(nullptr));
        core->ClearBuffers(0xFF000000, true, true, false);
        scene.Render();
        core->EndScene();
        EXPECT_TRUE(window.core->ReadBackPixels(nullptr, pixels, w, h));
        return pixels;
    }
};

int count(const std::vector<AquaEntry>& entries, int keyword)
{
    int n = 0;
    for (const AquaEntry& e : entries)
        n += e.keyword == keyword;
    return n;
}
} // namespace

TEST_F(SceneData, EveryBlockTheGameLoadsIsThereWithWhatItsScreenNeeds)
{
    auto blocks = ReadBlocks();
    // Presence is asserted before anything indexes the map, because indexing a missing name would
    // quietly add an empty block.
    for (const char* name : kScreenBlocks)
        ASSERT_EQ(blocks.count(name), 1u) << name;
    for (const char* name : kLevelBlocks)
    {
        ASSERT_EQ(blocks.count(name), 1u) << name;
        EXPECT_EQ(count(blocks[name], TK_NERILLA), 1) << name << ": the heroine collects the pearls";
        EXPECT_EQ(count(blocks[name], TK_FON), 1) << name;
        EXPECT_GE(count(blocks[name], TK_FISH), 1) << name << ": fish swim in every level";
    }
    for (const char* name : {"mainmenu", "about"})
        EXPECT_GE(count(blocks[name], TK_FISH), 1) << name;
    EXPECT_EQ(count(blocks["mainmenu"], TK_OYSTER), 1);
    EXPECT_EQ(count(blocks["mainmenu"], TK_NERILLA), 1);
    for (int keyword : {TK_NERILLA, TK_CRAB, TK_OYSTER})
        EXPECT_EQ(count(blocks["map"], keyword), 0) << "the map brings its own characters";
    // The flip is the shared sprite's: within a block a sprite stands one way.
    for (const auto& [name, entries] : blocks)
    {
        std::map<std::string, bool> flips;
        for (const AquaEntry& e : entries)
        {
            if (e.keyword != TK_STATIC)
                continue;
            // Value 0 is the sprite name and value 5 the flip flag. emplace keeps an earlier
            // entry, so a rock placed with true and then with false finds the stored true and
            // fails.
            auto [it, fresh] = flips.emplace(e.S(0), e.B(5));
            EXPECT_TRUE(fresh || it->second == e.B(5)) << name << ": " << e.S(0) << " both ways";
        }
    }
    // Drawn over the comic pages: light only.
    for (const AquaEntry& e : blocks["AquaIntro"])
        EXPECT_TRUE(e.keyword == TK_CAUSTIC || e.keyword == TK_SUN || e.keyword == TK_BUBBLE)
            << AquaScript::KeywordName(e.keyword);
}

TEST_F(SceneData, EverythingABlockNamesExists)
{
    auto blocks = ReadBlocks();
    // Without this an unreadable script would pass, as the loops below would have nothing to
    // check.
    ASSERT_FALSE(blocks.empty());
    for (const auto& [name, entries] : blocks)
        for (const AquaEntry& e : entries)
            for (const AquaResource& need : AquaScript::NeedsOf(e))
            {
                const char* n = need.name.c_str();
                // Textures, sprites and animations are looked up by their names in the resource
                // script; sounds and models are loaded as files from the mounted folders.
                switch (need.need)
                {
                case AquaNeed::TEXTURE:
                    EXPECT_NE(resources->GetTexture(n), nullptr) << name << ": texture " << n;
                    break;
                case AquaNeed::SPRITE:
                    EXPECT_NE(resources->GetSprite(n), nullptr) << name << ": sprite " << n;
                    break;
                case AquaNeed::ANIMATION:
                    EXPECT_NE(resources->GetAnimation(n), nullptr) << name << ": animation " << n;
                    break;
                case AquaNeed::SOUND_FILE:
                case AquaNeed::MODEL_FILE:
                {
                    uint32 size = 0;
                    void* data = core->LoadFile(n, &size);
                    EXPECT_NE(data, nullptr) << name << ": file " << n;
                    core->FreeFile(data);
                    break;
                }
                }
            }
}

TEST_F(SceneData, TheMainMenuRunsToTheSameFrameTwiceAndItsWaterMoves)
{
    // The third run goes 60 frames further than the first two, which is 960 ms more on the clock.
    const auto first = Frame("mainmenu", 240);
    const auto again = Frame("mainmenu", 240);
    // The size is checked before the loop below indexes the pixels by position.
    ASSERT_EQ(first.size(), 1024u * 768u);
    EXPECT_TRUE(first == again) << "same clock and seed, same frame";
    const auto later = Frame("mainmenu", 300);
    size_t changed = 0;
    for (size_t i = 0; i < first.size(); ++i)
        changed += first[i] != later[i];
    // The threshold is about 0.6 percent of the 786432 pixels.
    EXPECT_GT(changed, 5000u) << "light, weed and bubbles move";
}

TEST_F(SceneData, EveryBackgroundBlockCoversTheScreenWithALitScene)
{
    // AquaIntro is left out: it may hold only light and bubbles, so it has no background to cover
    // the screen.
    std::vector<const char*> names(std::begin(kLevelBlocks), std::end(kLevelBlocks));
    names.insert(names.end(), {"mainmenu", "map", "about"});
    for (const char* name : names)
    {
        const auto px = Frame(name, 30);
        auto luma = [&](int x, int y)
        {
            // Rows are 1024 pixels long, with red in bits 16 to 23, green in 8 to 15 and blue in 0
            // to 7. The weights add up to 1, so the result stays within 0 to 255.
            const uint32_t p = px[static_cast<size_t>(y) * 1024 + x];
            return 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
        };
        int black = 0;
        double top = 0, middle = 0;
        for (int y = 0; y < 768; y += 8)
            for (int x = 0; x < 1024; x += 8)
            {
                // Alpha is masked off. Frame clears to opaque black, so a spot nothing was drawn
                // on still reads 0 here.
                black += (px[static_cast<size_t>(y) * 1024 + x] & 0xFFFFFF) == 0;
                // With a step of 8, this band and the one below each take 15 rows of 63 samples
                // from the middle half of the width.
                if (y < 120 && x > 256 && x < 768)
                    top += luma(x, y);
                if (y > 300 && y < 420 && x > 256 && x < 768)
                    middle += luma(x, y);
            }
        EXPECT_EQ(black, 0) << name << ": the background covers the screen";
        EXPECT_GT(top / 1024, middle / 960) << name << ": the light comes from above";
    }
}
