// What the level linter knows of the generated data tree: the sizes and hot
// spots of the resource script's sprites, its animation names, the blocks of
// the scene script with their horizons, the files the game's search finds
// and the level list. Filled from a data folder on disk or by whoever holds
// the data in memory; a plain value the linter reads.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

struct LintSprite
{
    float w = 0, h = 0;
    float hotX = 0, hotY = 0;
};

// A still decoration of a scene block: its sprite at a floor position.
struct LintDecoration
{
    std::string sprite;
    float x = 0, height = 0, depth = 0, scale = 1;
    bool flip = false;
};

struct LintLevelListEntry
{
    std::string name;
    int kind = 0; // LevelKind
    std::string stem;
};

class LevelLintData
{
public:
    // The folders the game searches below its working folder, in the order
    // it attaches them.
    static const std::vector<std::string>& SearchFolders();

    // The file of a level stem ("stem.lvl") in the data folder or one of its
    // search folders, found without regard to case as the game finds it;
    // empty when there is none.
    static std::string FindLevelFile(const std::string& root, const std::string& stem);

    // Reads the data folder as the game would: the search folders attached
    // to the core, "nerilla.vrc" through the real resource manager,
    // "aquariums.vma" and "level_list.txt" through the core's file search.
    // False with a reason when the resource script cannot be read.
    bool Load(const std::string& root, std::string& error);

    // Reads the scene script's block names and horizons from its text.
    void ReadSceneScript(std::string text);
    // Reads the level list's entries from its text.
    void ReadLevelList(std::string text);

    // The game of a level file from the level list, by its stem (without
    // folders or ".lvl", compared without regard to case); -1 when the list
    // does not name it.
    int KindOf(const std::string& fileName) const;

    // The room each byte takes in the font the sail panel lists names in, at
    // the scale the panel draws them; empty when the data has no such font.
    std::vector<float> nameFontAdvance;

    std::map<std::string, LintSprite> sprites;
    std::set<std::string> animations;
    std::map<std::string, float> scenes; // block name -> horizon of its last block
    std::map<std::string, std::vector<LintDecoration>> decorations; // of the last block of each name
    std::set<std::string> files;         // lower-case names relative to a search folder
    std::vector<LintLevelListEntry> levels;
};
