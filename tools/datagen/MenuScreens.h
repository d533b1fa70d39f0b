// The pictures and texts of the screens a run starts with: the main menu's
// window in the oyster and its buttons, and the loading screen's backdrop,
// light rays, pearl and title.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

constexpr const char* kMenuPart = "script/menu.vrc";
constexpr const char* kMenuHeading = "The main menu and the loading screen";

// The menu's glass pane "gui_menu"; its buttons in two pictures each, up and
// lit: "gui_menu_game1/2", "gui_menu_options1/2", "gui_menu_profile1/2",
// "gui_menu_about1/2", "gui_menu_help1/2", "gui_menu_exit1/2"; the badge of
// the web link "gui_menu_RDQ1/2"; the texts "MainMenu_Welcome" (the
// greeting, one %s for the player's name) and "RDQ_CopyLeft" (the note
// under the badge).
void drawMainMenu(DataTree& tree, ResourceScript& script);

// The loading screen's "ls_fon" (the deep water behind), "ls_light" (one
// ray, drawn added to what lies under it), "ls_pearl", "ls_logo" (the
// game's title, which also hangs over the main menu), and the texts
// "Loading" and "ClickMe".
void drawLoadScreen(DataTree& tree, ResourceScript& script);
