/*
 * Plays the hidden-object level: LoadLevel fills the list of names, clicks on scene items take
 * names off it, and an empty list is the win. Tick moves the panel and ages the hint timer even
 * while the game is stopped, whereas Update handles the tutorial, hints and clicks only while it
 * is active. UseHint merely leaves a request, which the next active Update carries out because it
 * is handed the scene's objects. Penalties and tutorial progress are written to the global
 * profile.
 */
#include "cHOG.h"

#include "AquaSound.h"
#include "Dialog.h"
#include "HOGObj.h"
#include "HogLevelReader.h"
#include "LevelFile.h"
#include "NerillaObj.h"
#include "PlayerProfile.h"
#include "cAquarium.h"
#include "vornFont.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kLeftButton = 1;
// In rows per second. One full sway spans 2 * pi / kWaveStep, about 171 rows, so the motion
// repeats roughly every 2.1 seconds.
constexpr float kWaveSpeed = 80.0f;
// The sail sways by sin(kWaveStep * (row + phase)) * row / height pixels:
// still at the top, one pixel at the bottom.
constexpr float kWaveStep = 3.0f * 3.14159265358979f / 256.0f;
constexpr float kQuadZ = 0.5f;

// Where the heroine waits to speak, where she swims off to between tips,
// and where she comes in from, all at one depth on the floor.
constexpr float kHeroineSpeakX = 80.0f, kHeroineAsideX = -200.0f, kHeroineEnterX = -650.0f;
constexpr float kHeroineDepth = 300.0f;
// The tutorial's speech bubble.
constexpr float kTipX = 170.0f, kTipY = 410.0f;
constexpr float kTipTextScale = 0.7f, kTipPanelScale = 0.6f;
constexpr const char* kTipSound = "2.ogg";

// Returns null for other kinds of scene object, so callers can walk the mixed list and skip what
// is not an item.
HOGObj* asItem(void* p)
{
    AquaObj* o = static_cast<AquaObj*>(p);
    return o->GetKind() == AQUA_HOGITEM ? static_cast<HOGObj*>(o) : nullptr;
}
} // namespace

cHOG::cHOG() : cGame(LEVEL_HOG), dialog(std::make_unique<Dialog>())
{
    if (g_resManager)
        sail = g_resManager->GetSprite(SAIL_SPRITE);
    // A finished tutorial shows its last tip again, once a run.
    if (g_playerProfile.hogTutorialStep > TUTORIAL_MISS_STEP)
        g_playerProfile.hogTutorialStep = TUTORIAL_MISS_STEP;
}

cHOG::~cHOG() = default;

bool cHOG::LoadLevel(const char* stem)
{
    misses = 0;
    ReadLevel(LevelFile::FileName(stem).c_str());
    // Comes after the read, so that the limit copied is the one of the level just loaded.
    if (!g_playerProfile.hasResume)
        g_playerProfile.timeLeft = static_cast<float>(g_playerProfile.timeLimit);
    hintFree = true;
    return true;
}

bool cHOG::ReadLevel(const char* fileName)
{
    HogLevelReader reader(g_playerProfile, g_aquarium, items);
    if (!LevelFile::Read(fileName, LEVEL_HOG, reader))
        return false;
    // Has to wait for the whole file, since equal names may stand anywhere in it.
    MergeNames();
    return true;
}

// Keeps the first line of each name and counts the later ones into it. For shell, fish, shell,
// shell the first line ends with extraCount 2 and fish follows. After an erase j stays put,
// because the next line has moved into that place; advancing it would skip the second of two
// neighbouring duplicates.
void cHOG::MergeNames()
{
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size();)
        {
            if (std::strcmp(items[i]->name, items[j]->name) == 0)
            {
                ++items[i]->extraCount;
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
            }
            else
                ++j;
        }
}

void cHOG::Start()
{
    active = true;
    panelShown = true;
}

void cHOG::Stop()
{
    active = false;
    panelShown = false;
}

GameOutcome cHOG::GetOutcome()
{
    return items.empty() ? OUTCOME_WON : OUTCOME_PLAYING;
}

void cHOG::SaveState()
{
    g_playerProfile.hasResume = 0;
}

bool cHOG::UseHint()
{
    const bool ready = IsHintReady();
    if (ready)
    {
        // Filed now, carried out in the next frame: the game screen updates the scene before it
        // polls the bar.
        hintRequest = true;
        hintTimer = 0.0f;
    }
    return ready;
}

void cHOG::Tick(float dt)
{
    wavePhase += kWaveSpeed * dt;
    hintTimer += dt;
    if (panelShown)
        panelX = std::max(panelX - PANEL_SPEED * dt, PANEL_SHOWN_X);
    else
        panelX = std::min(panelX + PANEL_SPEED * dt, PANEL_HIDDEN_X);
}

void cHOG::Update(float dt, PtrArray* objects)
{
    if (!active || !objects)
        return;
    UpdateTutorial(dt, objects);
    float mx = 0.0f, my = 0.0f;
    m_vorn->GetMousePos(&mx, &my);
    // Goes before the click, so the hint is chosen from the list as it stood before this frame's
    // find.
    if (hintRequest)
        CarryOutHint(objects);
    // Every click counts, on the bar, a dialog or the panel too: one that
    // finds no listed item is a miss.
    if (m_vorn->WasKeyPressed(kLeftButton))
        Click(objects, mx, my);
}

void cHOG::CarryOutHint(PtrArray* objects)
{
    hintTimer = 0.0f;
    // Falls even if the search below marks nothing; the level end hands this flag to the scoring.
    hintFree = false;
    hintRequest = false;
    if (items.empty())
        return;
    // The first scene item of the first listed name, whatever its state: a
    // found or discarded one takes the hint and shows nothing.
    for (int i = 0; i < objects->Count(); ++i)
    {
        HOGObj* item = asItem(objects->At(i));
        if (!item || std::strcmp(item->GetName(), items.front()->name) != 0)
            continue;
        if (item->GetState() == HOGITEM_IDLE || item->GetState() == HOGITEM_HINTED)
            item->SetState(HOGITEM_HINTED);
        return;
    }
}

void cHOG::Click(PtrArray* objects, float x, float y)
{
    // Only the nearest item under the cursor is tried: the scene draws the
    // last of its list on top.
    HOGObj* hit = nullptr;
    for (int i = objects->Count() - 1; i >= 0 && !hit; --i)
    {
        HOGObj* item = asItem(objects->At(i));
        if (item && item->HitTest(x, y))
            hit = item;
    }
    if (!hit)
    {
        Miss();
        return;
    }
    // Only names on the panel can be found. An item whose name is further down the list counts as
    // a miss until lines above it are gone and its name moves up.
    const size_t shown = std::min(items.size(), static_cast<size_t>(SHOWN_NAMES));
    for (size_t i = 0; i < shown; ++i)
    {
        HOGItem& line = *items[i];
        if (std::strcmp(line.name, hit->GetName()) != 0)
            continue;
        hit->SetState(HOGITEM_FOUND);
        // A line with extraCount 2 takes three finds: two count it down to 0 and the third removes
        // it.
        if (line.extraCount > 0)
            --line.extraCount;
        else
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        // A find wipes the count, so only misses in a row lead to a penalty.
        misses = 0;
        return;
    }
    Miss();
}

// The first MISSES_ALLOWED misses are free; the next one costs PENALTY_MS and starts the count
// again. Time stops at 0 instead of going negative, and the game screen treats 0 as time-out
// unless the level is timeless.
void cHOG::Miss()
{
    if (++misses <= MISSES_ALLOWED)
        return;
    g_playerProfile.timeLeft = std::max(g_playerProfile.timeLeft - PENALTY_MS, 0.0f);
    misses = 0;
}

void cHOG::ShowTip(const char* key)
{
    dialog->Show(kTipX, kTipY, DIALOG_CLICK, kTipTextScale, kTipPanelScale,
                 g_resManager ? g_resManager->GetText(key) : nullptr);
    AquaSound::Play(m_vorn, kTipSound);
}

// Walks the heroine through three tips. Steps 1, 4 and 7 speak on arrival, steps 2, 5 and 8 send
// her aside once the bubble is gone, step 3 calls her straight back and step 6 waits for misses.
// Without a heroine in the scene the step stands still, though the bubble keeps updating.
void cHOG::UpdateTutorial(float dt, PtrArray* objects)
{
    dialog->Update(dt);
    NerillaObj* heroine = nullptr;
    for (int i = 0; i < objects->Count() && !heroine; ++i)
    {
        AquaObj* o = static_cast<AquaObj*>(objects->At(i));
        if (o->GetKind() == AQUA_NERILLA)
            heroine = static_cast<NerillaObj*>(o);
    }
    if (!heroine)
        return;
    // A reference into the profile, so the assignments below are what records the progress.
    int& step = g_playerProfile.hogTutorialStep;
    const bool arrived = !heroine->IsFarFromTarget();
    const bool dialogGone = dialog->GetState() == DIALOG_HIDDEN;
    switch (step)
    {
    case 0:
        heroine->SetPos(kHeroineEnterX, 0.0f, kHeroineDepth);
        heroine->SwimTo(kHeroineSpeakX, 0.0f, kHeroineDepth);
        step = 1;
        break;
    case 1:
    case 4:
    case 7:
        if (arrived)
        {
            ShowTip(step == 1 ? "HelpHint_30" : step == 4 ? "HelpHint_31" : "HelpHint_32");
            ++step;
        }
        break;
    case 2:
    case 5:
    case 8:
        if (dialogGone)
        {
            heroine->SwimTo(kHeroineAsideX, 0.0f, kHeroineDepth);
            ++step;
        }
        break;
    case 3:
        if (arrived)
        {
            heroine->SwimTo(kHeroineSpeakX, 0.0f, kHeroineDepth);
            step = 4;
        }
        break;
    case 6:
        // Reached on the last free miss, so the third tip is set off before a penalty falls.
        if (misses >= MISSES_ALLOWED)
        {
            heroine->SwimTo(kHeroineSpeakX, 0.0f, kHeroineDepth);
            step = 7;
        }
        break;
    default:
        break; // finished
    }
}

void cHOG::Render()
{
    if (sail)
        DrawSail(panelX, 0.0f, wavePhase, sail->srcX, sail->srcY);
    DrawNames();
    dialog->Draw(1.0f);
}

// Draws the sprite as strips one pixel high, each shifted sideways by its own sway. Halfway down,
// row / h is 0.5, so that strip moves at most half a pixel either way.
void cHOG::DrawSail(float x, float y, float wave, float sourceX, float sourceY)
{
    const float w = sail->srcW, h = sail->srcH;
    for (int i = 0; static_cast<float>(i) < h; ++i)
    {
        const float row = static_cast<float>(i);
        const float sway = std::sin(kWaveStep * (row + wave)) * row / h;
        DrawQuad(x + sway, y + row, sourceX, sourceY + row, w, 1.0f);
    }
}

void cHOG::DrawQuad(float x, float y, float sourceX, float sourceY, float w, float h)
{
    const vornTexture tex = sail->quad.tex;
    const int texW = m_vorn->GetTextureWidth(tex, false);
    const int texH = m_vorn->GetTextureHeight(tex, false);
    // Also guards the divisions below against a zero texture size.
    if (!tex || texW <= 0 || texH <= 0)
        return;
    const float tw = static_cast<float>(texW), th = static_cast<float>(texH);
    // Texture coordinates are fractions of the full texture: source pixel 64 in a texture 256 wide
    // gives 0.25.
    const float u1 = sourceX / tw, u2 = (sourceX + w) / tw;
    const float v1 = sourceY / th, v2 = (sourceY + h) / th;
    constexpr uint32 white = 0xFFFFFFFF;
    vornQuad q{};
    q.tex = tex;
    q.blend = sail->quad.blend;
    q.v[0] = {x, y, kQuadZ, white, u1, v1};
    q.v[1] = {x + w, y, kQuadZ, white, u2, v1};
    q.v[2] = {x + w, y + h, kQuadZ, white, u2, v2};
    q.v[3] = {x, y + h, kQuadZ, white, u1, v2};
    m_vorn->DrawQuad(&q);
}

void cHOG::DrawNames()
{
    vornFont* font = g_resManager ? g_resManager->GetFont(NAME_FONT) : nullptr;
    if (!font)
        return;
    // The same limit as in Click; the two must agree, or names on the panel could not be found.
    const size_t shown = std::min(items.size(), static_cast<size_t>(SHOWN_NAMES));
    for (size_t i = 0; i < shown; ++i)
    {
        const HOGItem& line = *items[i];
        const float k = static_cast<float>(i);
        // The font comes from the resource manager and may be used elsewhere, so scale and colour
        // are set before printing.
        font->scale = 1.0f;
        font->SetColor(NAME_COLOUR);
        const float x = panelX + NAME_X + NAME_STEP_X * k, y = NAME_Y + NAME_STEP_Y * k;
        if (line.extraCount > 0)
            vornFont::Printf(font, x, y, FONT_LEFT, "%s(%i)", line.name, line.extraCount + 1);
        else
            vornFont::Printf(font, x, y, FONT_LEFT, "%s", line.name);
    }
}
