/*
 * Shows the levels' times and scores ten at a time in a panel that grows in, stays open and
 * shrinks away. Open starts the motion, Update steps the state on the motion's result or a
 * button's click, and Render places everything from the motion's position and two scales, so text
 * and buttons move with the picture. The selected tab picks the block of the profile and record
 * arrays that renderRows prints. A missing font or panel picture is left out of the drawing.
 */
#include "cHiScore.h"

#include "Button.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "vornFont.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <cstdio>

namespace
{
constexpr uint32 kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00;
constexpr float kTitleScale = 1.5f, kHeadingScale = 0.55f, kRowScale = 0.6f;

// Layout from the panel's centre: x offsets follow the panel's width, y
// offsets its height (bar the value columns, which stand at fixed offsets).
constexpr float kTitleY = -129;
constexpr float kCloseY = 202;
constexpr float kTabY = 155, kTabLabelY = 134;
// Tabs stand 80 apart around the centre, tab 0 at -280 and tab 7 at 280. Positions and labels must
// change together with kTabs and kRowsPerTab.
constexpr float kTabX[cHiScore::kTabs] = {-280, -200, -120, -40, 40, 120, 200, 280};
constexpr const char* kTabLabels[cHiScore::kTabs] = {"1-10",  "11-20", "21-30", "31-40",
                                                     "41-50", "51-60", "61-70", "71-80"};
constexpr float kHeadingY = -84;
constexpr float kLevelX = -315, kOwnTimeX = -245, kOwnScoreX = -195, kBestTimeX = -140, kBestScoreX = 90;
constexpr float kFirstRowY = 64, kRowPitch = 20;
constexpr int kTextBuffer = 256;

const char* text(const char* key)
{
    const char* t = g_resManager ? g_resManager->GetText(key) : nullptr;
    // A missing text becomes an empty string, so callers need no null check.
    return t ? t : "";
}
} // namespace

cHiScore::cHiScore()
{
    font = g_resManager ? g_resManager->GetFont(kFont) : nullptr;
    if (const vornSprite* source = g_resManager ? g_resManager->GetSprite(kPanel) : nullptr)
    {
        // Works on a copy, so moving the hot spot to the centre leaves the resource manager's
        // picture as it was.
        panel = std::make_unique<vornSprite>(*source);
        panel->hotX = panel->srcW / 2;
        panel->hotY = panel->srcH / 2;
    }
    close = std::make_unique<Button>();
    close->SetStyle(BUTTON_OK);
    for (auto& t : tabs)
    {
        t = std::make_unique<Button>();
        t->SetStyle(BUTTON_HSEL);
    }
}

cHiScore::~cHiScore() = default;

void cHiScore::Open()
{
    state = STATE_OPENING;
    motion.Open();
}

bool cHiScore::Update(float dt)
{
    switch (state)
    {
    case STATE_OPENING:
        if (motion.Grow(dt))
            state = STATE_OPEN;
        break;
    case STATE_OPEN:
        // Close wins over a tab clicked in the same frame; no button is asked for clicks outside
        // this state.
        if (close->WasClicked())
            state = STATE_CLOSING;
        else
            for (int i = 0; i < kTabs; ++i)
                if (tabs[i]->WasClicked())
                {
                    tab = i;
                    break;
                }
        break;
    case STATE_CLOSING:
        if (motion.Shrink(dt))
            state = STATE_CLOSED;
        break;
    default:
        break;
    }
    close->Update(dt);
    for (auto& t : tabs)
        t->Update(dt);
    return false;
}

// Needs a font: Render calls it only when there is one.
void cHiScore::renderRows(float x, float y, float s, float v)
{
    font->SetColor(kYellow);
    font->scale = kHeadingScale * s;
    const float headingY = y + kHeadingY * v;
    font->Render(x + kLevelX * s, headingY, FONT_LEFT, text("HiScores_Level"));
    font->Render(x + kOwnTimeX * s, headingY, FONT_LEFT, text("HiScores_YourTime"));
    font->Render(x + kOwnScoreX * s, headingY, FONT_LEFT, text("HiScores_YourScore"));
    font->Render(x + kBestTimeX * s, headingY, FONT_LEFT, text("HiScores_BestTime"));
    font->Render(x + kBestScoreX * s, headingY, FONT_LEFT, text("HiScores_BestScore"));

    font->scale = kRowScale * s;
    char line[kTextBuffer];
    for (int r = 0; r < kRowsPerTab; ++r)
    {
        // Levels count from 0 in the arrays and from 1 on the screen: tab 2, row 3 reads entry 23
        // and prints 24.
        const int n = kRowsPerTab * tab + r;
        // At full height the rows run from 64 above the centre to 116 below it, since -64 + 9 x 20
        // = 116.
        const float rowY = y - (kFirstRowY - kRowPitch * static_cast<float>(r)) * v;
        vornFont::Printf(font, x + kLevelX * s, rowY, FONT_LEFT, "%d.", n + 1);

        const float ownTime = g_playerProfile.bestTime[n];
        // Zero stands for no time yet. Fractions are cut off and minutes may pass 59: 95.7 seconds
        // prints 01:35, 3700 prints 61:40.
        if (ownTime != 0)
        {
            const int seconds = static_cast<int>(ownTime);
            vornFont::Printf(font, x + kOwnTimeX, rowY, FONT_LEFT, "%02d:%02d", seconds / 60, seconds % 60);
        }
        else
            font->Render(x + kOwnTimeX, rowY, FONT_LEFT, "--:--");

        if (g_playerProfile.bestScore[n] != 0)
            vornFont::Printf(font, x + kOwnScoreX, rowY, FONT_LEFT, "%d", g_playerProfile.bestScore[n]);
        else
            font->Render(x + kOwnScoreX, rowY, FONT_LEFT, "--");

        const int best = static_cast<int>(g_globalRecords.levelBestTime[n]);
        // A line too long for the buffer is cut, so a very long name loses its end.
        std::snprintf(line, sizeof line, "%02d:%02d - %s", best / 60, best % 60,
                      g_globalRecords.levelBestTimeName[n]);
        font->Render(x + kBestTimeX, rowY, FONT_LEFT, line);
        std::snprintf(line, sizeof line, "%d - %s", g_globalRecords.levelBestScore[n],
                      g_globalRecords.levelBestScoreName[n]);
        font->Render(x + kBestScoreX, rowY, FONT_LEFT, line);
    }
}

bool cHiScore::Render()
{
    // The fade scales widths and text, the opening scales heights, so the two can differ while the
    // panel moves.
    const float x = motion.x, y = motion.y, s = motion.fade, v = motion.opening;
    if (panel)
        panel->RenderTransformed(x, y, motion.turn, s, v);
    if (font)
    {
        font->SetColor(kWhite);
        font->scale = kTitleScale * s;
        font->Render(x, y + kTitleY * v, FONT_CENTER, text("HiScores"));
    }
    close->SetPos(x, y + kCloseY * v);
    close->SetScale(s);
    close->Draw(1);
    for (int i = 0; i < kTabs; ++i)
    {
        tabs[i]->SetPos(x + kTabX[i] * s, y + kTabY * v);
        tabs[i]->SetScale(s);
        tabs[i]->Draw(1);
    }
    if (font)
    {
        font->SetColor(kRed);
        font->scale = s;
        for (int i = 0; i < kTabs; ++i)
            font->Render(x + kTabX[i] * s, y + kTabLabelY * v, FONT_CENTER, kTabLabels[i]);
        renderRows(x, y, s, v);
        font->SetColor(kWhite);
    }
    return false;
}
