/*
 * Turns QRX archives into plain bytes and back. Reading goes from the header to an unscrambled,
 * range-checked directory, and from one entry through a raw read or a decompressor into a malloc'd
 * buffer. Building checks names and hashes first, appends the data behind space reserved for the
 * directory, then the names, and fills in the header and directory last, once the offsets are
 * known. Both directions share the hash, the scrambling constants and the word helpers, so a
 * change on one side must be matched on the other.
 */
#include "QrxFormat.h"

#include "FileAccess.h"

#include <algorithm>
#include <array>
#include <bzlib.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ucl/ucl.h>
#include <zlib.h>

namespace
{
constexpr uint32 kCrcPolynomial = 0xEDB88320u;
constexpr uint32 kCrcStart = 0xFFFFFFFFu;

// Scrambling constants (see QrxScrambleEntry).
constexpr uint32 kKeyXor = 0x5158525Au;
constexpr int kKeyRotate = 11;
constexpr uint32 kKeyMultiplier = 0x9E3779B1u; // odd
constexpr uint32 kWordMultiplier = 0x85EBCA6Bu;

// Compressor settings: the strongest of zlib and bzip2; UCL's level 8, which
// packs text as tightly as its top level 10 but stays at megabytes a second
// on data that hardly compress, where level 10 crawls at a fraction of one.
constexpr int kZlibLevel = 9;
constexpr int kUclLevel = 8;
constexpr int kUclBitBufferBits = 8; // the 8-bit stream the reader decodes
constexpr int kBzip2BlockSize = 9;

// Longest name a request can carry (the core's name buffer less its NUL).
constexpr size_t kMaxNameBytes = 255;

// Header word offsets.
constexpr size_t kMagicAt = 0, kMethodAt = 4, kCountAt = 8, kNamesOffsetAt = 12, kNamesSizeAt = 16;

struct FreeDeleter
{
    // The buffers come from malloc, so they must go back through free and not delete.
    void operator()(void* p) const { std::free(p); }
};
using MallocBuffer = std::unique_ptr<uint8, FreeDeleter>;

// Entry i is what the register's low byte i turns into after eight bit steps, which lets the hash
// take a byte at a time. For i = 128, seven shifts leave 1, and the eighth step leaves just the
// polynomial, 0xEDB88320.
constexpr std::array<uint32, 256> makeCrcTable()
{
    std::array<uint32, 256> table{};
    for (uint32 i = 0; i < 256; ++i)
    {
        uint32 c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ kCrcPolynomial : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32, 256> kCrcTable = makeCrcTable();

constexpr uint32 rotl(uint32 x, int r)
{
    // Valid for r from 1 to 31 only: with r = 0 the other shift would be by 32, which is undefined
    // for a 32-bit value.
    return (x << r) | (x >> (32 - r));
}
constexpr uint32 rotr(uint32 x, int r)
{
    return (x >> r) | (x << (32 - r));
}

// Inverse of an odd number modulo 2^32 (Newton's iteration doubles the
// correct low bits each step; five steps cover 32 bits from the 3 of x).
constexpr uint32 inverseOdd(uint32 x)
{
    // x must be odd, as an even number has no inverse. For x = 3 the first step gives 3 * (2 - 9)
    // = -21, and 3 * -21 = -63, which is 1 modulo 64: three correct bits have become six.
    uint32 y = x;
    for (int i = 0; i < 5; ++i)
        y *= 2 - x * y;
    return y;
}
constexpr uint32 kKeyMultiplierInverse = inverseOdd(kKeyMultiplier);
// Unsigned products wrap modulo 2^32, so this proves at build time that the two directions of the
// hash word undo each other.
static_assert(kKeyMultiplier * kKeyMultiplierInverse == 1);

constexpr uint32 wordFactor(uint32 key)
{
    // The low bit is forced on because inverseOdd needs an odd factor. Key 0 gives factor 1, which
    // leaves the other words as they are.
    return (key * kWordMultiplier) | 1u;
}

uint32 readWord(const uint8* p)
{
    // Built byte by byte, so neither the host's byte order nor the alignment of p matters.
    return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24;
}

void writeWord(uint8* p, uint32 v)
{
    p[0] = uint8(v);
    p[1] = uint8(v >> 8);
    p[2] = uint8(v >> 16);
    p[3] = uint8(v >> 24);
}

// The UCL library is initialised once, on first use.
bool uclReady()
{
    // A failed initialisation is remembered too: it is not tried again, and UCL work keeps failing
    // while the other methods go on.
    static const bool ready = ucl_init() == UCL_E_OK;
    return ready;
}

std::string lowerAscii(std::string s)
{
    // Only A to Z change, whatever the locale, so the bytes of UTF-8 sequences reach the hash
    // untouched.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}
} // namespace

uint32 QrxNameHash(const void* bytes, size_t length)
{
    const auto* p = static_cast<const uint8*>(bytes);
    uint32 crc = kCrcStart;
    for (size_t i = 0; i < length; ++i)
        crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32 QrxNameHash(const char* name)
{
    // Null hashes like the empty name: no byte is read and the result is the start value,
    // 0xFFFFFFFF.
    return QrxNameHash(name, name ? std::strlen(name) : 0);
}

void QrxScrambleEntry(const QrxEntry& entry, uint32 stored[4])
{
    uint32 factor = wordFactor(entry.hash);
    // Undoes the reader's steps in reverse order: multiply by the inverse, rotate back, then xor.
    // Hash 0 is stored as 0x5158525A, and its factor of 1 keeps the other three words plain.
    stored[0] = rotr(entry.hash * kKeyMultiplierInverse, kKeyRotate) ^ kKeyXor;
    stored[1] = entry.offset * factor;
    stored[2] = entry.size * factor;
    stored[3] = entry.packed * factor;
}

QrxEntry QrxUnscrambleEntry(const uint32 stored[4])
{
    QrxEntry entry;
    // The hash has to be recovered first, because the factor of the other words is derived from
    // it.
    entry.hash = rotl(stored[0] ^ kKeyXor, kKeyRotate) * kKeyMultiplier;
    uint32 inverse = inverseOdd(wordFactor(entry.hash));
    entry.offset = stored[1] * inverse;
    entry.size = stored[2] * inverse;
    entry.packed = stored[3] == 0 ? 0 : stored[3] * inverse;
    return entry;
}

int UclDecompress(void* dest, uint32* destLen, const void* src, uint32 srcLen)
{
    if (!uclReady())
        return UCL_E_ERROR;
    ucl_uint length = *destLen;
    // The safe variant checks the bounds of both buffers, so a damaged stream ends in an error
    // code and not in an overrun.
    int result = ucl_nrv2b_decompress_safe_8(static_cast<const ucl_bytep>(src), srcLen,
                                             static_cast<ucl_bytep>(dest), &length, nullptr);
    *destLen = uint32(length);
    return result;
}

bool QrxDecompress(uint32 method, void* dest, uint32 capacity, const void* src, uint32 srcLen,
                   uint32 expected)
{
    // Each library overwrites length with the number of bytes it produced, and && compares it only
    // after success. The comparison matters because capacity may exceed expected: with 100
    // expected and room for 1124, a stream of 101 bytes decodes without error and is still
    // refused.
    switch (method)
    {
    case QRX_ZLIB:
    {
        uLongf length = capacity;
        return uncompress(static_cast<Bytef*>(dest), &length, static_cast<const Bytef*>(src), srcLen) ==
                   Z_OK &&
               length == expected;
    }
    case QRX_UCL:
    {
        uint32 length = capacity;
        return UclDecompress(dest, &length, src, srcLen) == UCL_E_OK && length == expected;
    }
    case QRX_BZIP2:
    {
        unsigned int length = capacity;
        // bzip2 takes the source as non-const but only reads it.
        return BZ2_bzBuffToBuffDecompress(static_cast<char*>(dest), &length,
                                          const_cast<char*>(static_cast<const char*>(src)), srcLen, 0,
                                          0) == BZ_OK &&
               length == expected;
    }
    default:
        return false;
    }
}

// After false, *out may hold a worst-case buffer of meaningless bytes, so use it only after true.
bool QrxCompress(uint32 method, const void* src, uint32 length, std::vector<uint8>* out)
{
    switch (method)
    {
    case QRX_ZLIB:
    {
        uLongf packed = compressBound(length);
        out->resize(packed);
        if (compress2(out->data(), &packed, static_cast<const Bytef*>(src), length, kZlibLevel) != Z_OK)
            return false;
        out->resize(packed);
        return true;
    }
    case QRX_UCL:
    {
        if (!uclReady())
            return false;
        ucl_compress_config_t config;
        // All bits set makes every field -1, which UCL takes as "keep the default"; only the bit
        // buffer size is then chosen.
        std::memset(&config, 0xFF, sizeof config);
        config.bb_size = kUclBitBufferBits;
        // Data that do not compress grow a little: 800 bytes get 800 + 100 + 256 = 1156 bytes of
        // room. Lengths below kQrxMaxEntryBytes keep this sum within 32 bits.
        ucl_uint packed = length + length / 8 + 256;
        out->resize(packed);
        if (ucl_nrv2b_99_compress(static_cast<const ucl_bytep>(src), length, out->data(), &packed, nullptr,
                                  kUclLevel, &config, nullptr) != UCL_E_OK)
            return false;
        out->resize(packed);
        return true;
    }
    case QRX_BZIP2:
    {
        // bzip2 asks for one percent plus 600 bytes beyond the source: 1000 bytes get 1610.
        unsigned int packed = length + length / 100 + 600;
        out->resize(packed);
        if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out->data()), &packed,
                                     const_cast<char*>(static_cast<const char*>(src)), length,
                                     kBzip2BlockSize, 0, 0) != BZ_OK)
            return false;
        out->resize(packed);
        return true;
    }
    default:
        return false;
    }
}

bool QrxReadDirectory(platform::FileAccess& file, QrxDirectory* out)
{
    *out = QrxDirectory();
    uint8 header[kQrxHeaderSize];
    uint64_t fileSize = file.Size();
    if (fileSize < kQrxHeaderSize || !file.ReadAt(0, header, sizeof header))
        return false;
    uint32 method = readWord(header + kMethodAt);
    uint32 count = readWord(header + kCountAt);
    // The size check above keeps the subtraction from wrapping. A file of 160 bytes has room for
    // (160 - 128) / 16 = 2 records, so a count of 3 is refused before anything is allocated for
    // it.
    if (method > QRX_BZIP2 || count > kQrxMaxEntries || count > (fileSize - kQrxHeaderSize) / kQrxEntrySize)
        return false;

    std::vector<uint8> raw(size_t(count) * kQrxEntrySize);
    // A count of 0 is valid and gives an empty directory without a read.
    if (!raw.empty() && !file.ReadAt(kQrxHeaderSize, raw.data(), raw.size()))
        return false;
    std::vector<QrxEntry> entries(count);
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 stored[4];
        for (int w = 0; w < 4; ++w)
            stored[w] = readWord(raw.data() + i * kQrxEntrySize + w * 4);
        QrxEntry e = QrxUnscrambleEntry(stored);
        uint32 length = e.packed ? e.packed : e.size;
        // The sum is taken in 64 bits: offset 0xFFFFFFF0 plus 32 bytes would wrap to 16 in 32 bits
        // and pass as inside the file.
        if (e.size >= kQrxMaxEntryBytes || e.packed >= kQrxMaxEntryBytes ||
            uint64_t(e.offset) + length > fileSize)
            return false;
        entries[i] = e;
    }
    out->method = method;
    out->entries = std::move(entries);
    // These two words are passed on unchecked; QrxReadNames tests them against the file before
    // using them.
    out->namesOffset = readWord(header + kNamesOffsetAt);
    out->namesSize = readWord(header + kNamesSizeAt);
    return true;
}

void* QrxReadEntry(platform::FileAccess& file, uint32 method, const QrxEntry& entry, uint32* size,
                   std::vector<uint8>* scratch)
{
    *size = 0;
    uint32 stored = entry.packed ? entry.packed : entry.size;
    // The file may have changed since the directory was read.
    if (entry.size >= kQrxMaxEntryBytes || entry.packed >= kQrxMaxEntryBytes ||
        uint64_t(entry.offset) + stored > file.Size())
        return nullptr;
    // Cannot wrap, since size was just checked to be below 2^30. The slack also keeps the request
    // above zero bytes for an empty file, so a null from malloc means failure.
    uint32 capacity = entry.size + uint32(kQrxSlackBytes);
    MallocBuffer buffer(static_cast<uint8*>(std::malloc(capacity)));
    if (!buffer)
        return nullptr;
    if (entry.packed == 0)
    {
        if (!file.ReadAt(entry.offset, buffer.get(), entry.size))
            return nullptr;
    }
    else
    {
        std::vector<uint8> local;
        std::vector<uint8>& packed = scratch ? *scratch : local;
        // The scratch buffer only grows, so it can be longer than this entry; the calls below
        // therefore take their length from entry.packed and not from the vector.
        if (packed.size() < entry.packed)
            packed.resize(entry.packed);
        if (!file.ReadAt(entry.offset, packed.data(), entry.packed) ||
            !QrxDecompress(method, buffer.get(), capacity, packed.data(), entry.packed, entry.size))
            return nullptr;
    }
    *size = entry.size;
    // Until here each early return frees the buffer; now the caller owns it and must free it.
    return buffer.release();
}

std::vector<std::string> QrxReadNames(platform::FileAccess& file, const QrxDirectory& directory)
{
    std::vector<std::string> names(directory.entries.size());
    uint64_t end = uint64_t(directory.namesOffset) + directory.namesSize;
    // A table that is absent or reaches past the file costs only the names: every entry then gets
    // "".
    if (directory.namesOffset == 0 || directory.namesSize == 0 || end > file.Size())
        return names;
    std::vector<char> table(directory.namesSize);
    if (!file.ReadAt(directory.namesOffset, table.data(), table.size()))
        return names;
    size_t at = 0;
    for (size_t i = 0; i < names.size() && at < table.size(); ++i)
    {
        const char* start = table.data() + at;
        const void* nul = std::memchr(start, 0, table.size() - at);
        if (!nul)
            break;
        size_t length = static_cast<const char*>(nul) - start;
        // A name that does not match stays "", but the walk still steps past it, so one wrong name
        // does not shift those after it.
        if (QrxNameHash(start, length) == directory.entries[i].hash)
            names[i].assign(start, length);
        // Steps over the NUL: in "a", NUL, "bc", NUL the second name starts at 0 + 1 + 1 = 2.
        at += length + 1;
    }
    return names;
}

namespace
{
bool buildArchive(const std::vector<QrxSourceFile>& files, uint32 method, std::vector<uint8>& out,
                  std::string* error)
{
    if (method > QRX_BZIP2)
    {
        *error = "unknown compression method " + std::to_string(method);
        return false;
    }
    if (files.size() > kQrxMaxEntries)
    {
        *error = "too many files";
        return false;
    }

    // Names and hashes first, so a collision is reported before any work.
    std::vector<std::string> names;
    std::vector<std::pair<uint32, size_t>> byHash;
    for (size_t i = 0; i < files.size(); ++i)
    {
        std::string name = lowerAscii(files[i].name);
        if (name.empty() || name.size() > kMaxNameBytes)
        {
            *error = "name cannot be requested (empty or longer than " + std::to_string(kMaxNameBytes) +
                     " bytes): " + name;
            return false;
        }
        if (files[i].bytes.size() >= kQrxMaxEntryBytes)
        {
            *error = "file too large: " + name;
            return false;
        }
        byHash.emplace_back(QrxNameHash(name.c_str()), i);
        names.push_back(std::move(name));
    }
    // Sorting puts equal hashes side by side, so comparing neighbours finds every collision. The
    // index travels along to name both files. "A.txt" and "a.txt" are caught here as well, being
    // equal once lower-cased.
    std::sort(byHash.begin(), byHash.end());
    for (size_t i = 1; i < byHash.size(); ++i)
        if (byHash[i].first == byHash[i - 1].first)
        {
            *error = "two names share one hash: " + names[byHash[i - 1].second] + " and " +
                     names[byHash[i].second];
            return false;
        }

    // The first file's data start here: with three files, at 128 + 3 * 16 = 176. The reserved
    // bytes are zeroed, which also settles the unused part of the header.
    uint64_t dataStart = kQrxHeaderSize + uint64_t(files.size()) * kQrxEntrySize;
    out.assign(size_t(dataStart), 0);
    std::vector<QrxEntry> entries(files.size());
    std::vector<uint8> packed, check;
    for (size_t i = 0; i < files.size(); ++i)
    {
        const std::vector<uint8>& bytes = files[i].bytes;
        uint32 size = uint32(bytes.size());
        QrxEntry& e = entries[i];
        e.hash = QrxNameHash(names[i].c_str());
        e.size = size;
        // Points at the raw bytes unless packing wins. It may end up pointing at packed, which the
        // next round overwrites, so the bytes must be appended within this round.
        const std::vector<uint8>* stored = &bytes;
        if (size > 0)
        {
            if (!QrxCompress(method, bytes.data(), size, &packed))
            {
                *error = "compression failed: " + names[i];
                return false;
            }
            // Equal length counts as no gain: the entry stays raw, with packed left at 0.
            if (packed.size() < size)
            {
                // The same capacity as QrxReadEntry gives, so the trial runs under the reader's
                // conditions.
                check.resize(size + kQrxSlackBytes);
                if (!QrxDecompress(method, check.data(), uint32(check.size()), packed.data(),
                                   uint32(packed.size()), size) ||
                    !std::equal(bytes.begin(), bytes.end(), check.begin()))
                {
                    *error = "packed data do not read back: " + names[i];
                    return false;
                }
                e.packed = uint32(packed.size());
                stored = &packed;
            }
        }
        // Tested before appending, so the offset taken below always fits its 32-bit word.
        if (out.size() + stored->size() > UINT32_MAX)
        {
            *error = "archive would pass 4 GiB";
            return false;
        }
        e.offset = uint32(out.size());
        out.insert(out.end(), stored->begin(), stored->end());
    }

    uint64_t namesOffset = out.size();
    for (const std::string& name : names)
        out.insert(out.end(), name.c_str(), name.c_str() + name.size() + 1);
    if (out.size() > UINT32_MAX)
    {
        *error = "archive would pass 4 GiB";
        return false;
    }

    writeWord(out.data() + kMagicAt, kQrxMagic);
    writeWord(out.data() + kMethodAt, method);
    writeWord(out.data() + kCountAt, uint32(files.size()));
    writeWord(out.data() + kNamesOffsetAt, uint32(namesOffset));
    writeWord(out.data() + kNamesSizeAt, uint32(out.size() - namesOffset));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        uint32 stored[4];
        QrxScrambleEntry(entries[i], stored);
        for (int w = 0; w < 4; ++w)
            writeWord(out.data() + kQrxHeaderSize + i * kQrxEntrySize + w * 4, stored[w]);
    }
    return true;
}
} // namespace

bool QrxBuildArchive(const std::vector<QrxSourceFile>& files, uint32 method, std::vector<uint8>* archive,
                     std::string* error)
{
    std::vector<uint8> out;
    archive->clear();
    if (!buildArchive(files, method, out, error))
        return false;
    // Swapped in only when complete, so a failure leaves *archive empty and never half built.
    archive->swap(out);
    return true;
}

bool QrxPackFolder(const std::string& folder, uint32 method, std::vector<uint8>* archive, std::string* error)
{
    if (platform::GetPathKind(folder) != platform::PathKind::Folder)
    {
        *error = "not a folder: " + folder;
        return false;
    }
    std::vector<QrxSourceFile> files;
    for (const std::string& relative : platform::ListFilesBelow(folder))
    {
        uint32 size = 0;
        MallocBuffer data(static_cast<uint8*>(platform::ReadWholeFile(folder + "/" + relative, &size)));
        // One unreadable file fails the whole pack, so no archive silently lacks it.
        if (!data)
        {
            *error = "cannot read " + folder + "/" + relative;
            return false;
        }
        files.push_back({relative, std::vector<uint8>(data.get(), data.get() + size)});
    }
    return QrxBuildArchive(files, method, archive, error);
}
