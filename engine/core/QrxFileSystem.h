// A QRX archive as a file system: its checked directory is read once when it
// is attached, and each request hashes the name, finds the entry and reads
// (and decompresses) it from the archive, which stays closed in between.
// An archive replaced or rewritten on disk since then serves nothing, since
// its directory no longer tells where its files are. Owned by the core's
// attached list.
#pragma once
#include "FileAccess.h"
#include "FileSystem.h"
#include "QrxFormat.h"

#include <memory>
#include <string>
#include <vector>

class QrxFileSystem : public FileSystem
{
  public:
    // path: the archive's real path. An archive that cannot be opened, or is
    // damaged anywhere in its header or directory, is kept with no entries.
    explicit QrxFileSystem(const char* path);
    ~QrxFileSystem() override;
    bool IsValid() override;
    // The entry whose hash is that of name (the first in directory order) in
    // a buffer of its size plus kQrxSlackBytes not initialised bytes; null
    // when the name is not here, its data are damaged or the archive is no
    // longer the file that was attached.
    void* LoadFile(const char* name, uint32* size) override;

  private:
    std::string path;
    bool openFailed = true;
    uint32 method = QRX_ZLIB;
    int count = 0;
    std::unique_ptr<QrxEntry[]> directory;
    // The archive the directory was read from.
    platform::FileIdentity identity;
    bool reportedChange = false;
    // Packed bytes of the latest request, kept so each request does not
    // allocate (and fault in) a fresh buffer for them.
    std::vector<uint8> scratch;
};
