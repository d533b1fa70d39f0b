// What the player screens share: the test for a free profile slot (no name, or the empty-slot name),
// and the first free slot. Plain functions; nothing is owned.
#pragma once

struct PlayerProfile;
class c_VORN;
class vornEngine;

namespace ProfileSlots
{
// The resource text every empty slot is named with ("" without one).
const char* EmptyName();
bool IsFree(const char* name);
// Gives the core the current player's full screen and master volumes.
void ApplySettings(c_VORN* core);
// Copies a name cut to room - 1 characters, always terminated.
void CopyName(char* out, int room, const char* text);
// The first slot 0..9 whose file is missing or holds a free name; -1 when
// all ten are taken. Reads into a record of its own, never into the
// current player.
int FirstFreeSlot();
// Keeps the sea and the title moving under a screen shown over the main
// menu, which is not updated while that screen is up.
void UpdateMenuBackground(vornEngine* owner, float dt);
} // namespace ProfileSlots
