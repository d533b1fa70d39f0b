#include "OysterObj.h"

#include "AquaProject.h"
#include "AquaSound.h"
#include "FileAccess.h"
#include "GUIButton.h"
#include "GUIImage.h"
#include "GUIText2.h"
#include "GUIWindow.h"
#include "SceneResources.h"
#include "System.h"
#include "vornAnimMode.h"
#include "vornAnimVAF.h"
#include "vornGUI.h"

#include <cstdlib>

namespace
{
// Where the oyster lies: the middle of the floor, 600 deep.
constexpr float kX = 512.0f;
constexpr float kDepth = 600.0f;
constexpr float kWaitSeconds = 1.0f;

// The base picture's top-left against the oyster's point.
constexpr float kBaseDx = -148.0f, kBaseDy = -55.0f;
// What the fish steer around.
constexpr float kHalfWidth = 122.0f, kHeight = 259.0f;

// The menu window: its centre when open against the oyster's point, and how
// far above that it waits while the oyster is shut.
constexpr float kWindowDx = 5.0f, kWindowDy = -120.0f;
constexpr float kParked = 1024.0f;
constexpr float kWindowW = 139.0f, kWindowH = 243.0f;
// Fading: in at 2 alpha a second (half a second); out at once before the
// move when opening, at 2 a second when closing.
constexpr float kFadeIn = 2.0f;
constexpr float kFadeOutAtOnce = 100.0f;
constexpr float kFadeOut = 2.0f;

// The controls' places on the window.
constexpr float kPictureX = 70.0f, kPictureY = 121.0f;
constexpr float kButtonX = 67.0f;
struct MenuButton
{
    int id;
    float y;
    const char* up;
    const char* over;
};
constexpr MenuButton kButtons[] = {
    {ID_OYSTER_PLAY, 30, "gui_menu_game1", "gui_menu_game2"},
    {ID_OYSTER_OPTIONS, 65, "gui_menu_options1", "gui_menu_options2"},
    {ID_OYSTER_PROFILES, 98, "gui_menu_profile1", "gui_menu_profile2"},
    {ID_OYSTER_ABOUT, 134, "gui_menu_about1", "gui_menu_about2"},
    {ID_OYSTER_HELP, 165, "gui_menu_help1", "gui_menu_help2"},
    {ID_OYSTER_EXIT, 206, "gui_menu_exit1", "gui_menu_exit2"},
    {ID_OYSTER_LINK, 356, "gui_menu_RDQ1", "gui_menu_RDQ2"},
};
// A button without pressed picture takes its over picture one pixel higher.
constexpr float kPressedLift = -1.0f;
constexpr float kNoteY = 406.0f;
constexpr float kNoteScale = 0.85f, kNoteSpacing = 0.5f;

// Shortcut files are a few lines; anything larger is not one.
constexpr uint32_t kShortcutMaxBytes = 4096;

std::string readShortcut()
{
    uint32_t size = 0;
    void* data = platform::ReadWholeFile(OysterObj::kLinkFile, &size);
    if (!data)
        return {};
    std::string text(static_cast<const char*>(data), size > kShortcutMaxBytes ? 0 : size);
    std::free(data);
    return text;
}
} // namespace

std::string OysterShortcutLink(const std::string& shortcut)
{
    size_t at = 0;
    while (at < shortcut.size())
    {
        size_t end = shortcut.find('\n', at);
        if (end == std::string::npos)
            end = shortcut.size();
        std::string line = shortcut.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 4 && (line[0] == 'U' || line[0] == 'u') && (line[1] == 'R' || line[1] == 'r') &&
            (line[2] == 'L' || line[2] == 'l') && line[3] == '=')
            return line.substr(4);
    }
    return {};
}

OysterObj::OysterObj()
    : AquaObj(AQUA_OYSTER), x(kX), y(AquaProject(0.0f, kDepth, nullptr)), depth(kDepth),
      opening(SceneVAF(kPicture)), base(SceneSprite(kPicture)), menu(std::make_unique<vornGUI>())
{
    if (opening)
        opening->SetFrame(0);
    buildMenu();
}

OysterObj::~OysterObj() = default;

void OysterObj::buildMenu()
{
    window = new GUIWindow(ID_OYSTER_WINDOW, x + kWindowDx, y + kWindowDy - kParked, kWindowW, kWindowH);
    menu->AddControl(window);
    menu->AddControl(new GUIImage(0, window, kPictureX, kPictureY, SceneSprite(kMenuPicture), 1.0f));
    GUIButton* link = nullptr;
    for (const MenuButton& b : kButtons)
    {
        auto* button = new GUIButton(b.id, window, kButtonX, b.y, SceneSprite(b.up), SceneSprite(b.over),
                                     nullptr, 0, 0, false, kPressedLift);
        menu->AddControl(button);
        if (b.id == ID_OYSTER_LINK)
            link = button;
    }
    // Without a shortcut beside the game the link leads nowhere.
    link->enabled = platform::FileExists(kLinkFile);
    vornFont* font = g_resManager ? g_resManager->GetFont(kNoteFont) : nullptr;
    const char* note = g_resManager ? g_resManager->GetText(kNoteText) : "";
    menu->AddControl(new GUIText2(ID_OYSTER_NOTE, font, window, kButtonX, kNoteY, kNoteScale, kNoteSpacing,
                                  note, FONT_CENTER, true));
}

Vec3 OysterObj::GetBounds()
{
    return {x - kHalfWidth, x + kHalfWidth, kHeight};
}

bool OysterObj::readyToFade() const
{
    // Without its animation the oyster counts as showing every frame.
    return (!opening || opening->current == kMenuFrame) && window->GetEffect() == GUIEFFECT_NONE;
}

bool OysterObj::animationStopped() const
{
    return !opening || !opening->playing;
}

void OysterObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    if (opening)
        opening->Update(dt);
    status = state;
    switch (state)
    {
    case OYSTER_WAIT:
        Wait(dt);
        break;
    case OYSTER_OPEN:
        Open();
        break;
    case OYSTER_OPENING:
        Opening(dt);
        break;
    case OYSTER_CLOSE:
        Close();
        break;
    case OYSTER_CLOSING:
        Closing(dt);
        break;
    case OYSTER_MENU:
        Menu(dt);
        break;
    default:
        break; // OYSTER_HALT, OYSTER_CLOSED: nothing
    }
}

void OysterObj::Wait(float dt)
{
    timer += dt;
    if (timer > kWaitSeconds)
    {
        state = OYSTER_OPEN;
        timer = 0.0f;
    }
}

void OysterObj::Open()
{
    state = OYSTER_OPENING;
    if (opening)
    {
        opening->Play();
        opening->SetMode(0);
    }
    AquaSound::Play(m_vorn, kSplashSound);
}

void OysterObj::Opening(float dt)
{
    // The window vanishes at once, jumps above the oyster and fades in there.
    if (readyToFade())
        window->SetEffect(x + kWindowDx, y + kWindowDy, GUIEFFECT_FADE, kFadeIn, kFadeOutAtOnce);
    if (animationStopped())
        state = OYSTER_MENU;
    menu->Update(dt);
}

void OysterObj::Close()
{
    state = OYSTER_CLOSING;
    if (opening)
    {
        opening->Play();
        opening->SetMode(REV);
    }
}

void OysterObj::Closing(float dt)
{
    menu->Update(dt);
    // The window fades out and waits above the screen again.
    if (readyToFade())
        window->SetEffect(x + kWindowDx, y + kWindowDy - kParked, GUIEFFECT_FADE, kFadeIn, kFadeOut);
    if (animationStopped())
        state = OYSTER_CLOSED;
}

void OysterObj::Menu(float dt)
{
    const int fired = menu->Update(dt);
    if (fired >= ID_OYSTER_PLAY && fired <= ID_OYSTER_EXIT)
        status = OYSTER_CHOSE_PLAY + (fired - ID_OYSTER_PLAY);
    else if (fired == ID_OYSTER_LINK && platform::FileExists(kLinkFile))
        // Only an http or https link is opened, never a file or a program.
        m_vorn->OpenUrl(OysterShortcutLink(readShortcut()).c_str());
}

void OysterObj::Render()
{
    // The 3D fish drawn before must not hide the oyster.
    m_vorn->SetZEnable(false);
    if (base)
        base->Render(x + kBaseDx, y + kBaseDy);
    if (opening)
        opening->Render(x, y);
    menu->Render();
}
