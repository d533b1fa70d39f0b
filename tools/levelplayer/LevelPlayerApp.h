// The real program as the level player runs it: CApp on a real window,
// windowed at a chosen size, its randomness seeded, its frames exactly 16 ms
// apart on a clock of its own, fed by a script that is called once a frame
// and plays through the PlayerHand it is handed. Input goes in as the
// window's own messages; the display's pointer is left alone. Made on the
// stack by the run that plays a level; one at a time.
#pragma once
#include "CApp.h"
#include "LevelKind.h"
#include "PlayerHand.h"

#include <cstdint>
#include <functional>

class LevelPlayerApp : public CApp, public PlayerHand
{
  public:
    // Called once a frame after the program's own frame; true ends the run.
    using Script = std::function<bool(LevelPlayerApp&)>;

    LevelPlayerApp(int windowWidth, int windowHeight, uint32_t seed, Script script);
    ~LevelPlayerApp() override;

    // Runs the program until the script ends it; false when it could not start.
    bool Run();

    bool PreInit() override;
    bool Init() override;
    bool Frame(float dt) override;
    bool Render() override;

    // The frame the game is given, whatever the main loop measured.
    static constexpr uint32_t FRAME_MS = 16;

    // What the map does to start a level: hands it to the game screen and
    // switches to it with the ripple.
    void ShowLevel(LevelKind kind, const char* name, const char* stem);

    cjGame* Game() override;
    bool TransitionRuns() const override;
    int FrameCount() const override { return frames; }
    // Time the program spent in its frames' updates and in their drawing.
    double UpdateSeconds() const { return updateSeconds; }
    double RenderSeconds() const { return renderSeconds; }
    void Move(float x, float y) override;
    void Press(float x, float y) override;
    void Release(float x, float y) override;

  private:
    void inject(int type, float x, float y);
    void close();

    int windowWidth, windowHeight;
    uint32_t seed;
    Script script;
    int frames = 0;
    bool closing = false;
    double updateSeconds = 0, renderSeconds = 0;
};
