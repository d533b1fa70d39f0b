// The player list and the first-start name entry on the shared windows,
// driven with clicks and key presses: ten players created and switched with
// their progress kept apart, a deleted player's slot left holding the
// default profile while the other files stay as they were, and a first-start
// name that goes to the first free slot.
#include "GUIText2.h"
#include "GUIWindow.h"
#include "PlayerProfile.h"
#include "PlayerScreenRig.h"
#include "ProfileSlots.h"
#include "cjProfiles.h"
#include "cjProfiles2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace guitest;
namespace fs = std::filesystem;

namespace
{
// The list (500 x 380), the name entry (341 x 199) and the delete question
// (345 x 209), each dropped to (517, 400).
constexpr int kUsersLeft = 517 - 250, kUsersTop = 400 - 190;
// Slots 0 to 4 stand in the left column and 5 to 9 in the right. With kUsersLeft at 267 the two
// columns are clicked at x 392 and 629.
constexpr int kSlotX[2] = {kUsersLeft + 125, kUsersLeft + 362};
constexpr int kSlotY0 = kUsersTop + 64, kSlotPitch = 47;
constexpr int kCreateX = kUsersLeft + 205, kDeleteX = kUsersLeft + 295, kButtonsY = kUsersTop + 300;
constexpr int kNameLeft = 517 - 170, kNameTop = 400 - 99;
constexpr int kEditX = kNameLeft + 100, kEditY = kNameTop + 69;
constexpr int kNameOkX = kNameLeft + 165, kNameOkY = kNameTop + 149;
constexpr int kYesX = 517 - 172 + 122, kYesY = 400 - 104 + 164;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string.
std::string bytesOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GUIProfiles : public PlayerScreenRig
{
protected:
    // Frames until no window moves any more.
    void Settle(vornWidget& screen)
    {
        // The cap of 400 frames turns a window that never comes to rest into a failure instead of
        // an endless loop.
        for (int i = 0; i < 400 && Moving(); ++i)
            Run(screen, {{}});
        // A failed assertion returns from Settle only, so the calling test runs on with the
        // failure recorded.
        ASSERT_FALSE(Moving());
    }
    // Only the windows listed here are waited for; another window used by these tests has to be
    // added to the list.
    bool Moving()
    {
        for (int id : {ID_WND_USERS, ID_WND_NAME, ID_WND_DELETE, ID_WND_BADNAME})
            if (static_cast<GUIWindow*>(g_guiManager->GetControl(id))->GetEffect() != GUIEFFECT_NONE)
                return true;
        return false;
    }
    void ClickAndSettle(vornWidget& screen, int x, int y)
    {
        Run(screen, Click(x, y));
        Settle(screen);
    }
    // Needs the name window at rest, since the click points are fixed. The click on the edit field
    // comes before the keys, and each character is a step of its own.
    void TypeName(vornWidget& screen, const std::string& name)
    {
        Run(screen, Click(kEditX, kEditY));
        std::vector<Step> keys;
        for (char c : name)
            keys.push_back(Type(c));
        Run(screen, keys);
        ClickAndSettle(screen, kNameOkX, kNameOkY);
    }
    // Slot 7, for example, is in column 7 / 5 = 1 and row 7 % 5 = 2, so it is clicked at (629, 274
    // + 2 * 47 = 368).
    static int slotX(int n) { return kSlotX[n / 5]; }
    static int slotY(int n) { return kSlotY0 + kSlotPitch * (n % 5); }
    fs::path profileFile(int slot) const
    {
        return fs::path(GetSaveFolder()) / ("User_" + std::to_string(slot) + ".dat");
    }
    // Relies on the ids of the ten name labels being consecutive from ID_USER_NAME0.
    const char* Label(int n)
    {
        return static_cast<GUIText2*>(g_guiManager->GetControl(ID_USER_NAME0 + n))->GetText();
    }

    cjProfiles list;
    cjProfiles2 first;
};
} // namespace

TEST_F(GUIProfiles, TenPlayersAreCreatedAndSwitchedWithTheirProgressApart)
{
    list.OnShow();
    Settle(list);
    for (int n = 0; n < 10; ++n)
    {
        SCOPED_TRACE(n);
        ClickAndSettle(list, slotX(n), slotY(n));
        ASSERT_EQ(g_globalRecords.currentSlot, n);
        ASSERT_TRUE(ProfileSlots::IsFree(g_playerProfile.name));
        ClickAndSettle(list, kCreateX, kButtonsY);
        TypeName(list, std::string("player") + char('a' + n));
        EXPECT_EQ(std::string(g_playerProfile.name), std::string("player") + char('a' + n));
        EXPECT_STREQ(Label(n), g_playerProfile.name);
        // Set in memory only: switching to another slot has to keep it. Each slot gets its own
        // value, 400 for slot 3, so mixed-up profiles show in the loop below.
        g_playerProfile.totalScore = 100 * (n + 1);
    }
    // Create on a named slot does nothing.
    Run(list, Click(kCreateX, kButtonsY));
    // Checked without Settle, which would wait out the movement of a window that had wrongly
    // opened.
    EXPECT_FALSE(Moving());
    for (int n : {3, 0, 9, 5})
    {
        SCOPED_TRACE(n);
        ClickAndSettle(list, slotX(n), slotY(n));
        EXPECT_EQ(g_globalRecords.currentSlot, n);
        EXPECT_EQ(std::string(g_playerProfile.name), std::string("player") + char('a' + n));
        EXPECT_EQ(g_playerProfile.totalScore, 100 * (n + 1));
    }
}

TEST_F(GUIProfiles, DeletingAPlayerLeavesTheDefaultProfileAndTheOtherFilesAsTheyWere)
{
    for (int n = 0; n < 3; ++n)
    {
        ResetProfile();
        std::snprintf(g_playerProfile.name, sizeof g_playerProfile.name, "keeper%d", n);
        // Slot 1 gets 14, so the zero expected after the deletion cannot be a score that was there
        // all along.
        g_playerProfile.totalScore = 7 * (n + 1);
        SaveProfile(n);
    }
    g_globalRecords.currentSlot = 1;
    // The loop leaves keeper2 in the global profile, so slot 1 is loaded to match currentSlot
    // before the save.
    LoadProfile(1);
    SaveUserFiles();
    // Read after SaveUserFiles, so that only what the deletion does can make a difference.
    const std::string before0 = bytesOf(profileFile(0)), before2 = bytesOf(profileFile(2));
    list.OnShow();
    Settle(list);
    EXPECT_STREQ(Label(0), "keeper0");
    ClickAndSettle(list, kDeleteX, kButtonsY);
    ClickAndSettle(list, kYesX, kYesY);

    PlayerProfile reset;
    // Loaded into a separate profile, to check what is stored rather than what g_playerProfile
    // holds.
    LoadProfileInto(1, reset);
    EXPECT_STREQ(reset.name, ProfileSlots::EmptyName());
    EXPECT_EQ(reset.totalScore, 0);
    EXPECT_STREQ(Label(1), ProfileSlots::EmptyName());
    EXPECT_EQ(bytesOf(profileFile(0)), before0);
    EXPECT_EQ(bytesOf(profileFile(2)), before2);
    // The list does not close on a free player.
    Run(list, Click(kUsersLeft + 250, kUsersTop + 340));
    EXPECT_EQ(g_globalRecords.currentSlot, 1);
    EXPECT_FALSE(Moving());
}

TEST_F(GUIProfiles, AFirstStartNameGoesToTheFirstFreeSlot)
{
    ResetProfile();
    std::strcpy(g_playerProfile.name, "earlier");
    SaveProfile(0);
    const std::string before0 = bytesOf(profileFile(0));
    // Clears the earlier name from memory, leaving it only in slot 0's file, which makes slot 1
    // the first free one.
    ResetProfile();
    first.OnShow();
    Settle(first);
    TypeName(first, "orvia");
    EXPECT_EQ(g_globalRecords.currentSlot, 1);
    PlayerProfile stored;
    LoadProfileInto(1, stored);
    EXPECT_STREQ(stored.name, "orvia");
    EXPECT_EQ(bytesOf(profileFile(0)), before0) << "an earlier player is not overwritten";
}
