/*
 * Answers file requests from one archive whose directory stays in memory. The constructor takes
 * the checked directory, the compression method and the file's identity together. A request hashes
 * its name, scans the directory from the front, reopens the archive and compares identities before
 * it uses any offset.
 */
#include "QrxFileSystem.h"

#include <algorithm>
#include <cstdio>

QrxFileSystem::QrxFileSystem(const char* path) : path(path ? path : "")
{
    platform::FileAccess file(this->path);
    QrxDirectory read;
    if (!file.IsOpen() || !QrxReadDirectory(file, &read))
        return;
    identity = file.Identity();
    method = read.method;
    count = int(read.entries.size());
    directory = std::make_unique<QrxEntry[]>(read.entries.size());
    std::copy(read.entries.begin(), read.entries.end(), directory.get());
    // Cleared last, so each earlier return leaves an archive that answers null to requests.
    openFailed = false;
}

QrxFileSystem::~QrxFileSystem() = default;

bool QrxFileSystem::IsValid()
{
    return !openFailed;
}

void* QrxFileSystem::LoadFile(const char* name, uint32* size)
{
    *size = 0;
    if (openFailed || !name)
        return nullptr;
    uint32 hash = QrxNameHash(name);
    for (int i = 0; i < count; ++i)
    {
        if (directory[i].hash != hash)
            continue;
        platform::FileAccess file(path);
        if (!file.IsOpen())
            return nullptr;
        // Another file now at the path, or the same one rewritten, would
        // have the directory's offsets read some other file's bytes.
        if (!(file.Identity() == identity))
        {
            if (!reportedChange)
                std::fprintf(stderr, "files: archive %s changed since it was attached; it serves nothing\n",
                             path.c_str());
            reportedChange = true;
            return nullptr;
        }
        // The first matching hash decides: if its read fails, later entries are not tried.
        return QrxReadEntry(file, method, directory[i], size, &scratch);
    }
    return nullptr;
}
