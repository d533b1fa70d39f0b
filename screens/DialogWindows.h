// The shared dialog windows: options, quit, skip and new-game confirmations,
// the player list, the delete confirmation, the name entry and the bad-name
// notice, with their controls, all in the application's one GUI manager
// g_guiManager. The application builds them once at start-up, parked above
// the screen, and deletes them at the end; screens drop them in and pop
// them out.
#pragma once
#include "DialogId.h"

#include <memory>

class GUIWindow;
class vornGUI;
class vornResMgr;

// A new GUI manager holding every shared window and control in their
// drawing order, with the pictures, font and cursor of `resources`. A
// missing picture leaves its control without one.
std::unique_ptr<vornGUI> BuildDialogWindows(vornResMgr* resources);

// The application's GUI manager of the shared windows; null before the
// windows are built and after they are deleted.
extern vornGUI* g_guiManager;

// The shared window of this id, or null (no manager, or no such window).
GUIWindow* SharedWindow(int windowId);
// Drops a shared window in with its bubbles to its centre at (x, y), or
// pops it out from there with the windows' one swell and shrink.
void DropInWindow(int windowId, float x, float y);
void PopOutWindow(int windowId, float x, float y);
