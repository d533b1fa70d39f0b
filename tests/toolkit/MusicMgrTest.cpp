// The music manager over real music on OpenAL Soft's null output: playing a
// name once, stopping every entry of a name, unknown names, and a name asked
// for again while it fades out. Fades run on the virtual clock.
#include "../core/SoundFixtures.h"

#include "Clock.h"
#include "vornMusicMgr.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr int kSeconds = 2;
constexpr float kFadeMs = 10.0f;
constexpr int kFadeSteps = 100;
constexpr int kPlayedSamples = 2000;

class MusicMgr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tidewander-music-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        write("menu.ogg", soundtest::SineOgg(1, soundtest::kRate * kSeconds, 0.5));
        write("map.ogg", soundtest::SineOgg(1, soundtest::kRate * kSeconds, 0.5));
        const std::string script = "MUSIC \"menu\" { FILENAME = \"menu.ogg\" }\n"
                                   "MUSIC \"map\" { FILENAME = \"map.ogg\" }\n";
        write("music.vrc", std::vector<uint8_t>(script.begin(), script.end()));

        platform::UseVirtualClock(1000, 0);
        core = static_cast<VORN_Impl*>(vornCreate(1));
        ASSERT_TRUE(core->InitSound());
        ASSERT_TRUE(core->soundDevice->Live());
        ASSERT_TRUE(core->AttachFileSystem(root.c_str(), 0));
        resources = std::make_unique<vornResMgr>("music.vrc");
        music = std::make_unique<vornMusicMgr>(resources.get());
    }
    void TearDown() override
    {
        music.reset();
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
    // One fade step's worth of time, then a sound update.
    void Tick()
    {
        platform::AdvanceVirtualClock(static_cast<uint32_t>(kFadeMs) + 1);
        core->UpdateSound(0.0f);
    }
    bool Playing(const char* name) { return core->IsMusicPlaying(resources->GetMusic(name)); }

    fs::path root;
    VORN_Impl* core = nullptr;
    std::unique_ptr<vornResMgr> resources;
    std::unique_ptr<vornMusicMgr> music;
};
} // namespace

TEST_F(MusicMgr, PlayingANameTwicePlaysItOnceAndStopEndsIt)
{
    music->Play("menu", true, 0);
    const unsigned int source = core->music[static_cast<size_t>(resources->GetMusic("menu"))]->Source();
    ASSERT_TRUE(soundtest::WaitUntil([&] { return soundtest::SampleOffset(source) > kPlayedSamples; },
                                     [&] { core->UpdateSound(0.0f); }));
    music->Play("menu", true, 0); // not restarted from the beginning
    EXPECT_GT(soundtest::SampleOffset(source), kPlayedSamples);
    EXPECT_TRUE(Playing("menu"));
    EXPECT_EQ(music->Stop("map", 0), 1); // another name: nothing stops
    EXPECT_TRUE(Playing("menu"));

    EXPECT_EQ(music->Stop("menu", 0), 1);
    EXPECT_FALSE(Playing("menu"));
    EXPECT_EQ(music->Stop("menu", 0), 0); // the stopped entry is gone

    music->Play("menu", true, 0); // and a new Play starts it again
    EXPECT_TRUE(Playing("menu"));
    music->Play("map", true, 0);
    EXPECT_EQ(music->Stop("nothing", 0), 2);
}

TEST_F(MusicMgr, AnUnknownNameListsASilentEntryThatTheNextPurgeDrops)
{
    music->Play("no such music", false, 0);
    EXPECT_EQ(music->Stop("other", 0), 0);
    music->Play("a name much longer than eleven characters", false, 0);
    EXPECT_EQ(music->Stop("a name much longer than eleven characters", 0), 0);
}

TEST_F(MusicMgr, AFadeOutEndsTheMusicAndDropsItsEntry)
{
    music->Play("menu", true, 0);
    EXPECT_EQ(music->Stop("menu", kFadeMs), 1);
    for (int i = 0; i <= kFadeSteps && Playing("menu"); ++i)
        Tick();
    EXPECT_FALSE(Playing("menu"));
    EXPECT_EQ(music->Stop("menu", 0), 0);
}

TEST_F(MusicMgr, PlayingANameWhileItFadesOutBringsItBack)
{
    // Leaving a screen fades its music out; coming straight back asks for
    // the same music, which must not end in silence.
    music->Play("menu", true, 0);
    music->Stop("menu", kFadeMs);
    for (int i = 0; i < kFadeSteps / 2; ++i)
        Tick();
    ASSERT_TRUE(Playing("menu"));
    music->Play("menu", true, kFadeMs);
    for (int i = 0; i < 3 * kFadeSteps; ++i)
        Tick();
    EXPECT_TRUE(Playing("menu"));
    EXPECT_EQ(music->Stop("nothing", 0), 1); // the same entry, no second one

    // After the revival a Stop still ends it.
    EXPECT_EQ(music->Stop("menu", 0), 1);
    EXPECT_FALSE(Playing("menu"));
}
