// The shared dialog windows built from the game's data, as the application
// builds them at start-up: each window parked above the screen until a
// screen drops it in, the shared answer ids found where the screens expect
// them, and the faces drawn where the controls leave room for them.
#include "DialogWindows.h"
#include "GUIButton.h"
#include "GUIEdit.h"
#include "GUISlider.h"
#include "GUIText2.h"
#include "GUIWindow.h"
#include "ScreenLook.h"
#include "vornGUI.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr float kDt = 1.0f / 64;
constexpr int kWindows[] = {ID_WND_OPTIONS, ID_WND_EXIT,   ID_WND_SKIP, ID_WND_NEWGAME,
                            ID_WND_USERS,   ID_WND_DELETE, ID_WND_NAME, ID_WND_BADNAME};
constexpr const char* kWindowNames[] = {"options", "exit", "skip", "newgame", "users", "delete", "name", "badname"};

class DialogWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
        gui = BuildDialogWindows(rig.manager);
    }
    GUIWindow* Window(int id) { return static_cast<GUIWindow*>(gui->GetControl(id)); }
    void Draw()
    {
        ASSERT_TRUE(rig.Frame(screenlook::kDeep, [&] {
            screenlook::DrawSea(rig.window.core);
            gui->Render();
        }));
    }

    testing_support::GameDataRig rig;
    std::unique_ptr<vornGUI> gui;
};
} // namespace

TEST_F(DialogWindows, EveryWindowDrawsItsFaceInTheGamesStyle)
{
    // Sample contents, as the player list and the options fill them.
    for (int n = 0; n < kUserSlots; ++n)
        static_cast<GUIText2*>(gui->GetControl(ID_USER_NAME0 + n))
            ->SetText(n == 0 ? "Marina" : n == 1 ? "Finn" : n == 5 ? "Coralie" : "Empty slot");
    static_cast<GUIButton*>(gui->GetControl(ID_USER_SELECT0 + 1))->SetState(true);
    static_cast<GUISlider*>(gui->GetControl(ID_OPT_SOUND))->SetValue(0.8f);
    static_cast<GUISlider*>(gui->GetControl(ID_OPT_MUSIC))->SetValue(0.45f);
    static_cast<GUIButton*>(gui->GetControl(ID_OPT_FULLSCREEN))->SetState(true);
    static_cast<GUIEdit*>(gui->GetControl(ID_NAME_EDIT))->SetText("Ondine");

    for (size_t i = 0; i < std::size(kWindows); ++i)
    {
        Window(kWindows[i])->SetPos(512, 384);
        gui->Update(kDt);
        Draw();
        // The face covers the window's middle: no bare sea there.
        EXPECT_NE(rig.At(512, 384), rig.At(512, 20)) << kWindowNames[i];
        screenlook::Shot(rig, std::string("window_") + kWindowNames[i]);
        Window(kWindows[i])->SetPos(512, -600);
    }
}

TEST_F(DialogWindows, EveryWindowWaitsAboveTheScreenAndTheSharedYesIsTheExitWindows)
{
    gui->Update(kDt);
    for (size_t i = 0; i < std::size(kWindows); ++i)
    {
        GUIWindow* w = Window(kWindows[i]);
        ASSERT_NE(w, nullptr) << kWindowNames[i];
        EXPECT_EQ(w->centerX, 512) << kWindowNames[i];
        EXPECT_LT(w->centerY + w->halfH, 0) << kWindowNames[i] << " shows on the screen";
    }
    auto* yes = dynamic_cast<GUIButton*>(gui->GetControl(ID_YES));
    auto* no = dynamic_cast<GUIButton*>(gui->GetControl(ID_NO));
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(yes->parent, Window(ID_WND_EXIT));
    EXPECT_EQ(no->parent, Window(ID_WND_EXIT));
    // Every window's face and every button found its picture in the data.
    for (int id : std::initializer_list<int>{ID_YES, ID_NO, ID_OPT_OK, ID_OPT_FULLSCREEN, ID_USER_CREATE, ID_USER_DELETE, ID_USERS_OK,
                   ID_DELETE_YES, ID_DELETE_NO, ID_NAME_OK, ID_BADNAME_OK, ID_USER_SELECT0 + 9})
        EXPECT_GT(static_cast<GUIButton*>(gui->GetControl(id))->w, 0) << id;
}
