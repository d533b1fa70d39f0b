// Level files: every ".lvl" file is a "level"; the level list asks for the
// level file of each of its stems; each level the list names is read with
// its own game's grammar and asks for its MUSIC file, its AQUARIUM block,
// every STATIC sprite and every OYSTER picture's animation. AQUARIUM names a
// "scene", which the scene script's walker defines.
#include "LevelFile.h"
#include "LevelLint.h"
#include "LevelLintData.h"
#include "LintData.h"
#include "LintWalker.h"

namespace
{
constexpr const char* kLevelList = "level_list.txt";

// Hands every name a level asks for to the lint.
class Refer : public LevelFileHandler
{
  public:
    Refer(LintData& d, const std::string& file) : data(d), fileName(file) {}
    void OnMusic(const char* name) override { refer("ogg", name, "MUSIC"); }
    void OnAquarium(const char* name) override { refer("scene", name, "AQUARIUM"); }
    void OnStatic(const LevelStatic& item) override { refer("SPRITE", item.sprite, "STATIC"); }
    void OnOyster(const LevelOyster& oyster) override
    {
        if (const char* animation = LevelLint::PictureAnimation(oyster.picture))
            refer("ANIMATION", animation, "OYSTER " + std::to_string(oyster.picture));
    }

  private:
    void refer(const char* kind, const std::string& name, const std::string& entry)
    {
        data.refer(kind, name, fileName + ":" + std::to_string(line) + ": " + entry);
    }
    LintData& data;
    const std::string& fileName;
};

std::string text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class LevelWalker : public LintWalker
{
  public:
    std::vector<LintKind> kinds() const override
    {
        return {{"level", true, "a level file"}};
    }

    void walk(LintData& data) override
    {
        std::vector<uint8_t> bytes;
        LevelLintData names;
        if (data.read(kLevelList, bytes))
            names.ReadLevelList(text(bytes));
        for (const LintLevelListEntry& e : names.levels)
            data.refer("level", LevelFile::FileName(e.stem.c_str()), std::string(kLevelList) + ": level \"" + e.name + "\"");

        for (const auto& [name, path] : data.files())
        {
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lvl") != 0)
                continue;
            data.define("level", name);
            // Each file is read once, by the name the game asks for (a stem
            // and ".lvl" in a search folder), not again by its path.
            const int kind = names.KindOf(name);
            if (name.find('/') != std::string::npos || kind < 0 || !data.read(name, bytes))
                continue; // nor does the game read a level the list does not name
            std::string level = text(bytes);
            Refer refer(data, name);
            LevelFile::Parse(name.c_str(), level.data(), static_cast<int>(level.size()), kind, refer);
        }
    }
};
} // namespace

DATALINT_WALKER(LevelWalker);
