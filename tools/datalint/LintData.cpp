/*
 * Indexes the tree's files once, at construction, and then gathers definitions, references and
 * lookups for the checks. Definitions are normalised when stored and questions when asked, so both
 * sides must go through normalised() to meet. References and lookups keep their own spelling,
 * which the messages show.
 */
#include "LintData.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace
{
// The search folders, in the order the application attaches them.
const char* const kSearchFolders[] = {"data", "sound", "script", "levels", "image", "lang", "font", "fsdata"};

// "Image\Fish.PNG" becomes "image/fish.png". Only the letters A to Z change; other bytes stay as
// they are.
std::string fileName(std::string name)
{
    for (char& c : name)
    {
        if (c == '\\')
            c = '/';
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}
} // namespace

LintData::LintData(const fs::path& gameFolder, std::vector<LintKind> kinds) : m_core(vornCreate(1))
{
    // When two walkers give a kind of the same name, the first one stays, and its fileNames flag
    // decides how names compare.
    for (LintKind& k : kinds)
        m_kinds.emplace(k.name, std::move(k));
    m_core->DetachAllFileSystems();
    std::vector<fs::path> roots = {gameFolder};
    for (const char* folder : kSearchFolders)
        roots.push_back(gameFolder / folder);
    // As the game folder is itself a root, one file gets two names: "data/a.png" from there and
    // "a.png" from the folder "data".
    for (const fs::path& root : roots)
    {
        if (!fs::is_directory(root))
            continue;
        m_core->AttachFileSystem(fs::absolute(root).c_str(), 0);
        // Attached later, searched first: its names win.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                m_files[fileName(fs::relative(entry.path(), root).generic_string())] = entry.path();
    }
}

LintData::~LintData()
{
    m_core->DetachAllFileSystems();
    m_core->Release();
}

bool LintData::read(const std::string& name, std::vector<uint8_t>& out) const
{
    const auto it = m_files.find(fileName(name));
    if (it == m_files.end())
        return false;
    // An unknown name has left out untouched by now; a file that cannot be opened empties it and
    // answers false. An empty file still counts as read.
    std::ifstream in(it->second, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

std::string LintData::normalised(const std::string& kind, const std::string& name) const
{
    // Names of an unknown kind are compared exactly.
    const auto it = m_kinds.find(kind);
    return it != m_kinds.end() && it->second.fileNames ? fileName(name) : name;
}

void LintData::define(const std::string& kind, const std::string& name)
{
    m_defined.emplace(kind, normalised(kind, name));
}

void LintData::refer(const std::string& kind, const std::string& name, const std::string& where)
{
    m_references.push_back({kind, name, where});
}

void LintData::lookUp(LintLookup lookup)
{
    m_lookups.push_back(std::move(lookup));
}

bool LintData::knowsKind(const std::string& kind) const
{
    return m_kinds.count(kind) != 0;
}

bool LintData::defines(const std::string& kind, const std::string& name) const
{
    return m_defined.count({kind, normalised(kind, name)}) != 0;
}

std::vector<std::string> LintData::kindsOf(const std::string& name) const
{
    std::vector<std::string> out;
    // The name is normalised afresh for each entry's kind, so one kind can match without regard to
    // case while another needs the exact spelling. Each kind comes out at most once.
    for (const auto& [kind, defined] : m_defined)
        if (defined == normalised(kind, name))
            out.push_back(kind);
    return out;
}

std::vector<std::string> LintData::lookedUp(const std::string& kind) const
{
    std::vector<std::string> out;
    for (const LintLookup& l : m_lookups)
        if (l.kind == kind)
            out.push_back(l.name);
    return out;
}
