// The main menu's greeting as the game's data gives it: one place for the
// player's name and nothing else a format would fill, filled by the safe
// substitution and cut to the menu's buffer whatever the name.
#include "GameDataRig.h"
#include "cMainMenu.h"
#include "vornFormatText.h"

#include <gtest/gtest.h>

#include <string>

TEST(MainMenuText, TheGreetingHasOnePlaceForTheNameAndFitsItsBuffer)
{
    testing_support::GameDataRig rig;
    ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
    const std::string format = rig.manager->GetText(cMainMenu::kWelcomeText);
    ASSERT_EQ(format.find("%s"), format.rfind("%s"));
    ASSERT_NE(format.find("%s"), std::string::npos);
    EXPECT_EQ(format.find('%'), format.find("%s")) << "no other conversion: " << format;

    const std::string longName(63, 'M');
    char text[cMainMenu::kWelcomeSize];
    const size_t length = vornFormatText(text, sizeof text, format.c_str(), {longName.c_str()});
    EXPECT_LT(length, sizeof text);
    EXPECT_NE(std::string(text).find(longName), std::string::npos);
    vornFormatText(text, sizeof text, format.c_str(), {"Marina"});
    EXPECT_EQ(std::string(text).rfind("Hello, Marina!", 0), 0u) << text;
}
