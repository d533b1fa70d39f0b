#include "GetUserDataFolder.h"

#include "System.h"

#include <cstring>
#include <string>

bool GetUserDataFolder(const char* subfolder, char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return false;
    std::string root = platform::UserDataRoot();
    if (root.empty())
        return false;
    std::string path = root + "/" + (subfolder ? subfolder : "") + "/";
    if (!platform::MakePrivateFolders(path))
        return false;
    // A path that does not fit would name another folder; refuse it whole.
    if (path.size() + 1 > outSize)
        return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}
