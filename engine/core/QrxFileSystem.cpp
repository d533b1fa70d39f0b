#include "QrxFileSystem.h"

#include "FileAccess.h"

#include <algorithm>

QrxFileSystem::QrxFileSystem(const char* path) : path(path ? path : "")
{
    platform::FileAccess file(this->path);
    QrxDirectory read;
    if (!file.IsOpen() || !QrxReadDirectory(file, &read))
        return;
    method = read.method;
    count = int(read.entries.size());
    directory = std::make_unique<QrxEntry[]>(read.entries.size());
    std::copy(read.entries.begin(), read.entries.end(), directory.get());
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
        return file.IsOpen() ? QrxReadEntry(file, method, directory[i], size, &scratch) : nullptr;
    }
    return nullptr;
}
