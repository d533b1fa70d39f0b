// The save folder and the routines that load, reset and save the two
// program-wide records (g_playerProfile, g_globalRecords). A file that
// exists but is damaged ends the program with exit code 1 after one line on
// stderr, so it is never overwritten; saves replace files atomically.
#pragma once

struct PlayerProfile;

// Fills g_playerProfile with its defaults; the name is the text "Emptily".
void ResetProfile();

// Makes g_playerProfile the profile of the slot (0..9); -1: the defaults
// without a name. A slot without a usable file gets ResetProfile.
void LoadProfile(int slot);

// The same rules as LoadProfile, into a record of the caller's (for
// reading another slot without touching the current player).
void LoadProfileInto(int slot, PlayerProfile& out);

// Writes g_playerProfile to the slot's file; nothing for a negative slot.
void SaveProfile(int slot);

// Loads g_globalRecords, then the profile of its current slot.
void LoadUserFiles();

// Writes both files; nothing while no slot is current.
void SaveUserFiles();

// The save folder, ending with '/', created when missing; "" when the
// user's data folder cannot be found or made (nothing is then saved).
const char* GetSaveFolder();
