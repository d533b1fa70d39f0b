/*
 * Slides the bar of a running game in and out, lights and swells its buttons under the mouse, and
 * draws clock, level name and score from values that glide towards the profile's. Update moves the
 * slide first, since its resting state decides whether the buttons read the mouse; their flags
 * then drive the effects and Draw. Rectangles, pictures, glow and press scale share one button
 * index. Show takes all figures from the profile at once, while Update lets only time and score
 * follow later changes, not the limit or the level.
 */
#include "GameGui.h"

#include "PlayerProfile.h"
#include "WidgetColour.h"
#include "WidgetDraw.h"
#include "vornFont.h"
#include "vornFormatText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace
{
constexpr int kPause = GAMEGUI_PAUSE - 1, kMenu = GAMEGUI_MENU - 1, kHint = GAMEGUI_HINT - 1,
              kHelp = GAMEGUI_HELP - 1, kSkip = GAMEGUI_SKIP - 1;

constexpr float kGlowTurn = 1.5f;
constexpr float kGlowFade = 2;
constexpr float kGlowScale = 3;
constexpr float kFaintScale = 2;
constexpr uint32 kOpaqueWhite = 0xFFFFFFFF;
// Hovering swells a button a little; holding the mouse on it presses it in.
constexpr float kPressGrow = 0.3f;
constexpr float kPressMax = 1.05f;
constexpr float kPressHeld = 1.02f;
constexpr float kPressRest = 1;

// The shown time catches up fast; the score counts up slowly and down fast.
constexpr float kTimeGlide = 150000; // ms per second
// A gain of 250 points takes 2.5 seconds to count up; the same loss is gone in a quarter of a
// second.
constexpr float kScoreUp = 100;      // points per second
constexpr float kScoreDown = 1000;

// Where each button takes the mouse, fixed on the screen while the bar rests.
const std::vector<vornRect> kHit = {
    {3, 1, 89, 70, false},      // Pause
    {934, 1, 1020, 70, false},  // Menu
    {785, 45, 845, 105, false}, // Hint
    {110, 50, 165, 105, false}, // Help
    {655, 50, 768, 87, false},  // Skip
};

// Places below the bar's own y.
constexpr float kBarX = 512;
constexpr float kEndButtonY = 33;
constexpr float kPauseX = 60;
constexpr float kMenuX = 962;
constexpr float kPlateLeftX = 138, kPlateRightX = 621, kPlateY = 3;
constexpr float kHelpX = 90, kHelpY = 50, kHelpGlowX = 110, kHelpGlowY = 75;
constexpr float kHintX = 785, kHintY = 45, kHintGlowX = 815, kHintGlowY = 75;
constexpr float kSkipX = 650, kSkipY = 45, kSkipGlowX = 700, kSkipGlowY = 75;
constexpr float kTimeBarX = 510;
constexpr float kScoreTextX = 670, kScoreTextY = 8;
constexpr float kTimeTextX = 500, kTimeTextY = 15;
constexpr float kClockX = 512, kClockY = 25, kClockScale = 0.6f;
constexpr float kClickFieldY = 14, kClickFieldScale = 0.4f;
constexpr float kLevelNameX = 147, kLevelNameY = 1, kLevelNameScale = 0.6f;
constexpr float kScoreX = 730, kScoreY = 1, kScoreScale = 0.6f;

// Time bar tints: red at or below a fifth, yellow from a half, green from
// seven tenths, blending between.
constexpr float kRedUpTo = 0.2f;
constexpr float kYellowFrom = 0.5f;
constexpr float kGreenFrom = 0.7f;
constexpr float kBlendSpan = 0.3f;
constexpr uint32 kRed = 0xFFFF0000;
constexpr uint32 kYellow = 0xFFFFFF00;
constexpr uint32 kGreen = 0xFF00FF00;

constexpr int64_t kMsPerHour = 3600000;
constexpr int64_t kMsPerMinute = 60000;
constexpr int64_t kMsPerSecond = 1000;
// Shown times are clamped to this before they are cut to whole milliseconds.
constexpr double kLongestMs = 1e15;

constexpr size_t kTextBuffer = 256;

// Moves value towards target by at most up (rising) or down (falling).
float glide(float value, float target, float up, float down)
{
    // Landing on the target when the step would pass it keeps the value from swinging round it: 95
    // towards 100 by 10 gives 100, not 105. A NaN value fails both comparisons and comes back
    // unchanged.
    if (value < target)
        return value + up >= target ? target : value + up;
    if (value > target)
        return value - down <= target ? target : value - down;
    return value;
}

// Casting a NaN or a float outside the range of int is undefined, so those cases are answered
// before the cast. As a float kTop rounds to 2147483648, one past the largest int, hence the
// strict comparison.
int scoreOf(float shown)
{
    constexpr float kTop = 2147483647.0f, kBottom = -2147483648.0f;
    if (!(shown < kTop))
        return shown > 0 ? INT32_MAX : 0; // NaN shows 0
    if (!(shown > kBottom))
        return INT32_MIN;
    return static_cast<int>(shown);
}
} // namespace

GameGui::GameGui() : buttons(kHit)
{
    if (g_resManager)
    {
        font = g_resManager->GetFont(kFont);
        labelFont = g_resManager->GetFont(kLabelFont);
    }
    bar = WidgetSprite(kBar);
    blank = WidgetSprite(kBlank);
    timeScroll = WidgetSprite(kTimeScroll);
    scoreText = WidgetSprite(kScoreText);
    timeText = WidgetSprite(kTimeText);
    for (int i = 0; i < kButtons; ++i)
    {
        normal[i] = WidgetSprite(kNormal[i]);
        highlighted[i] = WidgetSprite(kHighlighted[i]);
    }
    Reset();
}

GameGui::~GameGui() = default;

void GameGui::Reset()
{
    slide.Reset();
    glowAngle = 0;
    buttons.Reset();
    for (int i = 0; i < kButtons; ++i)
    {
        glowLevel[i] = 0;
        pressScale[i] = kPressRest;
    }
    shownTime = 0;
    shownTimeLimit = 1;
    shownLevel = 0;
    shownScore = 0;
    counting = true;
}

void GameGui::Show()
{
    // A bar still on its way out counts as visible, so Show does nothing until it has left.
    if (slide.IsVisible())
        return;
    slide.Show();
    shownTime = g_playerProfile.timeLeft;
    shownTimeLimit = static_cast<float>(g_playerProfile.timeLimit);
    shownLevel = g_playerProfile.currentLevel + 1;
    shownScore =
        static_cast<float>(g_playerProfile.totalScore) + static_cast<float>(g_playerProfile.levelScore);
}

void GameGui::Hide()
{
    slide.Hide();
}

int GameGui::WhichButton() const
{
    const int first = buttons.FirstClicked();
    return first < 0 ? GAMEGUI_NONE : first + GAMEGUI_PAUSE;
}

void GameGui::Update(float dt)
{
    glowAngle += kGlowTurn * dt;
    slide.Update(dt);
    // Every area takes the mouse in every game, drawn or not; what a click
    // means is the game screen's choice.
    buttons.Update(slide.IsShown());
    for (int i = 0; i < kButtons; ++i)
    {
        // Three cases: hovered at rest, a button lights and swells; otherwise a visible bar lets
        // both die away, even under the mouse while it slides; a hidden bar leaves them as they
        // are.
        if (slide.IsShown() && buttons.IsHovered(i))
        {
            glowLevel[i] = WidgetClamp(glowLevel[i] + kGlowFade * dt, 0, 1);
            pressScale[i] = WidgetClamp(pressScale[i] + kPressGrow * dt, kPressRest, kPressMax);
            // Holding overrules the growth: shrinking by 1 per second against 0.3, a full 1.05
            // sinks to 1.02 in about 0.04 seconds, while a button not yet grown jumps straight up
            // to 1.02.
            if (buttons.IsHeld())
                pressScale[i] = WidgetClamp(pressScale[i] - dt, kPressHeld, kPressMax);
        }
        else if (slide.IsShown() || slide.IsSliding())
        {
            glowLevel[i] = WidgetClamp(glowLevel[i] - kGlowFade * dt, 0, 1);
            pressScale[i] = WidgetClamp(pressScale[i] - kPressGrow * dt, kPressRest, kPressMax);
        }
    }
    if (counting)
    {
        // At 60 frames per second this is 2500 ms a frame, far more than a running clock loses, so
        // the shown time keeps up with it and only a large jump is seen to glide.
        const float step = kTimeGlide * dt;
        shownTime = glide(shownTime, g_playerProfile.timeLeft, step, step);
        const float score =
            static_cast<float>(g_playerProfile.totalScore) + static_cast<float>(g_playerProfile.levelScore);
        shownScore = glide(shownScore, score, kScoreUp * dt, kScoreDown * dt);
    }
}

void GameGui::FormatClock(float ms, char* out, size_t size)
{
    double t = ms;
    if (!(t > 0) || !std::isfinite(t))
        t = 0;
    if (t > kLongestMs)
        t = kLongestMs;
    const int64_t whole = static_cast<int64_t>(t);
    // Whole hours fall away: 3725000 ms, an hour, two minutes and five seconds, shows 02:05.
    // Fractions of a second are cut, not rounded, so 59999 shows 00:59.
    const int minutes = static_cast<int>((whole % kMsPerHour) / kMsPerMinute);
    const int seconds = static_cast<int>((whole % kMsPerMinute) / kMsPerSecond);
    std::snprintf(out, size, "%02i:%02i", minutes, seconds);
}

float GameGui::TimeRatio(float ms, float limitMs)
{
    // A limit that is zero, negative or NaN gives no usable quotient, so the time counts as used
    // up. The result is not clamped: time beyond the limit gives more than 1, which drawTimeBar
    // and TimeBarColour cut themselves.
    if (!(limitMs > 0) || !std::isfinite(ms))
        return 0;
    return ms / limitMs;
}

uint32 GameGui::TimeBarColour(float ms, float limitMs)
{
    const float r = TimeRatio(ms, limitMs);
    if (!(r > kRedUpTo))
        return kRed;
    // Green rises with the time left: for a limit of 100000 ms, 35000 gives 255 * 15000 / 30000 =
    // 127.5, an orange halfway to the yellow that begins at one half, so the colour does not jump
    // there.
    if (r < kYellowFrom)
        return kRed |
               static_cast<uint32>(WidgetByte(255 * (ms - kRedUpTo * limitMs) / (kBlendSpan * limitMs))) << 8;
    if (r < kGreenFrom)
        return kYellow;
    // Red falls from 255 at seven tenths to 0 at the full limit: 85000 of 100000 gives 127.5. The
    // cap of 1 keeps time beyond the limit at pure green instead of a negative red.
    const float toGreen = std::fmin(1.0f, (ms - kGreenFrom * limitMs) / (kBlendSpan * limitMs));
    return kGreen | static_cast<uint32>(WidgetByte(255 - 255 * toGreen)) << 16;
}

void GameGui::drawTimeBar(float y)
{
    if (!timeScroll)
        return;
    const float sx = timeScroll->srcX, sy = timeScroll->srcY, sw = timeScroll->srcW, sh = timeScroll->srcH;
    const float r = TimeRatio(shownTime, shownTimeLimit);
    const float h = WidgetClamp(sh * r, 0, sh);
    timeScroll->SetColor(TimeBarColour(shownTime, shownTimeLimit));
    // Shows only the lowest h rows and draws them lower by the rows left out, so the bottom edge
    // stays put while the bar empties: with a height of 80 and a ratio of 0.25, the last 20 rows
    // appear 60 pixels down.
    timeScroll->SetTextureRect(sx, sy + sh - h, sw, h, true);
    timeScroll->Render(kTimeBarX, y + sh - h);
    // The full rectangle is put back because the next call takes the full size from the sprite
    // itself; left cut, the bar would shrink further with every draw.
    timeScroll->SetTextureRect(sx, sy, sw, sh, true);
}

void GameGui::drawTexts(float y, bool clockStarted)
{
    char text[kTextBuffer];
    // Until the clock starts, a prompt stands in its place; a timeless game, once started, shows
    // neither.
    if (clockStarted)
    {
        if (!g_playerProfile.timeless)
        {
            if (timeText)
                timeText->Render(kTimeTextX, y + kTimeTextY);
            if (font)
            {
                font->SetColor(shownTime < kHurryMs ? kHurryColour : kOpaqueWhite);
                font->scale = kClockScale;
                FormatClock(shownTime, text, sizeof text);
                font->Render(kClockX, y + kClockY, FONT_CENTER, text);
            }
        }
    }
    else if (labelFont && g_resManager)
    {
        labelFont->SetColor(kOpaqueWhite);
        labelFont->scale = kClickFieldScale;
        labelFont->Render(kClockX, y + kClickFieldY, FONT_CENTER, g_resManager->GetText(kClickFieldText));
    }

    if (labelFont && g_resManager)
    {
        char key[32];
        std::snprintf(key, sizeof key, kLevelNamePattern, shownLevel);
        vornFormatText(text, sizeof text, g_resManager->GetText(kLevelNameFormat),
                       {shownLevel, g_resManager->GetText(key)});
        labelFont->SetColor(kOpaqueWhite);
        labelFont->scale = kLevelNameScale;
        labelFont->Render(kLevelNameX, y + kLevelNameY, FONT_LEFT, text);
    }
    if (font)
    {
        // Padded to eight digits, so 1250 shows as 00001250.
        std::snprintf(text, sizeof text, "%08i", scoreOf(shownScore));
        font->SetColor(kOpaqueWhite);
        font->scale = kScoreScale;
        font->Render(kScoreX, y + kScoreY, FONT_LEFT, text);
    }
}

void GameGui::Draw(bool hiddenObjectGame, bool hintReady, bool match3Game, bool clockStarted)
{
    if (!slide.IsVisible())
        return;
    const float y = slide.Y();
    // The order decides what covers what: the time bar and the two blank plates lie under the
    // bar's picture, the buttons and texts over it.
    if (clockStarted && !g_playerProfile.timeless)
        drawTimeBar(y);
    WidgetDrawAt(blank, kPlateLeftX, y + kPlateY);
    WidgetDrawAt(blank, kPlateRightX, y + kPlateY);
    if (bar)
        bar->Render(kBarX, y);

    for (int i : {kPause, kMenu})
    {
        const float x = i == kPause ? kPauseX : kMenuX;
        WidgetDrawAt(buttons.IsHovered(i) ? highlighted[i] : normal[i], x, y + kEndButtonY);
        glow.Draw(x, y + kEndButtonY, WidgetAlpha(glowLevel[i]), -glowAngle, kGlowScale);
        glow.Draw(x, y + kEndButtonY, BarGlow::kFaint, glowAngle, kFaintScale);
    }
    if (match3Game)
    {
        // Unlike Pause and Menu, hovering lights this layer fully at once; glowLevel only carries
        // the fading after the mouse leaves, so a hover of a quarter second fades out from one
        // half.
        const uint32 first = buttons.IsHovered(kHelp) ? kOpaqueWhite : WidgetAlpha(glowLevel[kHelp]);
        glow.Draw(kHelpGlowX, y + kHelpGlowY, first, -glowAngle, kGlowScale);
        WidgetDrawAt(buttons.IsHovered(kHelp) ? highlighted[kHelp] : normal[kHelp], kHelpX, y + kHelpY,
                     pressScale[kHelp]);
        glow.Draw(kHelpGlowX, y + kHelpGlowY, BarGlow::kFaint, glowAngle, kFaintScale);
    }
    if (hiddenObjectGame)
    {
        // A lit Hint picture tells that a hint is ready, not that the mouse is on it.
        if (hintReady && buttons.IsHovered(kHint))
            glow.Draw(kHintGlowX, y + kHintGlowY, kOpaqueWhite, -glowAngle, kGlowScale);
        WidgetDrawAt(hintReady ? highlighted[kHint] : normal[kHint], kHintX, y + kHintY, pressScale[kHint]);
        glow.Draw(kHintGlowX, y + kHintGlowY, BarGlow::kFaint, glowAngle, kFaintScale);

        const uint32 first = buttons.IsHovered(kSkip) ? kOpaqueWhite : WidgetAlpha(glowLevel[kSkip]);
        glow.Draw(kSkipGlowX, y + kSkipGlowY, first, -glowAngle, kGlowScale);
        WidgetDrawAt(buttons.IsHovered(kSkip) ? highlighted[kSkip] : normal[kSkip], kSkipX, y + kSkipY,
                     pressScale[kSkip]);
        glow.Draw(kSkipGlowX, y + kSkipGlowY, BarGlow::kFaint, glowAngle, kFaintScale);
    }
    if (scoreText)
        scoreText->Render(kScoreTextX, y + kScoreTextY);
    drawTexts(y, clockStarted);
}
