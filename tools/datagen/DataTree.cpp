#include "DataTree.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
// Longest name the game's file search takes.
constexpr size_t kMaxPathLength = 255;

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
    for (char c : name)
        if ((c >= 'A' && c <= 'Z') || c == '\\' || c == ' ' || static_cast<unsigned char>(c) < 0x20 ||
            static_cast<unsigned char>(c) > 0x7E)
            throw std::runtime_error("data file names are lower-case ASCII without blanks: \"" + name + "\"");
    for (const auto& part : fs::path(name))
        if (part == "." || part == "..")
            throw std::runtime_error("data file name leaves its folder: \"" + name + "\"");
}
} // namespace

DataTree::DataTree(fs::path root) : m_root(std::move(root)) {}

const std::vector<std::string>& DataTree::searchFolders()
{
    static const std::vector<std::string> folders = {"data",  "sound", "script", "levels",
                                                     "image", "lang",  "font",   "fsdata"};
    return folders;
}

const std::vector<std::string>& DataTree::allFolders()
{
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> all = searchFolders();
        all.push_back("logo");
        return all;
    }();
    return folders;
}

void DataTree::add(const std::string& relativePath, const Bytes& bytes)
{
    checkName(relativePath);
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
    for (const auto& [path, bytes] : m_files)
        if (fs::path(path).filename() == fileName)
            return &bytes;
    return nullptr;
}

int DataTree::commit()
{
    for (const std::string& folder : allFolders())
        fs::create_directories(m_root / folder);

    int written = 0;
    for (const auto& [name, bytes] : m_files)
    {
        const fs::path target = m_root / name;
        Bytes existing;
        if (readWhole(target, existing) && existing == bytes)
            continue;
        fs::create_directories(target.parent_path());
        // Written aside and renamed, so an interrupted run never leaves a
        // half-written file under the real name.
        const fs::path temporary = target.string() + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out)
                throw std::runtime_error("cannot write " + temporary.string());
        }
        fs::rename(temporary, target);
        ++written;
    }

    // Files a former run wrote into the search folders but this one did not
    // would still be found by the game, so they go.
    std::vector<fs::path> stale;
    for (const std::string& folder : searchFolders())
        for (const auto& entry : fs::recursive_directory_iterator(m_root / folder))
            if (entry.is_regular_file() && !m_files.count(fs::relative(entry.path(), m_root).generic_string()))
                stale.push_back(entry.path());
    for (const fs::path& path : stale)
        fs::remove(path);
    return written;
}
