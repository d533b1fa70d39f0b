/*
 * Builds the shared dialog windows into one new GUI manager and moves them on and off the screen
 * by id. BuildDialogWindows uses the local Builder, which creates each window, then its picture,
 * then its controls, and adds them to the manager in that order. Later DropInWindow and
 * PopOutWindow find a window through SharedWindow and start its effect. They reach the manager
 * through g_guiManager, so until that pointer is set they do nothing.
 */
#include "DialogWindows.h"

#include "GUIButton.h"
#include "GUIEdit.h"
#include "GUIImage.h"
#include "GUISlider.h"
#include "GUIText2.h"
#include "GUIWindow.h"
#include "vornFont.h"
#include "vornGUI.h"
#include "vornResMgr.h"

// BuildDialogWindows returns its manager without storing it here, so the caller has to set this
// pointer and clear it when the manager is deleted.
vornGUI* g_guiManager = nullptr;

namespace
{
// A window popping out swells a little, slowly, then shrinks away fast
// (scale per second).
constexpr float kPopOutShrinkRate = 6, kPopOutGrowRate = 1;

// Every window waits with its centre above the top of the screen.
constexpr float kScreenCentreX = 512;
// These are centres, not top edges: the options window is 390 high, so its lower edge waits at
// -624 + 195 = -429.
constexpr float kParkedOptions = -624;
constexpr float kParkedSmall = -574;
constexpr float kParkedUsers = -674;
constexpr float kParkedName = -650;

// The three-button confirmation windows (exit, skip, new game, delete).
constexpr float kSmallW = 345, kSmallH = 209;
// Half the window's size with the fraction dropped, which centres the picture; control positions
// are relative to their window.
constexpr float kSmallPictureX = 172, kSmallPictureY = 104;
constexpr float kYesX = 122, kNoX = 217, kAnswerY = 164;
constexpr float kSingleOkX = 172;

// Push buttons draw their pressed picture one pixel higher; toggles in place.
constexpr float kPushPressedY = -1;
constexpr float kTogglePressedY = 0;

// The volume sliders run from 0 to 1.
constexpr float kSliderW = 260, kSliderH = 43;
constexpr float kDefaultSound = 0.8f, kDefaultMusic = 0.7f;

// The player list: two columns of five slots, a label above each mark.
constexpr float kUsersW = 500, kUsersH = 380;
// Slot n takes column n / 5 and row n % 5. Slot 7 is in column 1, row 2: x 362, its mark at 64 + 2
// * 47 = 158 and its name at 137.
constexpr float kSlotColumnX[2] = {125, 362};
constexpr float kSlotMarkY = 64, kSlotNameY = 43, kSlotPitch = 47;
constexpr int kSlotsPerColumn = 5;
constexpr float kNameScale = 0.85f, kNameSpacing = 0.5f;

constexpr float kNameW = 341, kNameH = 199;
constexpr float kEditX = 50, kEditY = 69, kEditW = 230, kEditScale = 0.85f;

constexpr const char* kFont = "sevilla_decor";

// Turns short calls into controls and adds each to the manager at once, so the order of calls is
// the drawing order. It holds the manager by reference and must not outlive it.
class Builder
{
public:
    Builder(vornGUI& gui, vornResMgr* resources) : gui(gui), resources(resources) {}

    GUIWindow* Window(int id, float parkedY, float w, float h)
    {
        auto* window = new GUIWindow(id, kScreenCentreX, parkedY, w, h);
        gui.AddControl(window);
        return window;
    }
    void Image(GUIWindow* window, float x, float y, const char* picture)
    {
        // Pictures take id 0, which no DialogId uses, so they never clash with a control that is
        // looked up by id.
        gui.AddControl(new GUIImage(0, window, x, y, Sprite(picture), 1));
    }
    void Push(int id, GUIWindow* window, float x, float y, const char* up, const char* over)
    {
        // A push button gets a picture for the mouse over it and null for the pressed one; Toggle
        // fills these two places the other way round.
        gui.AddControl(new GUIButton(id, window, x, y, Sprite(up), Sprite(over), nullptr, 0, 0, false,
                                     kPushPressedY));
    }
    void Toggle(int id, GUIWindow* window, float x, float y, const char* up, const char* pressed)
    {
        gui.AddControl(new GUIButton(id, window, x, y, Sprite(up), nullptr, Sprite(pressed), 0, 0, true,
                                     kTogglePressedY));
    }
    void YesNo(int yes, int no, GUIWindow* window)
    {
        Push(yes, window, kYesX, kAnswerY, "guiButtonYes1", "guiButtonYes2");
        Push(no, window, kNoX, kAnswerY, "guiButtonNo1", "guiButtonNo2");
    }
    // A confirmation window: its picture and a yes and a no button.
    void Question(int window, const char* picture, int yes, int no)
    {
        // The picture goes in before the answers, or it would be drawn over the buttons.
        GUIWindow* w = Window(window, kParkedSmall, kSmallW, kSmallH);
        Image(w, kSmallPictureX, kSmallPictureY, picture);
        YesNo(yes, no, w);
    }
    // With no resource manager these three lookups give null, and the windows are still built,
    // only without pictures, font or cursor.
    vornSprite* Sprite(const char* name) { return resources ? resources->GetSprite(name) : nullptr; }
    vornFont* Font() { return resources ? resources->GetFont(kFont) : nullptr; }
    vornAnimation* Animation(const char* name) { return resources ? resources->GetAnimation(name) : nullptr; }

    vornGUI& gui;
    vornResMgr* resources;
};
} // namespace

GUIWindow* SharedWindow(int windowId)
{
    // The cast also turns away ids that belong to other controls: ID_YES finds a button, so the
    // result is null.
    return g_guiManager ? dynamic_cast<GUIWindow*>(g_guiManager->GetControl(windowId)) : nullptr;
}

void DropInWindow(int windowId, float x, float y)
{
    // Without a manager or a window of this id the call does nothing, so screens need not check
    // first.
    if (GUIWindow* w = SharedWindow(windowId))
        w->SetEffect(x, y, GUIEFFECT_DROP, 0, 0);
}

void PopOutWindow(int windowId, float x, float y)
{
    if (GUIWindow* w = SharedWindow(windowId))
        w->SetEffect(x, y, GUIEFFECT_POPOUT, kPopOutShrinkRate, kPopOutGrowRate);
}

std::unique_ptr<vornGUI> BuildDialogWindows(vornResMgr* resources)
{
    auto gui = std::make_unique<vornGUI>();
    // The builder refers to the manager itself, not to the unique_ptr that owns it.
    Builder b(*gui, resources);

    GUIWindow* options = b.Window(ID_WND_OPTIONS, kParkedOptions, 441, 390);
    b.Image(options, 220, 195, "guiOptions");
    b.Toggle(ID_OPT_FULLSCREEN, options, 220, 275, "guiCheck1", "guiCheck2");
    b.gui.AddControl(new GUISlider(ID_OPT_SOUND, options, 220, 90, kSliderW, kSliderH, b.Sprite("guiSliderRed"),
                                   0, 1, kDefaultSound));
    b.gui.AddControl(new GUISlider(ID_OPT_MUSIC, options, 220, 180, kSliderW, kSliderH,
                                   b.Sprite("guiSliderBlue"), 0, 1, kDefaultMusic));
    b.Push(ID_OPT_OK, options, 220, 345, "guiButtonOk1", "guiButtonOk2");

    // Keep this window ahead of the next two: all three share ID_YES and ID_NO, and a lookup by id
    // gives the first added.
    b.Question(ID_WND_EXIT, "guiExit", ID_YES, ID_NO);
    b.Question(ID_WND_SKIP, "guiSkipHOG", ID_YES, ID_NO);
    b.Question(ID_WND_NEWGAME, "guiNewGame", ID_YES, ID_NO);

    GUIWindow* users = b.Window(ID_WND_USERS, kParkedUsers, kUsersW, kUsersH);
    b.Image(users, 250, 190, "guiUsers");
    // The ids run on from ID_USER_SELECT0: slot 9 gets 4127, right below ID_USER_NAME0, and the
    // names end at 4137, right below ID_USER_CREATE. More than ten slots would make ids collide
    // and read past the two columns in kSlotColumnX.
    for (int n = 0; n < kUserSlots; ++n)
        b.Toggle(ID_USER_SELECT0 + n, users, kSlotColumnX[n / kSlotsPerColumn],
                 kSlotMarkY + kSlotPitch * (n % kSlotsPerColumn), "guiNoSelect", "guiSelect");
    b.Push(ID_USER_CREATE, users, 205, 300, "guiButtonCreate1", "guiButtonCreate2");
    b.Push(ID_USER_DELETE, users, 295, 300, "guiButtonDelete1", "guiButtonDelete2");
    b.Push(ID_USERS_OK, users, 250, 340, "guiButtonOk1", "guiButtonOk2");
    // The labels start empty and use the same column and row sums as the marks, so each name stays
    // 21 pixels above its own mark.
    for (int n = 0; n < kUserSlots; ++n)
        b.gui.AddControl(new GUIText2(ID_USER_NAME0 + n, b.Font(), users, kSlotColumnX[n / kSlotsPerColumn],
                                      kSlotNameY + kSlotPitch * (n % kSlotsPerColumn), kNameScale, kNameSpacing,
                                      "", FONT_CENTER, true));

    // Added after the player list, so it is drawn over that window when both are shown. It has its
    // own yes and no ids, which a lookup can tell from the shared pair.
    b.Question(ID_WND_DELETE, "guiDelete", ID_DELETE_YES, ID_DELETE_NO);

    GUIWindow* name = b.Window(ID_WND_NAME, kParkedName, kNameW, kNameH);
    b.Image(name, 170, 99, "guiEdit");
    b.Push(ID_NAME_OK, name, 165, 149, "guiButtonOk1", "guiButtonOk2");
    b.gui.AddControl(
        new GUIEdit(ID_NAME_EDIT, kEditX, kEditY, kEditW, b.Font(), name, b.Animation("guiEdCursor"), "", kEditScale));

    // Same size and parking place as the confirmations, but built by hand because Question would
    // add two answers where this notice needs a single button.
    GUIWindow* badName = b.Window(ID_WND_BADNAME, kParkedSmall, kSmallW, kSmallH);
    b.Image(badName, kSmallPictureX, kSmallPictureY, "guiBadName");
    b.Push(ID_BADNAME_OK, badName, kSingleOkX, kAnswerY, "guiButtonOk1", "guiButtonOk2");
    return gui;
}
