// The statistics panel of the map: the top ten of all players, the
// player's cup counts and the four achievement ladders (Dolphin, Seahorse,
// Seastar, Turtle). It drops in, a sparkling emitter circles each cup and
// ladder in turn while it is revealed, and its Details button opens the
// high-score panel. Owned by the map screen, which opens, updates and draws
// it; the panel owns its pictures, buttons, sparkles, sound and child panel.
#pragma once
#include "PanelMotion.h"
#include "vornBasic.h"

#include <memory>

class Button;
class cHiScore;
class vornFont;
class vornParticleSystem;
class vornSprite;

class cAchieve : public vornBasic
{
public:
    static constexpr int kLadders = 4;  // Dolphin, Seahorse, Seastar, Turtle
    static constexpr int kCups = 3;     // bronze, silver, gold
    static constexpr int kGrades = 4;   // grey, bronze, silver, gold pictures
    static constexpr int kItems = kCups + kLadders;
    static constexpr const char* kFont = "sevilla_decor";
    static constexpr const char* kPanel = "guiAchieve";
    static constexpr const char* kLadderNames[kLadders] = {"Dolphin", "Seahorse", "Seastar", "Turtle"};
    static constexpr const char* kGradeNames[kGrades] = {"Gray", "Bronze", "Silver", "Gold"};
    static constexpr const char* kCupPictures[kCups] = {"CupBronze", "CupSilver", "CupGold"};
    static constexpr const char* kSparkleFile = "particles.png";
    static constexpr const char* kSparkles = "statistic.psi";
    static constexpr const char* kSound = "statistic.wav";

    enum State
    {
        STATE_NEW = 0,
        STATE_OPENING = 1,
        STATE_REVEAL_FIRST = 2, // 2..8: one item each, in the order of the reveal flags
        STATE_REVEAL_LAST = 8,
        STATE_IDLE = 9,
        STATE_CLOSING = 10,
        STATE_CLOSED = 11,
        STATE_DETAILS = 100,
    };

    cAchieve();
    ~cAchieve() override;

    // Opens with every item hidden.
    void Open();
    void SetLadderGrades(int dolphin, int seahorse, int seastar, int turtle);
    bool Update(float dt);
    bool Render();
    bool IsClosed() const { return state == STATE_CLOSED; }

    int GetState() const { return state; }
    bool IsRevealed(int item) const { return revealed[item]; }
    const PanelMotion& GetMotion() const { return motion; }
    cHiScore* GetHiScore() { return hiScore.get(); }

private:
    void reveal(float dt);
    void renderTopTen(float x, float y, float s, float v);
    void renderCups(float x, float y, float s, float v);
    void renderLadders(float x, float y, float s, float v);

    vornFont* font = nullptr;
    std::unique_ptr<vornSprite> panel;
    std::unique_ptr<Button> close;
    std::unique_ptr<Button> details;
    std::unique_ptr<cHiScore> hiScore;
    std::unique_ptr<vornSprite> ladders[kLadders][kGrades];
    std::unique_ptr<vornSprite> cups[kCups];
    PanelMotion motion;
    int state = STATE_NEW;
    bool revealed[kItems] = {};
    std::unique_ptr<vornSprite> particleSprite;
    std::unique_ptr<vornParticleSystem> particles;
    float emitterAngle = 0;
    float emitterX = 0, emitterY = 0;
    int sound = 0;
    int grades[kLadders] = {};
};
