/*
 * Gathers generated files in memory under checked relative names, then brings the disk into line
 * with them. The add() calls come first; commit() then writes plain folders, while commitPacked()
 * turns most folders into one archive each. Both write through writeIfChanged(), so their counts
 * cover only files whose bytes differed. fromDisk() goes the other way and fills a tree from
 * folders already written. The noted inputs are kept apart from the trees, in one set shared by
 * the whole process.
 */
#include "DataTree.h"

#include "QrxFormat.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
// Longest name the game's file search takes.
constexpr size_t kMaxPathLength = 255;

// Replaces what out held. A file that cannot be opened gives false, which writeIfChanged() takes
// as a reason to write and fromDisk() as an error.
bool readWhole(const fs::path& path, Bytes& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void checkName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxPathLength || name.front() == '/' || name.back() == '/')
        throw std::runtime_error("bad data file name \"" + name + "\"");
    // The casts matter where char is signed: a byte above 0x7F would otherwise be negative and
    // pass the upper test.
    for (char c : name)
        if ((c >= 'A' && c <= 'Z') || c == '\\' || c == ' ' || static_cast<unsigned char>(c) < 0x20 ||
            static_cast<unsigned char>(c) > 0x7E)
            throw std::runtime_error("data file names are lower-case ASCII without blanks: \"" + name + "\"");
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : fs::path(name))
        if (part == "." || part == "..")
            throw std::runtime_error("data file name leaves its folder: \"" + name + "\"");
}
} // namespace

DataTree::DataTree(fs::path root) : m_root(std::move(root)) {}

namespace
{
// A static inside a function is built on first use, so noting an input works however early it
// happens.
std::set<std::string>& noted()
{
    static std::set<std::string> inputs;
    return inputs;
}
} // namespace

void DataTree::noteInput(const std::string& path)
{
    noted().insert(path);
}

const std::set<std::string>& DataTree::inputs()
{
    return noted();
}

const std::vector<std::string>& DataTree::searchFolders()
{
    static const std::vector<std::string> folders = {"data",  "sound", "script", "levels",
                                                     "image", "lang",  "font",   "fsdata"};
    return folders;
}

const std::vector<std::string>& DataTree::allFolders()
{
    static const std::vector<std::string> folders = []
    {
        std::vector<std::string> all = searchFolders();
        all.push_back("logo");
        return all;
    }();
    return folders;
}

void DataTree::add(const std::string& relativePath, const Bytes& bytes)
{
    checkName(relativePath);
    // emplace() leaves an existing entry alone and reports it, so the first file's bytes are never
    // replaced unnoticed.
    if (!m_files.emplace(relativePath, bytes).second)
        throw std::runtime_error("data file generated twice: \"" + relativePath + "\"");
}

void DataTree::add(const std::string& relativePath, const std::string& text)
{
    add(relativePath, Bytes(text.begin(), text.end()));
}

const Bytes* DataTree::find(const std::string& relativePath) const
{
    auto it = m_files.find(relativePath);
    return it == m_files.end() ? nullptr : &it->second;
}

const Bytes* DataTree::findNamed(const std::string& fileName) const
{
    // The map is sorted by path, so if two folders hold the same file name the first in that order
    // wins: "font/a.png" before "image/a.png". A name with a folder in it matches nothing.
    for (const auto& [path, bytes] : m_files)
        if (fs::path(path).filename() == fileName)
            return &bytes;
    return nullptr;
}

bool DataTree::writeIfChanged(const fs::path& target, const Bytes& bytes)
{
    Bytes existing;
    if (readWhole(target, existing) && existing == bytes)
        return false;
    fs::create_directories(target.parent_path());
    // Written aside and renamed, so an interrupted run never leaves a
    // half-written file under the real name.
    const fs::path temporary = target.string() + ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    // Takes the place of an older file. The temporary one lies in the same folder, so the rename
    // does not have to cross file systems.
    fs::rename(temporary, target);
    return true;
}

int DataTree::commit()
{
    for (const std::string& folder : allFolders())
    {
        // An archive a packed run left in a folder's place.
        if (fs::exists(m_root / folder) && !fs::is_directory(m_root / folder))
            fs::remove(m_root / folder);
        // Every search folder must exist before the sweep below, since iterating over a missing
        // one throws.
        fs::create_directories(m_root / folder);
    }

    int written = 0;
    for (const auto& [name, bytes] : m_files)
        written += writeIfChanged(m_root / name, bytes) ? 1 : 0;

    // Files a former run wrote into the search folders but this one did not
    // would still be found by the game, so they go.
    std::vector<fs::path> stale;
    // Paths are only collected here and removed afterwards, so the folder does not change under
    // its iterator. generic_string() gives forward slashes, as the map's keys have. "logo" is not
    // a search folder, so its old files stay.
    for (const std::string& folder : searchFolders())
        for (const auto& entry : fs::recursive_directory_iterator(m_root / folder))
            if (entry.is_regular_file() &&
                !m_files.count(fs::relative(entry.path(), m_root).generic_string()))
                stale.push_back(entry.path());
    for (const fs::path& path : stale)
        fs::remove(path);
    return written;
}

int DataTree::commitPacked(uint32_t method)
{
    int written = 0;
    for (const std::string& folder : allFolders())
    {
        const bool packed = folder != "fsdata" && folder != "logo";
        std::vector<QrxSourceFile> sources;
        for (const auto& [name, bytes] : m_files)
            if (name.compare(0, folder.size() + 1, folder + "/") == 0)
            {
                if (!packed)
                    written += writeIfChanged(m_root / name, bytes) ? 1 : 0;
                else
                    sources.push_back({name.substr(folder.size() + 1), bytes});
            }
        if (!packed)
            continue;
        std::vector<uint8> archive;
        std::string error;
        // Built in memory before the disk is touched, so a failed packing leaves that folder as it
        // was.
        if (!QrxBuildArchive(sources, method, &archive, &error))
            throw std::runtime_error("cannot pack " + folder + ": " + error);
        // The archive takes the folder's own name, and a file cannot be renamed over a folder.
        if (fs::is_directory(m_root / folder))
            fs::remove_all(m_root / folder);
        written += writeIfChanged(m_root / folder, archive) ? 1 : 0;
    }
    return written;
}

DataTree DataTree::fromDisk(const fs::path& root)
{
    DataTree tree(root);
    for (const std::string& folder : allFolders())
    {
        // Passes over a missing folder, and also an archive standing in its place, so packed data
        // is not read back.
        if (!fs::is_directory(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        {
            if (!entry.is_regular_file())
                continue;
            Bytes bytes;
            if (!readWhole(entry.path(), bytes))
                throw std::runtime_error("cannot read " + entry.path().string());
            // add() checks these names too, so a stray file with a capital or a blank in its name
            // stops the reading with an error.
            tree.add(fs::relative(entry.path(), root).generic_string(), bytes);
        }
    }
    return tree;
}
