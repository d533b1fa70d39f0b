// Translation of SDL's keys to the virtual-key codes the engine speaks, and
// of key presses to the 8-bit characters the game's text uses.
#pragma once
#include <cstdint>

namespace platform
{
// 0 when the key has no virtual-key code (such keys produce no message).
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode, unsigned sdlMod);

// What a US keyboard types for a virtual key given the held state of Shift
// and Ctrl and the Caps Lock / Num Lock toggles; 0 when nothing. The
// translation of keys no layout translated (messages the program made up).
int CharFromVirtualKey(int vk, bool shift, bool ctrl, bool capsLock, bool numLock);

// The control character a key stands for when it types no text (Enter,
// Backspace, Tab, Escape, Ctrl with a letter or a bracket); 0 for the rest.
int ControlCharFromVirtualKey(int vk, bool shift, bool ctrl);

// Windows-1251 byte of a Unicode code point, 0 when it has none.
int Cp1251FromCodepoint(uint32_t cp);
} // namespace platform
