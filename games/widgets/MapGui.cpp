#include "MapGui.h"

#include "WidgetColour.h"
#include "vornRect.h"
#include "vornResMgr.h"
#include "vornSprite.h"

namespace
{
constexpr int kLeftButton = VK_LBUTTON;
constexpr int kPlay = 0, kMenu = 1, kNewGame = 2, kAchieve = 3;

constexpr float kGlowTurn = 1.5f; // radians per second
constexpr float kGlowFade = 2;    // level per second
constexpr float kGlowScale = 3;
constexpr float kFaintScale = 2;

// Where each button takes the mouse, fixed on the screen while the bar rests.
const vornRect kHit[MapGui::kButtons] = {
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

vornSprite* sprite(const char* name)
{
    return g_resManager ? g_resManager->GetSprite(name) : nullptr;
}

void drawAt(vornSprite* s, float x, float y)
{
    if (s)
        s->RenderTransformed(x, y, 0, 1, 1);
}

float toward(float level, float delta)
{
    level += delta;
    return level < 0 ? 0 : level > 1 ? 1 : level;
}
} // namespace

MapGui::MapGui()
{
    bar = sprite(kBar);
    for (int i = 0; i < kButtons; ++i)
    {
        normal[i] = sprite(kNormal[i]);
        highlighted[i] = sprite(kHighlighted[i]);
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
    for (int i = 0; i < kButtons; ++i)
        if (clicked[i])
            return i + MAPGUI_PLAY;
    return MAPGUI_NONE;
}

void MapGui::Update(float dt)
{
    glowAngle += kGlowTurn * dt;
    slide.Update(dt);
    if (!slide.IsShown())
    {
        // A click belongs to the frame of its release: once the bar moves
        // (the owner hides it on a click) it must not be reported again.
        for (bool& c : clicked)
            c = false;
        if (slide.IsSliding())
            for (float& level : glowLevel)
                level = toward(level, -kGlowFade * dt);
        return;
    }
    float mx = 0, my = 0;
    m_vorn->GetMousePos(&mx, &my);
    const bool released = m_vorn->WasKeyReleased(kLeftButton);
    for (int i = 0; i < kButtons; ++i)
    {
        const bool inside = kHit[i].Contains(mx, my);
        hover[i] = inside;
        clicked[i] = inside && released;
        if (i <= kMenu)
            glowLevel[i] = toward(glowLevel[i], (inside ? kGlowFade : -kGlowFade) * dt);
    }
}

void MapGui::drawGlowButton(int button, float x, float level)
{
    const float y = slide.Y() + kEndButtonY;
    glow.Draw(x, y, WidgetAlpha(level), -glowAngle, kGlowScale);
    drawAt(hover[button] ? highlighted[button] : normal[button], x, y);
    glow.Draw(x, y, BarGlow::kFaint, glowAngle, kFaintScale);
}

void MapGui::Draw()
{
    if (!slide.IsVisible())
        return;
    const float y = slide.Y();
    drawAt(hover[kNewGame] ? highlighted[kNewGame] : normal[kNewGame], kNewGameX, y + kPlateY);
    drawAt(hover[kAchieve] ? highlighted[kAchieve] : normal[kAchieve], kAchieveX, y + kPlateY);
    if (bar)
        bar->Render(kBarX, y);
    drawGlowButton(kPlay, kPlayX, glowLevel[kPlay]);
    drawGlowButton(kMenu, kMenuX, glowLevel[kMenu]);
    if (vornSprite* strip = sprite(kTextStrip))
        strip->Render(kBarX, y + kTextStripY);
}
