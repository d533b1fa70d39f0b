/*
 * Shows a scrolling list of headlines and lines read from a text file. OnShow loads the scene,
 * music and rows and makes the button; OnHide drops the rows and button and brings the menu's
 * scene and music back. Update only advances the scroll and the wave, while Render works out every
 * row's height from the scroll and also decides when the list starts over.
 */
#include "cAbout.h"

#include "Button.h"
#include "ScreenTransition.h"
#include "cAquarium.h"
#include "vornEngine.h"
#include "vornFont.h"
#include "vornMusicMgr.h"
#include "vornResMgr.h"
#include "vornTokenizer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kFileFormat = "%s.txt";
constexpr const char* kHeadlineWord = "HEADLINE";
constexpr const char* kFont = "font4";
constexpr const char* kMusic = "about";
constexpr const char* kMenuMusic = "menu";
constexpr const char* kMenuScene = "mainmenu";
constexpr float kMusicFade = 6;
constexpr int kEscape = 27;

constexpr float kWaveSpeed = 4;   // radians per second
constexpr float kScrollSpeed = 40; // pixels per second
constexpr float kTextBottom = 700;
constexpr float kFadeTurn = 384; // above it rows fade out, below it they fade in
constexpr float kHeadlineRoom = 75;
constexpr float kLineRoom = 40;
constexpr uint32 kHeadlineColour = 0xFF7FDFAF;
constexpr uint32 kLineColour = 0xFFFFFF;
constexpr float kBaseScale = 0.9f;
constexpr float kPulse = 0.008f;
constexpr float kPulseSpread = 0.005f;
constexpr float kCentreX = 512;
constexpr float kButtonX = 948;
constexpr float kButtonY = 726;

void addRow(vornArray<cAbout::Row>& rows, uint8 kind, const char* text)
{
    cAbout::Row row{};
    row.kind = kind;
    // Longer texts are cut to the room of a row.
    std::snprintf(row.text, sizeof row.text, "%s", text);
    rows.Append(row);
}
} // namespace

cAbout::cAbout(const char* baseName) : baseName(baseName) {}

cAbout::~cAbout()
{
    delete button;
    rows.Free();
}

void cAbout::ParseRows(vornArray<Row>& rows, const char* name, char* data, int size)
{
    // Words outside a block are skipped until the headline word. The next token is the headline's
    // text, then comes the brace, and each token up to the closing brace becomes one line. Text
    // that ends early keeps the rows added so far.
    vornTokenizer tokenizer;
    tokenizer.Init(name, data, size);
    for (;;)
    {
        if (tokenizer.Next() == TK_END)
            return;
        if (std::strcmp(tokenizer.text, kHeadlineWord) != 0)
            continue;
        if (tokenizer.Next() == TK_END)
            return;
        addRow(rows, ROW_HEADLINE, tokenizer.text);
        // The opening brace.
        if (tokenizer.Next() == TK_END)
            return;
        for (;;)
        {
            int type = tokenizer.Next();
            if (type == TK_END)
                return;
            if (type == TK_CLOSE)
                break;
            addRow(rows, ROW_LINE, tokenizer.text);
        }
    }
}

void cAbout::OnShow()
{
    if (g_aquarium)
        g_aquarium->Load(baseName);
    if (g_musicManager)
        g_musicManager->Play(kMusic, true, kMusicFade);
    // ParseRows appends, so the old rows must go first or a second showing would list everything
    // twice. A file that can't be loaded leaves the list empty.
    rows.Clear();
    char name[256];
    std::snprintf(name, sizeof name, kFileFormat, baseName);
    uint32 size = 0;
    char* data = static_cast<char*>(m_vorn->LoadFile(name, &size));
    if (data)
    {
        ParseRows(rows, name, data, static_cast<int>(size));
        m_vorn->FreeFile(data);
    }
    scroll = 0;
    delete button;
    button = new Button();
    button->SetStyle(BUTTON_OK);
}

void cAbout::OnHide()
{
    delete button;
    button = nullptr;
    if (g_aquarium)
        g_aquarium->Load(kMenuScene);
    if (g_musicManager)
        g_musicManager->Play(kMenuMusic, true, kMusicFade);
    rows.Clear();
    if (g_musicManager)
        g_musicManager->Stop(kMusic, kMusicFade);
}

bool cAbout::Update(float dt)
{
    if (g_aquarium)
        g_aquarium->Update(dt);
    if (button)
        button->Update(dt);
    wavePhase += kWaveSpeed * dt;
    scroll += kScrollSpeed * dt;
    // Input is ignored while a transition runs, so one closing can't start a second fade on top of
    // the first.
    bool transitionRunning = g_transition && g_transition->IsActive();
    if (!transitionRunning && (m_vorn->WasKeyPressed(kEscape) || (button && button->WasClicked())))
    {
        // The snapshot is taken while this screen is still showing; only then is it hidden and the
        // fade started.
        SnapshotForTransition(owner);
        if (owner)
            owner->HideWidget(id);
        if (g_transition)
            g_transition->Start(TRANSITION_COLOUR_FADE, 1.0f, 0, 0, 0);
    }
    return false;
}

bool cAbout::Render()
{
    if (g_aquarium)
        g_aquarium->Render();
    // Each row adds its own room before it is drawn. With scroll 0, a first headline stands at 775
    // and its first line at 815, both below 700 and so still fully transparent.
    float y = kTextBottom - scroll;
    vornFont* font = g_resManager ? g_resManager->GetFont(kFont) : nullptr;
    // The font is shared: its other users get their scale back.
    float fontScale = font ? font->scale : 1;
    for (int i = 0; i < rows.Count(); ++i)
    {
        const Row& row = rows.At(i);
        bool headline = row.kind == ROW_HEADLINE;
        y += headline ? kHeadlineRoom : kLineRoom;
        // The distance to the nearer edge serves as alpha: a row at 600 or at 100 gets 100.
        // Between 255 and 445 it is clamped to 255, so the switch at 384 is not visible.
        float fade = y <= kFadeTurn ? y : kTextBottom - y;
        int alpha = static_cast<int>(fade);
        if (alpha < 0)
            alpha = 0;
        if (alpha > 255)
            alpha = 255;
        // Skipped only after y has moved on, so the restart below still works without a font.
        if (!font)
            continue;
        uint32 rgb = (headline ? kHeadlineColour : kLineColour) & 0xFFFFFF;
        font->SetColor((static_cast<uint32>(alpha) << 24) | rgb);
        font->scale = kBaseScale + kPulse * std::sin(y * kPulseSpread + wavePhase);
        font->Render(kCentreX, y, FONT_CENTER, row.text);
    }
    if (font)
        font->scale = fontScale;
    // Here y is the height of the last row. One headline with two lines ends at 855 - scroll, so
    // the list restarts once scroll passes 855, after about 21 seconds.
    if (y < 0)
        scroll = 0;
    if (button)
    {
        button->SetPos(kButtonX, kButtonY);
        button->SetScale(1);
        button->Draw(1);
    }
    return false;
}
