/*
 * Runs the achievements panel as a chain of states: it opens, reveals three cups and four ladders
 * one by one under circling sparkles, then waits for its buttons. Open starts the chain and Update
 * moves it on, from idle either to the high score window and back or to closing. Render places
 * everything relative to the moving panel, using one scale across and another down, so texts,
 * pictures and buttons follow it as it grows and shrinks. The revealed flags link the two: reveal
 * sets them, and the drawing methods show only what they allow.
 */
#include "cAchieve.h"

#include "Button.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "cHiScore.h"
#include "vornFont.h"
#include "vornParticleSystem.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr uint32 kWhite = 0xFFFFFFFF, kPlayer = 0xFF8080FF;
constexpr float kTitleScale = 1.5f, kTextScale = 0.8f, kPictureScale = 0.66f;
constexpr float kSparkleX = 32, kSparkleY = 64, kSparkleSize = 32;
constexpr int kSparkleBlend = 0; // additive

// The emitter circles each item 50 pixels out, 20 radians a second, and
// moves on after 10 radians (half a second).
constexpr float kCircleRate = 20, kCircleRadius = 50, kItemAngle = 10;
// Where the emitter circles each item, from the panel's centre, in the
// order of the reveal flags: the three cups, then the four ladders.
constexpr float kItemX[cAchieve::kItems] = {-400, -260, -120, 70, 70, 70, 70};
constexpr float kItemY[cAchieve::kItems] = {170, 170, 170, -250, -110, 60, 200};

// Layout from the panel's centre; x offsets follow its width, y offsets
// its height.
constexpr float kTopTitleX = -255, kTitleY = -305;
// The nine listed rows run from 250 to 50 above the centre in steps of 25, and the tenth at 25
// above continues the same spacing. Changing the pitch means moving the tenth row too.
constexpr float kTopRowUp = 250, kTopRowPitch = 25, kTenthRowY = -25;
constexpr float kTopNameX = -450, kTopScoreX = -140;
constexpr int kListedRows = 9;
constexpr float kCupsTitleY = 50, kCupY = 115, kCupCountY = 260;
// Distances to the left of the centre, since renderCups subtracts them. The counts at 400, 260 and
// 120 therefore share the emitter's x positions of -400, -260 and -120.
constexpr float kCupX[cAchieve::kCups] = {455, 315, 175};
constexpr float kCupCountX[cAchieve::kCups] = {400, 260, 120};
constexpr const char* kCupKeys[cAchieve::kCups] = {"Bronze", "Silver", "Gold"};
constexpr float kLaddersTitleX = 240;
// These heights match the last four of kItemY; change both together, or the sparkles circle beside
// the ladder.
constexpr float kLadderRowY[cAchieve::kLadders] = {-250, -110, 60, 200};
constexpr float kLadderTextX = 120, kGoalBelow = 50;
constexpr const char* kGoalKeys[cAchieve::kGrades] = {"Bronze", "Silver", "Gold", "Finish"};
constexpr float kCloseY = 335, kDetailsX = -255, kDetailsY = 25;

const char* text(const char* key)
{
    const char* t = g_resManager ? g_resManager->GetText(key) : nullptr;
    return t ? t : "";
}

// Gives the panel a sprite of its own, so moving its hot spot leaves the resource manager's sprite
// as it was. Null when the picture is missing, which the drawing code allows for.
std::unique_ptr<vornSprite> copyOf(const std::string& name)
{
    const vornSprite* source = g_resManager ? g_resManager->GetSprite(name.c_str()) : nullptr;
    return source ? std::make_unique<vornSprite>(*source) : nullptr;
}

void draw(vornSprite* sprite, float x, float y, float s, float v)
{
    if (sprite)
        sprite->RenderTransformed(x, y, 0, kPictureScale * s, kPictureScale * v);
}
} // namespace

cAchieve::cAchieve()
{
    font = g_resManager ? g_resManager->GetFont(kFont) : nullptr;
    panel = copyOf(kPanel);
    if (panel)
    {
        // With the hot spot in the middle, the panel turns and scales about its centre, the point
        // all layout offsets start from.
        panel->hotX = panel->srcW / 2;
        panel->hotY = panel->srcH / 2;
    }
    close = std::make_unique<Button>();
    close->SetStyle(BUTTON_OK);
    details = std::make_unique<Button>();
    details->SetStyle(BUTTON_DETAILS);
    hiScore = std::make_unique<cHiScore>();
    for (int l = 0; l < kLadders; ++l)
        for (int g = 0; g < kGrades; ++g)
            ladders[l][g] = copyOf(std::string(kLadderNames[l]) + kGradeNames[g]);
    for (int c = 0; c < kCups; ++c)
        cups[c] = copyOf(kCupPictures[c]);
    // The particle system gets a bare pointer to this sprite, so the sprite has to be made first
    // and outlive it.
    particleSprite = std::make_unique<vornSprite>(kSparkleFile, kSparkleX, kSparkleY, kSparkleSize, kSparkleSize);
    particleSprite->quad.blend = kSparkleBlend;
    particleSprite->hotX = particleSprite->hotY = kSparkleSize / 2;
    particles = std::make_unique<vornParticleSystem>(kSparkles, particleSprite.get());
    sound = m_vorn->LoadSound(kSound);
}

cAchieve::~cAchieve()
{
    // Released by hand, ahead of the sprite it was given, whatever the order of the members.
    particles.reset();
    if (sound)
        m_vorn->FreeSound(sound);
}

void cAchieve::Open()
{
    state = STATE_OPENING;
    motion.Open();
    // Every item is hidden again, so each opening plays the whole reveal.
    std::memset(revealed, 0, sizeof revealed);
}

void cAchieve::SetLadderGrades(int dolphin, int seahorse, int seastar, int turtle)
{
    // The index is the ladder's row, and the value picks both its picture and its goal text.
    // Values are stored unchecked; renderLadders tests their range.
    grades[0] = dolphin;
    grades[1] = seahorse;
    grades[2] = seastar;
    grades[3] = turtle;
}

void cAchieve::reveal(float dt)
{
    // At 60 frames a second the angle grows by a third of a radian per frame, so an item takes
    // about 30 frames.
    emitterAngle += kCircleRate * dt;
    particles->MoveTo(emitterX + kCircleRadius * std::sin(emitterAngle),
                      emitterY + kCircleRadius * std::cos(emitterAngle), false);
    if (emitterAngle <= kItemAngle)
        return;
    emitterAngle = 0;
    // The state doubles as the item counter: the first reveal state is item 0. Cups come first,
    // then ladders, as in the position tables.
    const int item = state - STATE_REVEAL_FIRST;
    revealed[item] = true;
    ++state;
    if (state > STATE_REVEAL_LAST)
    {
        // The sparkles in the air finish.
        particles->Stop(false);
        state = STATE_IDLE;
        return;
    }
    // Moves on to the next item. The return above matters here, because after the last item item +
    // 1 would read past the tables.
    emitterX = motion.x + kItemX[item + 1];
    emitterY = motion.y + kItemY[item + 1];
}

bool cAchieve::Update(float dt)
{
    if (state == STATE_DETAILS && hiScore->IsClosed())
        state = STATE_IDLE;
    if (state == STATE_OPENING)
    {
        if (motion.Grow(dt))
        {
            state = STATE_REVEAL_FIRST;
            emitterX = motion.x + kItemX[0];
            emitterY = motion.y + kItemY[0];
            // The sparkles are fired once, at the first item; reveal then only moves the same
            // emitter from item to item.
            particles->FireAt(emitterX, emitterY);
            emitterAngle = 0;
            if (sound)
                m_vorn->PlaySound(sound, false);
        }
    }
    else if (state >= STATE_REVEAL_FIRST && state <= STATE_REVEAL_LAST)
        reveal(dt);
    else if (state == STATE_IDLE)
    {
        if (details->WasClicked())
        {
            hiScore->Open();
            state = STATE_DETAILS;
        }
        else if (close->WasClicked())
            state = STATE_CLOSING;
    }
    else if (state == STATE_CLOSING)
    {
        if (motion.Shrink(dt))
            state = STATE_CLOSED;
    }
    // Updated in every state, so sparkles still in the air after the last reveal can fade out
    // while the panel is idle.
    particles->Update(dt);
    hiScore->Update(dt);
    // The buttons get no updates during opening and reveal. They come after the state checks, so
    // the idle branch sees them as the previous update left them.
    if (state >= STATE_IDLE)
    {
        close->Update(dt);
        details->Update(dt);
    }
    return false;
}

void cAchieve::renderTopTen(float x, float y, float s, float v)
{
    font->scale = kTitleScale * s;
    font->SetColor(kWhite);
    font->Render(x + kTopTitleX * s, y + kTitleY * v, FONT_CENTER, text("Top10"));
    font->scale = kTextScale * s;
    bool listed = false;
    for (int i = 0; i < kListedRows; ++i)
    {
        // The player is recognised by name alone, so every row with that name is highlighted.
        const bool player = std::strcmp(g_globalRecords.topName[i], g_playerProfile.name) == 0;
        listed = listed || player;
        font->SetColor(player ? kPlayer : kWhite);
        const float rowY = y - (kTopRowUp - kTopRowPitch * static_cast<float>(i)) * v;
        vornFont::Printf(font, x + kTopNameX * s, rowY, FONT_LEFT, "%d. %s", i + 1, g_globalRecords.topName[i]);
        vornFont::Printf(font, x + kTopScoreX * s, rowY, FONT_CENTER, "%d", g_globalRecords.topScore[i]);
    }
    const float tenthY = y + kTenthRowY * v;
    // Only the nine rows above set listed. A player who stands tenth also takes the other branch,
    // with name and score from the profile instead of the table.
    if (listed)
    {
        const int last = GlobalRecords::kTopCount - 1;
        font->SetColor(kWhite);
        vornFont::Printf(font, x + kTopNameX * s, tenthY, FONT_LEFT, "%d. %s", last + 1, g_globalRecords.topName[last]);
        vornFont::Printf(font, x + kTopScoreX * s, tenthY, FONT_CENTER, "%d", g_globalRecords.topScore[last]);
    }
    else
    {
        // Wherever the player stands, the last row is theirs.
        font->SetColor(kPlayer);
        vornFont::Printf(font, x + kTopNameX * s, tenthY, FONT_LEFT, "%d. %s", GlobalRecords::kTopCount,
                         g_playerProfile.name);
        vornFont::Printf(font, x + kTopScoreX * s, tenthY, FONT_CENTER, "%d", g_playerProfile.totalScore);
    }
}

void cAchieve::renderCups(float x, float y, float s, float v)
{
    font->SetColor(kWhite);
    font->scale = kTitleScale * s;
    font->Render(x + kTopTitleX * s, y + kCupsTitleY * v, FONT_CENTER, text("Cups"));
    font->scale = kTextScale * s;
    const int counts[kCups] = {g_playerProfile.cupsBronze, g_playerProfile.cupsSilver, g_playerProfile.cupsGold};
    for (int c = 0; c < kCups; ++c)
    {
        if (!revealed[c])
            continue;
        draw(cups[c].get(), x - kCupX[c] * s, y + kCupY * v, s, v);
        vornFont::Printf(font, x - kCupCountX[c] * s, y + kCupCountY * v, FONT_CENTER, "%s: %d", text(kCupKeys[c]),
                         counts[c]);
    }
}

void cAchieve::renderLadders(float x, float y, float s, float v)
{
    font->SetColor(kWhite);
    font->scale = kTitleScale * s;
    font->Render(x + kLaddersTitleX * s, y + kTitleY * v, FONT_CENTER, text("Achievements"));
    font->scale = kTextScale * s;
    char key[64];
    for (int l = 0; l < kLadders; ++l)
    {
        const float rowY = y + kLadderRowY[l] * v;
        // The lowest grade's picture is drawn even before the reveal, as a placeholder; a higher
        // grade is later drawn over it.
        draw(ladders[l][0].get(), x, rowY, s, v);
        if (!revealed[kCups + l])
            continue;
        std::snprintf(key, sizeof key, "Bonus_%s_Desc", kLadderNames[l]);
        font->Render(x + kLadderTextX * s, rowY, FONT_LEFT, text(key));
        const int grade = grades[l];
        // A grade outside the tables leaves the ladder with its description only, and keeps both
        // lookups below in range.
        if (grade < 0 || grade >= kGrades)
            continue;
        if (grade > 0)
            draw(ladders[l][grade].get(), x, rowY, s, v);
        // The text names the next goal, not the grade reached: grade 1 draws picture 1 but asks
        // for the key ending in Silver, and grade 3 for the one ending in Finish.
        std::snprintf(key, sizeof key, "Bonus_%s_%s", kLadderNames[l], kGoalKeys[grade]);
        font->Render(x + kLadderTextX * s, y + (kLadderRowY[l] + kGoalBelow) * v, FONT_LEFT, text(key));
    }
}

bool cAchieve::Render()
{
    // The high score window takes the panel's place; nothing of the panel is drawn behind it.
    if (state == STATE_DETAILS)
        return hiScore->Render();
    const float x = motion.x, y = motion.y, s = motion.fade, v = motion.opening;
    if (panel)
        panel->RenderTransformed(x, y, motion.turn, s, v);
    if (font)
    {
        renderTopTen(x, y, s, v);
        renderCups(x, y, s, v);
        renderLadders(x, y, s, v);
        font->SetColor(kWhite);
    }
    particles->Render();
    if (state >= STATE_IDLE)
    {
        // Set anew each frame, so the buttons stay on the panel while it shrinks.
        close->SetPos(x, y + kCloseY * v);
        close->SetScale(s);
        close->Draw(1);
        details->SetPos(x + kDetailsX * s, y + kDetailsY * v);
        details->SetScale(s);
        details->Draw(1);
    }
    return false;
}
