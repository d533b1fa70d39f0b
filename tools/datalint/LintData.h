// The generated tree as the lint sees it: attached to the core the way the
// application attaches it (the game folder, then its search folders, the
// last searched first), the files the game can find by the names it finds
// them by, and what the walkers and the declarations say: names defined by
// kind, names referred to, names the code looks up. Owned by the lint for
// one run; only one exists at a time, as the core is one.
#pragma once
#include "LintWalker.h"
#include "c_VORN.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// A name asked for: by the code (a declaration) or by the data (a walker).
struct LintLookup
{
    std::string kind;
    std::string name;
    std::string where; // "data/lookups/app.txt:4", "gui.vrc: SPRITE guiLeftEar"
};

class LintData
{
  public:
    LintData(const std::filesystem::path& gameFolder, std::vector<LintKind> kinds);
    ~LintData();
    LintData(const LintData&) = delete;
    LintData& operator=(const LintData&) = delete;

    c_VORN* core() const { return m_core; }
    // Every file name the game's file search answers, with the file on disk.
    const std::map<std::string, std::filesystem::path>& files() const { return m_files; }
    // The bytes of a file by the name the game asks for; false when none.
    bool read(const std::string& name, std::vector<uint8_t>& out) const;

    void define(const std::string& kind, const std::string& name);
    void refer(const std::string& kind, const std::string& name, const std::string& where);
    void lookUp(LintLookup lookup);

    bool knowsKind(const std::string& kind) const;
    bool defines(const std::string& kind, const std::string& name) const;
    // The kinds a name is defined as (for "there is a TEXTURE of that name").
    std::vector<std::string> kindsOf(const std::string& name) const;
    // The names the code looks up with this kind.
    std::vector<std::string> lookedUp(const std::string& kind) const;
    const std::vector<LintLookup>& lookups() const { return m_lookups; }
    const std::vector<LintLookup>& references() const { return m_references; }

    // How the game compares names of this kind.
    std::string normalised(const std::string& kind, const std::string& name) const;

  private:
    c_VORN* m_core;
    std::map<std::string, LintKind> m_kinds;
    std::map<std::string, std::filesystem::path> m_files;
    std::set<std::pair<std::string, std::string>> m_defined;
    std::vector<LintLookup> m_lookups;
    std::vector<LintLookup> m_references;
};
