// The hidden-object and memory games played on a real window: the build's
// game data attached as the application attaches it, a scratch folder for
// levels a test writes, the scene the game screen would load, a fresh
// player profile, and frames run by the core's own loop on a virtual clock,
// each one delivering the mouse messages of its step (through the display's
// pointer, as a person's hand would) before the scene's update and the
// game's tick, the way the game screen drives a game.
#pragma once
#include "AquaSound.h"
#include "Clock.h"
#include "GameDataRig.h"
#include "PlayerProfile.h"
#include "PuzzleLevel.h"
#include "ScratchData.h"
#include "Window.h"
#include "cAquarium.h"
#include "cGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace puzzlegame
{
using platform::Message;
using platform::MessageType;
using Step = std::vector<Message>;

constexpr float kDt = 1.0f / 64;
constexpr uint32_t kFrameMs = 16;

inline Message Mouse(MessageType type, int x, int y)
{
    Message m;
    m.type = type;
    m.key = type == MessageType::MouseMove ? 0 : 1;
    m.x = x;
    m.y = y;
    return m;
}
// A press at (x, y) in one frame and the release in the next.
inline std::vector<Step> Click(int x, int y)
{
    return {{Mouse(MessageType::MouseMove, x, y), Mouse(MessageType::ButtonDown, x, y)},
            {Mouse(MessageType::ButtonUp, x, y)}};
}

class PuzzleGameRig : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The core's loop waits on the clock for each frame: it steps a
        // millisecond whenever it is read.
        platform::UseVirtualClock(1000, 1);
        data = std::make_unique<testing_support::GameDataRig>();
        ASSERT_TRUE(data->window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(data->ok) << "needs the generated data in build/game";
        data->window.core->SeedRandom(11);
        scratch = std::make_unique<ScratchData>();
        savedProfile = g_playerProfile;
        g_playerProfile = PlayerProfile{};
        g_playerProfile.SetDefaults();
        scene = std::make_unique<cAquarium>();
        g_aquarium = scene.get();
        AquaSound::SetListener([this](const char* name) { sounds.emplace_back(name); });
    }
    void TearDown() override
    {
        AquaSound::SetListener({});
        g_aquarium = nullptr;
        scene.reset();
        games.clear();
        g_playerProfile = savedProfile;
        scratch.reset();
        data.reset();
        platform::UseRealClock();
    }

    // A game as the game screen owns it: it outlives every scene.
    template <class Game> Game& NewGame()
    {
        games.push_back(std::make_unique<Game>());
        return static_cast<Game&>(*games.back());
    }

    void Open(cGame& game, const char* stem)
    {
        puzzletest::OpenLevel(*scene, game, stem);
        current = &game;
    }

    // One frame a step: the step's messages arrive, then the scene updates
    // and the game ticks; `after` sees the step's index.
    void Frames(const std::vector<Step>& steps, const std::function<void(int)>& after = {})
    {
        data->window.RunFrames(static_cast<int>(steps.size()) + 1,
                               [&](int i)
                               {
                                   if (i > 0)
                                   {
                                       platform::AdvanceVirtualClock(kFrameMs);
                                       scene->Update(kDt);
                                       current->Tick(kDt);
                                       if (after)
                                           after(i - 1);
                                   }
                                   if (i < static_cast<int>(steps.size()))
                                       for (const Message& m : steps[static_cast<size_t>(i)])
                                       {
                                           if (m.type != MessageType::KeyDown && m.type != MessageType::KeyUp)
                                               platform::WarpMouse(m.x, m.y);
                                           platform::InjectMessage(m);
                                       }
                                   return false;
                               });
    }
    void Idle(int frames) { Frames(std::vector<Step>(static_cast<size_t>(frames))); }
    void ClickAt(int x, int y) { Frames(Click(x, y)); }

    template <class T> std::vector<T*> OfKind(int kind) const
    {
        std::vector<T*> out;
        PtrArray* list = scene->GetObjects();
        for (int i = 0; i < list->Count(); ++i)
            if (static_cast<AquaObj*>(list->At(i))->GetKind() == kind)
                out.push_back(static_cast<T*>(static_cast<AquaObj*>(list->At(i))));
        return out;
    }
    int Heard(const std::string& name) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    std::unique_ptr<testing_support::GameDataRig> data;
    std::unique_ptr<ScratchData> scratch;
    std::unique_ptr<cAquarium> scene;
    std::vector<std::string> sounds;
    cGame* current = nullptr;
    std::vector<std::unique_ptr<cGame>> games;

  private:
    PlayerProfile savedProfile;
};
} // namespace puzzlegame
