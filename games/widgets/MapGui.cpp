/*
 * Runs the map screen's button bar by joining three helpers: the slide supplies the bar's height
 * and shown state, the buttons turn the mouse into hovers and clicks, and the glow draws the
 * turning lights. Update advances the slide first and hands its state to the buttons, then fades
 * the end buttons' light levels. Draw places every picture relative to the slide's height, and
 * WhichButton reads the clicks the last Update left.
 */
#include "MapGui.h"

#include "WidgetColour.h"
#include "WidgetDraw.h"

namespace
{
// These index the pictures and the rectangles in kHit, so the orders must match; glowLevel has
// room for the first two only.
constexpr int kPlay = 0, kMenu = 1, kNewGame = 2, kAchieve = 3;

constexpr float kGlowTurn = 1.5f; // radians per second
constexpr float kGlowFade = 2;    // level per second
constexpr float kGlowScale = 3;
constexpr float kFaintScale = 2;

// Where each button takes the mouse, fixed on the screen while the bar rests.
const std::vector<vornRect> kHit = {
    {3, 1, 89, 70, false},
    {934, 1, 1020, 70, false},
    {140, 3, 395, 30, false},
    {623, 3, 877, 30, false},
};

// Where the pictures are drawn, below the bar's place.
constexpr float kBarX = 512;
constexpr float kEndButtonY = 33;
constexpr float kPlayX = 60;
constexpr float kMenuX = 962;
constexpr float kNewGameX = 138;
constexpr float kAchieveX = 621;
constexpr float kPlateY = 3;
constexpr float kTextStripY = 32;
} // namespace

MapGui::MapGui() : buttons(kHit)
{
    bar = WidgetSprite(kBar);
    for (int i = 0; i < kButtons; ++i)
    {
        normal[i] = WidgetSprite(kNormal[i]);
        highlighted[i] = WidgetSprite(kHighlighted[i]);
    }
}

MapGui::~MapGui() = default;

void MapGui::Show()
{
    slide.Show();
}

void MapGui::Hide()
{
    slide.Hide();
}

int MapGui::WhichButton() const
{
    const int first = buttons.FirstClicked();
    // Button indices start at 0 and the answers at 1, so index 2 gives MAPGUI_NEWGAME; a negative
    // index means no click.
    return first < 0 ? MAPGUI_NONE : first + MAPGUI_PLAY;
}

void MapGui::Update(float dt)
{
    glowAngle += kGlowTurn * dt;
    slide.Update(dt);
    buttons.Update(slide.IsShown());
    if (slide.IsShown())
    {
        // At 2 per second a light takes half a second to fade fully in or out.
        for (int i : {kPlay, kMenu})
            glowLevel[i] =
                WidgetClamp(glowLevel[i] + (buttons.IsHovered(i) ? kGlowFade : -kGlowFade) * dt, 0, 1);
    }
    else if (slide.IsSliding())
    {
        for (float& level : glowLevel)
            level = WidgetClamp(level - kGlowFade * dt, 0, 1);
    }
}

void MapGui::drawGlowButton(int button, float x, float level)
{
    const float y = slide.Y() + kEndButtonY;
    glow.Draw(x, y, WidgetAlpha(level), -glowAngle, kGlowScale);
    WidgetDrawAt(buttons.IsHovered(button) ? highlighted[button] : normal[button], x, y);
    glow.Draw(x, y, BarGlow::kFaint, glowAngle, kFaintScale);
}

void MapGui::Draw()
{
    if (!slide.IsVisible())
        return;
    const float y = slide.Y();
    // Drawn before the bar picture, which therefore covers them where they overlap.
    for (int i : {kNewGame, kAchieve})
        WidgetDrawAt(buttons.IsHovered(i) ? highlighted[i] : normal[i], i == kNewGame ? kNewGameX : kAchieveX,
                     y + kPlateY);
    if (bar)
        bar->Render(kBarX, y);
    drawGlowButton(kPlay, kPlayX, glowLevel[kPlay]);
    drawGlowButton(kMenu, kMenuX, glowLevel[kMenu]);
    if (vornSprite* strip = WidgetSprite(kTextStrip))
        strip->Render(kBarX, y + kTextStripY);
}
