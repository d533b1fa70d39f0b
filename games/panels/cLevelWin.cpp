/*
 * Shows the results of a level on a panel that drops in, uncovers its figures one after another
 * under a swinging sparkle emitter, waits for Ok and shrinks away. Update is a state machine: each
 * stage sets a line's flag and names the next state, and Render draws the five figure lines as
 * their flags allow. SetResults brings the figures and puts them into the ranges the drawing
 * relies on. Positions and sizes come from PanelMotion, so text, cup and button move with the
 * panel.
 */
#include "cLevelWin.h"

#include "Button.h"
#include "GlobalRecords.h"
#include "vornFont.h"
#include "vornFormatText.h"
#include "vornParticleSystem.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr const char* kFont = "sevilla_decor";
constexpr const char* kPanel = "guiResult";
constexpr const char* kCups[3] = {"CupBronze", "CupSilver", "CupGold"};
constexpr const char* kCupNames[3] = {"BronzeCup", "SilverCup", "GoldCup"};
constexpr const char* kSparkleFile = "particles.png";
constexpr float kSparkleX = 32, kSparkleY = 64, kSparkleSize = 32;
constexpr int kSparkleBlend = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;
constexpr const char* kSparkles = "statistic.psi";
constexpr const char* kSound = "statistic.wav";

// The sweep: the emitter swings 30 pixels either side 20 radians a second
// and moves to the next line every quarter of a second.
constexpr float kSweepRate = 20;
constexpr float kSweepSwing = 30;
constexpr float kSweepStep = 5;
constexpr float kSweepOffsetX = 80;
constexpr float kSweepStartY = -122;
// Where the emitter goes after each reveal, below the panel's centre.
constexpr float kAfterNumberY = -75, kAfterScoreY = -28, kAfterTotalY = 17, kAfterPauseY = 58;

// Layout, in panel pixels from its centre; x offsets follow the fade,
// y offsets the opening.
constexpr float kTextScale = 0.8f;
constexpr uint32 kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
constexpr float kLabelX = 160, kValueX = 180;
constexpr float kNumberY = -110, kScoreY = -85, kTotalY = -60, kTimeY = -35, kBonusY = -10;
constexpr float kTimeRecordY = 65, kScoreRecordY = 90;
constexpr float kCupX = -320, kCupY = -140, kCupNameX = -230;
// Achievement line k stands at 25 k - 110: from k 9 in timed play, below
// the record lines, from k 7 in their place in untimed play.
constexpr float kLinePitch = 25, kLineOrigin = -110;
// At k 9 the offset is 25 * 9 - 110 = 115, one pitch below the score record line at 90. At k 7 it
// is 65, where timed play has its time record line.
constexpr int kFirstLineTimed = 9, kFirstLineUntimed = 7;
constexpr float kOkY = 202;

constexpr int kTextBuffer = 256;

std::unique_ptr<vornSprite> copyOf(const char* name)
{
    const vornSprite* source = g_resManager ? g_resManager->GetSprite(name) : nullptr;
    return source ? std::make_unique<vornSprite>(*source) : nullptr;
}

const char* text(const char* key)
{
    const char* t = g_resManager ? g_resManager->GetText(key) : nullptr;
    return t ? t : "";
}
} // namespace

cLevelWin::cLevelWin()
{
    font = g_resManager ? g_resManager->GetFont(kFont) : nullptr;
    panel = copyOf(kPanel);
    if (panel)
    {
        // The layout offsets count from the panel's centre, so the hot spot is moved there; it is
        // done on a copy, which leaves the resource manager's sprite as it was.
        panel->hotX = panel->srcW / 2;
        panel->hotY = panel->srcH / 2;
    }
    ok = std::make_unique<Button>();
    ok->SetStyle(BUTTON_OK);
    for (int i = 0; i < 3; ++i)
        cups[i] = copyOf(kCups[i]);
    particleSprite = std::make_unique<vornSprite>(kSparkleFile, kSparkleX, kSparkleY, kSparkleSize, kSparkleSize);
    particleSprite->quad.blend = kSparkleBlend;
    // Each sparkle turns and grows about its middle.
    particleSprite->hotX = particleSprite->hotY = kSparkleSize / 2;
    particles = std::make_unique<vornParticleSystem>(kSparkles, particleSprite.get());
    sound = m_vorn->LoadSound(kSound);
}

cLevelWin::~cLevelWin()
{
    // The particle system was built on a bare pointer to particleSprite, so it goes before the
    // sprite does, whatever the order of the members.
    particles.reset();
    if (sound)
        m_vorn->FreeSound(sound);
}

void cLevelWin::SetResults(const LevelResults& given)
{
    results = given;
    // Render looks up cups[cup - 1], so a value above 3 would run past the end of the arrays.
    results.cup = std::clamp(results.cup, 0, 3);
    // A clock that ran past its limit must not show a time below zero.
    const int elapsed = std::max(0, static_cast<int>(results.elapsedSeconds));
    // The fraction is already cut off: 125.9 seconds become 125, split into 2 and 5 and shown as
    // 02:05.
    minutes = elapsed / 60;
    seconds = elapsed % 60;
}

void cLevelWin::Open()
{
    state = STATE_OPENING;
    motion.Open();
    // Without this a second showing would start with the lines of the first already visible.
    std::fill(std::begin(revealed), std::end(revealed), false);
}

// Ends one stage of the sweep: shows its line, sends the emitter to the height of the next one and
// sets the state that follows. A line of -1 shows nothing, which makes the pause stage a plain
// wait.
void cLevelWin::reveal(int line, int next, float emitterOffsetY)
{
    if (line >= 0)
        revealed[line] = true;
    // The offset is not multiplied by the opening, since Grow has left that at exactly 1 before
    // the first reveal.
    sweepY = motion.y + emitterOffsetY;
    state = next;
}

void cLevelWin::sweep(float dt)
{
    sweepTimer += kSweepRate * dt;
    particles->MoveTo(sweepX + kSweepSwing * std::sin(sweepTimer), sweepY, false);
    // The timer is also the angle of the sine. At 20 a second it passes 5 after 0.25 s, a little
    // short of a full swing of about 6.28.
    if (sweepTimer <= kSweepStep)
        return;
    // Restarting from 0 and dropping the excess means one call ends at most one stage, however
    // long the frame was.
    sweepTimer = 0;
    switch (state)
    {
    case STATE_REVEAL_NUMBER: reveal(LINE_NUMBER, STATE_REVEAL_SCORE, kAfterNumberY); break;
    case STATE_REVEAL_SCORE: reveal(LINE_SCORE, STATE_REVEAL_TOTAL, kAfterScoreY); break;
    case STATE_REVEAL_TOTAL: reveal(LINE_TOTAL, STATE_REVEAL_PAUSE, kAfterTotalY); break;
    case STATE_REVEAL_PAUSE: reveal(-1, STATE_REVEAL_TIME, kAfterPauseY); break;
    case STATE_REVEAL_BONUS:
        revealed[LINE_BONUS] = true;
        // The sparkles in the air finish.
        particles->Stop(false);
        state = STATE_WAITING;
        break;
    default: break;
    }
}

bool cLevelWin::Update(float dt)
{
    switch (state)
    {
    case STATE_OPENING:
        // Once Grow answers true the panel rests until it closes, so the emitter's path can be
        // measured from here and kept in sweepX and sweepY.
        if (motion.Grow(dt))
        {
            sweepX = motion.x + kSweepOffsetX;
            sweepY = motion.y + kSweepStartY;
            particles->FireAt(sweepX, sweepY);
            sweepTimer = 0;
            if (sound)
                m_vorn->PlaySound(sound, false);
            state = STATE_REVEAL_NUMBER;
        }
        break;
    case STATE_REVEAL_NUMBER:
    case STATE_REVEAL_SCORE:
    case STATE_REVEAL_TOTAL:
    case STATE_REVEAL_PAUSE:
    case STATE_REVEAL_BONUS: sweep(dt); break;
    // Takes a single frame without a sweep: the time appears in the update after the pause ends,
    // and the bonus a quarter of a second later. Untimed play runs through both stages as well,
    // but renderLines leaves their lines out.
    case STATE_REVEAL_TIME:
        revealed[LINE_TIME] = true;
        state = STATE_REVEAL_BONUS;
        break;
    case STATE_WAITING:
        if (ok->WasClicked())
            state = STATE_CLOSING;
        break;
    case STATE_CLOSING:
        if (motion.Shrink(dt))
            state = STATE_CLOSED;
        break;
    default: break;
    }
    // Runs in every state, so that sparkles still in the air after Stop go on moving while the
    // panel waits or closes.
    particles->Update(dt);
    ok->Update(dt);
    return false;
}

// The label ends at 160 and the value starts at 180, so at full size a gap of 20 pixels lies
// between them whatever their lengths.
void cLevelWin::renderLabel(float dy, const char* key, const char* value)
{
    const float y = motion.y + dy * motion.opening;
    font->SetColor(kWhite);
    font->Render(motion.x + kLabelX * motion.fade, y, FONT_RIGHT, text(key));
    font->Render(motion.x + kValueX * motion.fade, y, FONT_LEFT, value);
}

void cLevelWin::renderCentred(float dy, uint32 colour, const char* line)
{
    font->SetColor(colour);
    font->Render(motion.x, motion.y + dy * motion.opening, FONT_CENTER, line);
}

// Uses the font unchecked, so Render calls it only when there is one. The figure lines wait for
// their flags; the record and achievement lines do not, and grow with the panel from the start.
void cLevelWin::renderLines()
{
    char value[kTextBuffer];
    font->scale = kTextScale * motion.fade;
    if (revealed[LINE_NUMBER])
    {
        snprintf(value, sizeof value, "%i", results.playedLevel + 1);
        renderLabel(kNumberY, "LevelNr", value);
    }
    if (revealed[LINE_SCORE])
    {
        snprintf(value, sizeof value, "%i", results.levelScore);
        renderLabel(kScoreY, "LevelScore", value);
    }
    if (revealed[LINE_TOTAL])
    {
        snprintf(value, sizeof value, "%i", results.totalScore);
        renderLabel(kTotalY, "TotalScore", value);
    }
    if (results.timed && revealed[LINE_TIME])
    {
        snprintf(value, sizeof value, "%02i:%02i", minutes, seconds);
        renderLabel(kTimeY, "LevelTime2", value);
    }
    if (results.timed && revealed[LINE_BONUS])
    {
        snprintf(value, sizeof value, "%i", results.timeBonus);
        renderLabel(kBonusY, "TimeBonus", value);
    }

    // Keeps the lookup of the record holders' names inside the level range: a level of -1 would
    // read entry 0. The level number shown above is not limited.
    const int level = std::clamp(results.playedLevel, 0, GlobalRecords::kLevelCount - 1);
    if (results.timed)
    {
        if (results.timeRecord)
            renderCentred(kTimeRecordY, kRed, text("TimeRecord"));
        else
        {
            vornFormatText(value, sizeof value, "%s %s.",
                           {text("NoTimeRecord"), g_globalRecords.levelBestTimeName[level]});
            renderCentred(kTimeRecordY, kGreen, value);
        }
        if (results.scoreRecord)
            renderCentred(kScoreRecordY, kRed, text("ScoreRecord"));
        else
        {
            vornFormatText(value, sizeof value, "%s %s.",
                           {text("NoScoreRecord"), g_globalRecords.levelBestScoreName[level]});
            renderCentred(kScoreRecordY, kGreen, value);
        }
    }

    // Only lines that are shown move k on, so the list has no gaps: in timed play with just the
    // seahorse and the turtle, they stand at 115 and 140.
    int k = results.timed ? kFirstLineTimed : kFirstLineUntimed;
    auto achievement = [&](bool shown, const char* line) {
        if (!shown)
            return;
        renderCentred(kLinePitch * static_cast<float>(k) + kLineOrigin, kRed, line);
        ++k;
    };
    achievement(results.dolphinUp, text("AchieveDolphin"));
    achievement(results.seahorseUp, text("AchieveSeahorse"));
    achievement(results.seastarUp, text("AchieveSeastar"));
    achievement(results.turtleUp, text("AchieveTurtle"));
    if (results.topTenPlace != -1)
    {
        // Here the translated text is itself the format and takes the place as its argument, so it
        // is filled in only when there is a place to show.
        vornFormatText(value, sizeof value, text("AchieveTOP10"), {results.topTenPlace});
        achievement(true, value);
    }
    // The font is taken straight from the resource manager, not copied like the sprites, so the
    // red or green of the last line is not left set on it.
    font->SetColor(kWhite);
}

void cLevelWin::Render()
{
    const float x = motion.x, y = motion.y;
    if (panel)
        panel->RenderTransformed(x, y, motion.turn, motion.fade, motion.opening);
    // The cup waits for no reveal and grows with the panel. Cup 1 is entry 0 of both arrays; 0
    // means no cup and draws neither picture nor name.
    if (results.cup >= 1)
    {
        if (vornSprite* cup = cups[results.cup - 1].get())
            cup->RenderTransformed(x + kCupX * motion.fade, y + kCupY * motion.opening, motion.turn, motion.fade,
                                   motion.opening);
        if (font)
        {
            font->scale = kTextScale * motion.fade;
            font->SetColor(kWhite);
            font->Render(x + kCupNameX * motion.fade, y, FONT_CENTER, text(kCupNames[results.cup - 1]));
        }
    }
    if (font)
        renderLines();
    // Drawn after the text, so the sparkles pass over the lines they uncover.
    particles->Render();
    ok->SetPos(x, y + kOkY * motion.opening);
    ok->SetScale(motion.fade);
    ok->Draw(1);
}
