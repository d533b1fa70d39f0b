// The archive tool: packs a folder into a QRX archive with one compression
// method, lists an archive's directory, and extracts its entries, all with
// the format code the engine reads archives with.
#include "FileAccess.h"
#include "QrxFormat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Indexed by the archive's method number: parseMethod returns the position and list looks it up,
// so the order must match the format's numbering.
const char* const kMethodNames[] = {"zlib", "ucl", "bzip2"};

int usage()
{
    std::fprintf(
        stderr,
        "usage: qrx pack [--method zlib|ucl|bzip2] FOLDER OUT  pack every file below FOLDER (default zlib)\n"
        "       qrx list ARCHIVE                                show the directory\n"
        "       qrx extract ARCHIVE FOLDER                      write every entry below FOLDER\n");
    return kExitUsage;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "qrx: %s\n", message.c_str());
    return kExitFailed;
}

bool parseMethod(const std::string& text, uint32* method)
{
    // The position of the matching name is the method number, so "bzip2" gives 2. An unknown name
    // leaves *method as it was.
    for (uint32 m = 0; m < 3; ++m)
        if (text == kMethodNames[m])
        {
            *method = m;
            return true;
        }
    return false;
}

// Writes through a temporary file in the same folder, so a failure never
// leaves a partial file under the final name.
bool writeFile(const std::filesystem::path& path, const void* data, size_t length)
{
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The inner block closes the stream, writing out its buffer, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(static_cast<const char*>(data), std::streamsize(length)))
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        std::filesystem::remove(temporary, ec);
    return !ec;
}

// True when an entry name from an archive stays below the extraction folder.
bool isSafeEntryName(const std::string& name)
{
    // Backslashes and colons are refused on every platform, because Windows reads them as
    // separators and drive marks.
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    size_t at = 0;
    // The bound includes the end of the string, so a trailing slash yields an empty last part and
    // is refused: "a/" is checked as "a" and then "". For "a/b" the parts start at 0 and 2, and at
    // = 4 ends the loop.
    while (at <= name.size())
    {
        size_t end = name.find('/', at);
        if (end == std::string::npos)
            end = name.size();
        std::string part = name.substr(at, end - at);
        if (part.empty() || part == "." || part == "..")
            return false;
        at = end + 1;
    }
    return true;
}

// An archive opened for reading, with its directory and entry names.
struct OpenArchive
{
    // Stays open with the struct, since entry data is read from it after the directory.
    platform::FileAccess file;
    QrxDirectory directory;
    // Runs parallel to directory.entries; an empty string marks an entry whose name is not known.
    std::vector<std::string> names;
};

// On failure returns false with *error set, and the archive must not be used.
bool openArchive(const std::string& path, OpenArchive* archive, std::string* error)
{
    if (!archive->file.Open(path))
    {
        *error = "cannot open " + path + ": " + std::strerror(archive->file.LastError());
        return false;
    }
    if (!QrxReadDirectory(archive->file, &archive->directory))
    {
        *error = path + " is not an intact archive";
        return false;
    }
    archive->names = QrxReadNames(archive->file, archive->directory);
    return true;
}

int pack(const std::vector<std::string>& args)
{
    uint32 method = QRX_ZLIB;
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // The option may stand before, between or after the paths, and the last one given wins.
        // Any other word counts as a path, so an unknown option usually ends in the usage text
        // through the count check.
        if (args[i] == "--method")
        {
            if (i + 1 >= args.size() || !parseMethod(args[i + 1], &method))
                return usage();
            ++i;
        }
        else
            paths.push_back(args[i]);
    }
    if (paths.size() != 2)
        return usage();
    // The whole archive is built in memory first, so a failed pack does not touch the output path.
    std::vector<uint8> archive;
    std::string error;
    if (!QrxPackFolder(paths[0], method, &archive, &error))
        return fail(error);
    if (!writeFile(paths[1], archive.data(), archive.size()))
        return fail("cannot write " + paths[1]);
    return kExitOk;
}

int list(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return usage();
    OpenArchive archive;
    std::string error;
    if (!openArchive(args[0], &archive, &error))
        return fail(error);
    std::printf("method %s, %zu entries\n", kMethodNames[archive.directory.method],
                archive.directory.entries.size());
    std::printf("%-8s %10s %10s %10s  %s\n", "hash", "offset", "size", "packed", "name");
    for (size_t i = 0; i < archive.directory.entries.size(); ++i)
    {
        const QrxEntry& e = archive.directory.entries[i];
        std::printf("%08x %10u %10u %10u  %s\n", e.hash, e.offset, e.size, e.packed,
                    archive.names[i].empty() ? "?" : archive.names[i].c_str());
    }
    return kExitOk;
}

int extract(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return usage();
    OpenArchive archive;
    std::string error;
    if (!openArchive(args[0], &archive, &error))
        return fail(error);
    const std::filesystem::path root = args[1];
    // One bad entry sets the exit status but does not stop the rest from being extracted.
    int status = kExitOk;
    for (size_t i = 0; i < archive.directory.entries.size(); ++i)
    {
        const QrxEntry& e = archive.directory.entries[i];
        std::string name = archive.names[i];
        // A refused name is cleared rather than skipped, so the entry still comes out under its
        // hash.
        if (!name.empty() && !isSafeEntryName(name))
        {
            std::fprintf(stderr, "qrx: entry name %s would leave %s; written by its hash\n", name.c_str(),
                         args[1].c_str());
            name.clear();
        }
        if (name.empty())
        {
            // Eight hex digits and the closing zero fit easily; hash 0x1a2b becomes "00001a2b", as
            // list prints it.
            char hashName[16];
            std::snprintf(hashName, sizeof hashName, "%08x", e.hash);
            name = hashName;
        }
        uint32 size = 0;
        // The buffer is released with free, not delete, on every way out of the loop body,
        // including the continue below.
        std::unique_ptr<void, decltype(&std::free)> data(
            QrxReadEntry(archive.file, archive.directory.method, e, &size), &std::free);
        if (!data)
        {
            std::fprintf(stderr, "qrx: entry %s is damaged\n", name.c_str());
            status = kExitFailed;
            continue;
        }
        std::filesystem::path target = root / name;
        std::error_code ec;
        // Names may hold slashes, so parent folders are made as needed. The error code is not
        // looked at, because a missing folder makes writeFile fail next.
        std::filesystem::create_directories(target.parent_path(), ec);
        if (!writeFile(target, data.get(), size))
        {
            std::fprintf(stderr, "qrx: cannot write %s\n", target.c_str());
            status = kExitFailed;
        }
    }
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    std::string command = argv[1];
    // The check above guarantees argv + 2 is within reach; with a command alone the range is empty
    // and the command's own count check prints the usage.
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "pack")
        return pack(args);
    if (command == "list")
        return list(args);
    if (command == "extract")
        return extract(args);
    return usage();
}
