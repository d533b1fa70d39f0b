// The button bar at the top of the map screen: a bar picture that slides
// down from above the screen with Play and Menu at its ends, each with a
// turning light behind it, and New game and Achievements between them. The
// map screen owns it, shows and hides it and polls it every frame.
#pragma once
#include "BarButtons.h"
#include "BarGlow.h"
#include "BarSlide.h"
#include "vornBasic.h"

class vornSprite;

// The answer of MapGui::WhichButton.
enum MapGuiButton
{
    MAPGUI_NONE = 0,
    MAPGUI_PLAY = 1,
    MAPGUI_MENU = 2,
    MAPGUI_NEWGAME = 3,
    MAPGUI_ACHIEVE = 4,
};

class MapGui : public vornBasic
{
  public:
    static constexpr int kButtons = 4; // Play, Menu, New game, Achievements
    static constexpr const char* kBar = "guiMap";
    static constexpr const char* kTextStrip = "guiMapText";
    static constexpr const char* kNormal[kButtons] = {"guiButtonPlayN", "guiButtonMenuN", "guiButtonNewGameN",
                                                      "guiButtonAchieveN"};
    static constexpr const char* kHighlighted[kButtons] = {"guiButtonPlayHi", "guiButtonMenuHi",
                                                           "guiButtonNewGameHi", "guiButtonAchieveHi"};

    MapGui();
    ~MapGui() override;

    void Show();
    void Hide();
    bool IsShown() const { return slide.IsShown(); }
    bool IsSliding() const { return slide.IsSliding(); }
    // The first clicked button; a click counts in the frame of its release only.
    int WhichButton() const;
    void Update(float dt);
    void Draw();

    float GetY() const { return slide.Y(); }

  private:
    void drawGlowButton(int button, float x, float level);

    vornSprite* bar = nullptr;
    vornSprite* normal[kButtons] = {};
    vornSprite* highlighted[kButtons] = {};
    BarGlow glow;
    BarSlide slide;
    BarButtons buttons;
    float glowAngle = 0;
    float glowLevel[2] = {}; // Play, Menu
};
