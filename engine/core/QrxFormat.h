// The QRX archive format, shared by the engine's reader and the archive tool:
// the name hash, the directory scrambling in both directions, the three
// decompressors and compressors, reading a checked directory and one entry,
// and building an archive. Buffers it answers are malloc'd and owned by the
// caller; everything else is plain values.
//
// Layout (every word unsigned 32-bit little-endian):
//   0     4       free word; our writer puts "QRX\0" there (the reader ignores it)
//   4     4       compression method of every packed entry (QrxCompression)
//   8     4       entry count n
//   12    4       our writer: offset of the name table (0 when there is none)
//   16    4       our writer: length of the name table
//   20    108     zero (the reader ignores bytes 12 to 127)
//   128   16 x n  the directory, scrambled record by record (QrxScrambleEntry)
//   then          the entries' data at the offsets the directory gives, and
//                 the name table: the entries' names in directory order, each
//                 followed by a NUL. Only the tool reads it, to list and
//                 extract by name; the engine finds entries by hash alone.
#pragma once
#include "vornTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform
{
class FileAccess;
}

enum QrxCompression : uint32
{
    QRX_ZLIB = 0,
    QRX_UCL = 1,
    QRX_BZIP2 = 2,
};

constexpr size_t kQrxHeaderSize = 128;
constexpr size_t kQrxEntrySize = 16;
// Every answer buffer has this many bytes beyond the data, not initialised.
constexpr size_t kQrxSlackBytes = 1024;
constexpr uint32 kQrxMagic = 0x00585251; // "QRX\0"
// Entries of this size or more are refused (so size + slack never wraps and
// no damaged size can ask for gigabytes).
constexpr uint32 kQrxMaxEntryBytes = 1u << 30;
// Bound on the directory, far above any data tree.
constexpr uint32 kQrxMaxEntries = 1u << 20;

// One directory record after unscrambling.
struct QrxEntry
{
    uint32 hash = 0;   // QrxNameHash of the lower-case name
    uint32 offset = 0; // of the data, from the start of the file
    uint32 size = 0;   // unpacked length
    uint32 packed = 0; // stored length; 0: stored raw, size bytes long
};

// The checked header and directory of an archive.
struct QrxDirectory
{
    uint32 method = QRX_ZLIB;
    std::vector<QrxEntry> entries;
    uint32 namesOffset = 0, namesSize = 0;
};

// The reflected CRC-32 register (polynomial table 0xEDB88320, start value
// 0xFFFFFFFF) after the name's last byte, without the final inversion. Names
// are hashed exactly as given: the engine passes them lower-cased, and a
// '\' and a '/' hash differently.
uint32 QrxNameHash(const char* name);
uint32 QrxNameHash(const void* bytes, size_t length);

// The scrambling rule. The stored first word s gives the record's key, which
// is its name hash: key = rotl(s ^ 0x5158525A, 11) * 0x9E3779B1, a bijection,
// so every hash can be stored. The offset and size words, and the packed
// size when it is not 0, are multiplied by the odd number
// (key * 0x85EBCA6B) | 1; multiplying by an odd number is reversible and
// keeps 0 and only 0 at 0, so a packed entry can never read as raw.
void QrxScrambleEntry(const QrxEntry& entry, uint32 stored[4]);
QrxEntry QrxUnscrambleEntry(const uint32 stored[4]);

// NRV2B 8-bit decompression of src into dest with zlib's argument order;
// *destLen is the capacity in and the length written out. Initialises the
// UCL library on first use; answers the library's result (UCL_E_OK is 0).
int UclDecompress(void* dest, uint32* destLen, const void* src, uint32 srcLen);

// Decompresses with the method into dest (capacity bytes); true only when
// the stream is intact and gives exactly expected bytes.
bool QrxDecompress(uint32 method, void* dest, uint32 capacity, const void* src, uint32 srcLen,
                   uint32 expected);

// Compresses src with the method (zlib and bzip2 at level 9, UCL at 8);
// false when the library fails.
bool QrxCompress(uint32 method, const void* src, uint32 length, std::vector<uint8>* out);

// Reads and checks the header and the directory of an open archive: the
// file holds the header, the method is known, the count fits the file, and
// every entry is below kQrxMaxEntryBytes and lies inside the file. False on
// any damage, leaving *out empty.
bool QrxReadDirectory(platform::FileAccess& file, QrxDirectory* out);

// One entry's data in a buffer of size + kQrxSlackBytes (the slack is not
// initialised), length in *size; null with *size 0 when the entry no longer
// fits the file, a read fails or the data do not decompress to its size.
// Packed bytes are read into scratch, which a caller may keep between calls
// to spare an allocation each time.
void* QrxReadEntry(platform::FileAccess& file, uint32 method, const QrxEntry& entry, uint32* size,
                   std::vector<uint8>* scratch = nullptr);

// The name table of a directory read by QrxReadDirectory: one name per
// entry, "" for any entry whose name is missing or does not hash to it.
std::vector<std::string> QrxReadNames(platform::FileAccess& file, const QrxDirectory& directory);

// One file to pack: its name as the game asks for it, and its bytes.
struct QrxSourceFile
{
    std::string name;
    std::vector<uint8> bytes;
};

// Builds a whole archive: names are lower-cased, each file is stored packed
// when that makes it smaller (every packed entry is decompressed again and
// compared) and raw otherwise. Refuses (false, *error says why) two names
// of one hash, a name the engine could never ask for (empty or 256 bytes and
// more), a file of kQrxMaxEntryBytes or more, an archive past 4 GiB and an
// unknown method.
bool QrxBuildArchive(const std::vector<QrxSourceFile>& files, uint32 method, std::vector<uint8>* archive,
                     std::string* error);

// Packs every regular file below folder, named by its path relative to it
// with '/' between folders.
bool QrxPackFolder(const std::string& folder, uint32 method, std::vector<uint8>* archive, std::string* error);
