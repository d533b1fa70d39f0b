/*
 * Moves the two program-wide records between memory and the save folder. Loading reads a file into
 * a buffer of the record's size, checks its header, then decodes and sanitizes it; saving encodes
 * into such a buffer and replaces the file. The records file names the current slot, so it is
 * loaded first and its slot decides which profile follows. With no folder or no readable file the
 * defaults are used, but a file with a bad header ends the program before anything can be written
 * over it.
 */
#include "SaveFiles.h"

#include "DurableFile.h"
#include "GetUserDataFolder.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "vornResMgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr const char* kSaveFolderName = "Nerilla";
constexpr const char* kRecordsFileName = "user.cfg";
constexpr const char* kProfileFilePattern = "User_%d.dat";
constexpr const char* kEmptySlotNameKey = "Emptily";
constexpr int kExitDamagedSave = 1;
constexpr size_t kFolderBufferSize = 4096;
constexpr size_t kFileNameSize = 32;

// Resource texts, or "" while no resource manager exists yet.
const char* resourceText(const char* key)
{
    const char* text = g_resManager ? g_resManager->GetText(key) : nullptr;
    return text ? text : "";
}

// Range test for a real slot, 0 to 9; kNoSlot fails it.
bool validSlot(int slot)
{
    return slot >= 0 && slot < GlobalRecords::kSlotCount;
}

// Slot 3 gives "User_3.dat" in the save folder. Callers test the folder for "" first, since the
// path would otherwise be relative to the working directory.
std::string profilePath(int slot)
{
    char name[kFileNameSize];
    std::snprintf(name, sizeof name, kProfileFilePattern, slot);
    return std::string(GetSaveFolder()) + name;
}

std::string recordsPath()
{
    return std::string(GetSaveFolder()) + kRecordsFileName;
}

// What is wrong with the start of a save file, or "" when it is usable.
// A file longer than the record is accepted; the rest is ignored.
std::string headerProblem(const uint8_t* bytes, size_t got, size_t need, const char* magic, int32_t version,
                          int32_t revision)
{
    // The length is checked first because the tests below read the first 16 bytes without any
    // bounds check of their own.
    if (got < need)
        return "it is " + std::to_string(got) + " bytes long, " + std::to_string(need) + " expected";
    if (std::memcmp(bytes, magic, std::strlen(magic)) != 0)
        return std::string("it does not start with \"") + magic + "\"";
    auto field = [bytes](size_t at)
    {
        return static_cast<int32_t>(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 |
                                    uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24);
    };
    // The two numbers follow the eight magic bytes, as Encode writes them in both records, so one
    // check serves both files.
    constexpr size_t kVersionAt = 8, kRevisionAt = 12;
    if (field(kVersionAt) != version)
        return "its version is " + std::to_string(field(kVersionAt)) + ", " + std::to_string(version) +
               " expected";
    if (field(kRevisionAt) != revision)
        return "its revision is " + std::to_string(field(kRevisionAt)) + ", " + std::to_string(revision) +
               " expected";
    return "";
}

// A damaged save must not be replaced by defaults and then saved over, so
// the program stops at once, saying which file and why.
[[noreturn]] void refuse(const std::string& path, const std::string& problem)
{
    std::fprintf(stderr, "tidewander: cannot use the save file %s: %s; stopping without changing it\n",
                 path.c_str(), problem.c_str());
    std::fflush(stderr);
    // std::_Exit runs no destructors or exit handlers, so no code hooked there can still save. It
    // may also leave streams unflushed, hence the fflush before it.
    std::_Exit(kExitDamagedSave);
}

// A failure is only reported, not returned, so the game carries on and callers can't tell that the
// write failed.
void save(const std::string& path, const uint8_t* bytes, size_t size)
{
    std::string error;
    if (!platform::ReplaceFileDurably(path, bytes, size, &error))
        std::fprintf(stderr, "tidewander: could not save %s: %s; the previous save is kept\n", path.c_str(),
                     error.c_str());
}

void resetProfile(PlayerProfile& profile)
{
    profile.SetDefaults();
    // SetDefaults has just zeroed the name, so copying at most 63 characters leaves the final zero
    // in place.
    std::strncpy(profile.name, resourceText(kEmptySlotNameKey), sizeof profile.name - 1);
}
} // namespace

// The result points to one static buffer that the next call rewrites; the path builders copy it
// into a string at once.
const char* GetSaveFolder()
{
    // Built afresh on every call: the user's data folder may appear late.
    static char folder[kFolderBufferSize];
    if (!GetUserDataFolder(kSaveFolderName, folder, sizeof folder))
        folder[0] = 0;
    return folder;
}

void ResetProfile()
{
    resetProfile(g_playerProfile);
}

void LoadProfileInto(int slot, PlayerProfile& out)
{
    if (!validSlot(slot))
    {
        // An invalid slot, including -1, leaves the name empty, whereas a valid slot without a
        // file gets the placeholder name.
        out.SetDefaults();
        return;
    }
    if (!*GetSaveFolder())
    {
        resetProfile(out);
        return;
    }
    const std::string path = profilePath(slot);
    uint8_t bytes[PlayerProfile::kFileSize];
    size_t got = 0;
    if (platform::ReadFileForUpdate(path, bytes, sizeof bytes, &got) == platform::ReadOutcome::Unavailable)
    {
        resetProfile(out);
        return;
    }
    std::string problem = headerProblem(bytes, got, sizeof bytes, PlayerProfile::kMagic,
                                        PlayerProfile::kVersion, PlayerProfile::kRevision);
    // Decoding waits until the header is accepted, so bytes in another layout never reach the
    // record.
    if (!problem.empty())
        refuse(path, problem);
    out.Decode(bytes);
    out.Sanitize();
}

void LoadProfile(int slot)
{
    LoadProfileInto(slot, g_playerProfile);
}

void SaveProfile(int slot)
{
    if (!validSlot(slot))
        return;
    if (!*GetSaveFolder())
    {
        std::fprintf(stderr, "tidewander: no save folder; the player's progress is not saved\n");
        return;
    }
    uint8_t bytes[PlayerProfile::kFileSize];
    g_playerProfile.Encode(bytes);
    save(profilePath(slot), bytes, sizeof bytes);
}

void LoadUserFiles()
{
    GlobalRecords& records = g_globalRecords;
    // SetDefaults keeps currentSlot, so it is cleared here; a run without a records file then ends
    // with no slot.
    records.currentSlot = GlobalRecords::kNoSlot;
    bool loaded = false;
    if (*GetSaveFolder())
    {
        const std::string path = recordsPath();
        uint8_t bytes[GlobalRecords::kFileSize];
        size_t got = 0;
        if (platform::ReadFileForUpdate(path, bytes, sizeof bytes, &got) == platform::ReadOutcome::Read)
        {
            std::string problem = headerProblem(bytes, got, sizeof bytes, GlobalRecords::kMagic,
                                                GlobalRecords::kVersion, GlobalRecords::kRevision);
            if (!problem.empty())
                refuse(path, problem);
            records.Decode(bytes);
            loaded = true;
        }
    }
    // A stored slot of -1 means the stored tables are replaced by the
    // defaults; a slot out of range only loses the slot.
    if (loaded && records.currentSlot != GlobalRecords::kNoSlot)
    {
        // May turn an out-of-range slot into -1. A stored 12, for example, keeps the tables, and
        // LoadProfile(-1) then gives a nameless default profile.
        records.Sanitize(resourceText);
        LoadProfile(records.currentSlot);
        return;
    }
    records.SetDefaults(resourceText);
    LoadProfile(records.currentSlot);
}

void SaveUserFiles()
{
    const int slot = g_globalRecords.currentSlot;
    if (!validSlot(slot))
        return;
    if (!*GetSaveFolder())
    {
        std::fprintf(stderr, "tidewander: no save folder; the records are not saved\n");
        return;
    }
    uint8_t bytes[GlobalRecords::kFileSize];
    g_globalRecords.Encode(bytes);
    // The records go first, then the profile. They are two separate replacements, and the second
    // is tried even when the first fails.
    save(recordsPath(), bytes, sizeof bytes);
    SaveProfile(slot);
}
