// Process-level services: the program's folder, the power status, message
// boxes, the user's data folder, simple file and folder operations and
// starting outside programs. Paths use '/'; callers may pass '\' too.
#pragma once
#include <string>
#include <vector>

namespace platform
{
// Folder of the running executable, with a trailing '/'.
std::string ProgramFolder();

// -1 on mains, 0..100 battery percentage on battery, -2 unknown.
int ReadPowerStatus();

// Shows a message to the person at the machine, or writes it to stderr when
// nobody can answer (CI, tests, no display).
void ShowMessageBox(const char* title, const char* text);
bool NobodyToAsk();

// $XDG_DATA_HOME, else ~/.local/share (no trailing '/'); "" when neither is
// an absolute path.
std::string UserDataRoot();

// Turns the game's '\' separators into '/'.
std::string NativePath(const std::string& path);

bool FileExists(const std::string& path);   // a regular file
bool FolderExists(const std::string& path);
bool IsExecutableFile(const std::string& path);
bool MakeFolders(const std::string& path);  // with parents; true when it exists afterwards
// As MakeFolders, but every folder it makes is open to the user alone;
// folders that already exist are left as they are.
bool MakePrivateFolders(const std::string& path);
// Copies a regular file to `to` as a new file in place of whatever file or
// link had that name. No symbolic link on the way to `to` is followed (not
// its folders, not the name itself), so the copy never lands anywhere else;
// a missing or linked folder, or a folder of that name, is a failure.
bool CopyFileOver(const std::string& from, const std::string& to);
// Removes the file or link named path (never what a link points to), again
// without following a link among its folders.
bool DeleteFileAt(const std::string& path);
// Names (not paths) of the regular files in folder whose name ends with
// suffix, compared without regard to case.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix);

// Starts a program directly (no shell, no search of PATH) without waiting
// for it; only files that exist and are executable are started.
bool SpawnDetached(const std::string& program, const std::string& workingFolder);

// Opens an http(s) link in the desktop's browser; other texts are refused.
bool OpenLink(const std::string& url);

// Validates the process heap; false means memory is already damaged.
bool HeapIsValid();
} // namespace platform
