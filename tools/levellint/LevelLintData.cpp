/*
 * Gathers what the linter judges a level against, through the game's own resource manager,
 * tokenizer and scene reader. Load attaches the folders to a core, fills the sprite, animation and
 * font tables, passes the two text files to the Read methods, then walks the disk for file names.
 * The Read methods need no core, so text already in memory can be given to them without Load.
 * KindOf answers from the level list alone, which must have been read first.
 */
#include "LevelLintData.h"

#include "AquaProject.h"
#include "AquaScript.h"

#include "LevelKind.h"
#include "RES_Items.h"
#include "c_VORN.h"
#include "cHOG.h"
#include "vornFont.h"
#include "vornResMgr.h"
#include "vornTokenizer.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A file of the data through the core's file search, or an empty string.
std::string loadText(c_VORN* core, const char* name)
{
    uint32 size = 0;
    void* data = core->LoadFile(name, &size);
    if (!data)
        return {};
    // The length is passed because the text may hold zero bytes; the copy lets the core's buffer
    // be freed at once.
    std::string text(static_cast<const char*>(data), size);
    core->FreeFile(data);
    return text;
}

// The stem of a level file name: no folders, no ".lvl", lower case.
std::string stemOf(const std::string& fileName)
{
    std::string base = fs::path(fileName).filename().string();
    const std::string ext = ".lvl";
    // The size test keeps the substr offset from wrapping below zero and leaves a file called just
    // ".lvl" its name. "levels/Reef.LVL" comes out as "reef".
    if (base.size() > ext.size() && lower(base.substr(base.size() - ext.size())) == ext)
        base.resize(base.size() - ext.size());
    return lower(base);
}
} // namespace

const std::vector<std::string>& LevelLintData::SearchFolders()
{
    static const std::vector<std::string> folders = {"data", "sound", "script", "levels",
                                                     "image", "lang",  "font",   "fsdata"};
    return folders;
}

std::string LevelLintData::FindLevelFile(const std::string& root, const std::string& stem)
{
    const std::string want = lower(stem + ".lvl");
    std::vector<fs::path> folders = {root};
    for (const std::string& f : SearchFolders())
        folders.push_back(fs::path(root) / f);
    // With an error code, a search folder that does not exist gives an empty listing instead of an
    // exception.
    std::error_code ec;
    // The last folder attached is searched first.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        for (const auto& entry : fs::directory_iterator(*it, ec))
            if (lower(entry.path().filename().string()) == want)
                return entry.path().string();
    return {};
}

bool LevelLintData::Load(const std::string& root, std::string& error)
{
    std::error_code ec;
    const fs::path base = fs::absolute(root, ec);
    if (ec || !fs::is_directory(base, ec))
    {
        error = root + " is not a folder";
        return false;
    }

    c_VORN* core = vornCreate(1);
    // Holds just the paths the core accepted, so that the detaching at the end matches the
    // attaching.
    std::vector<std::string> attached;
    auto attach = [&](const fs::path& p)
    {
        if (core->AttachFileSystem(p.string().c_str(), 0))
            attached.push_back(p.string());
    };
    attach(base);
    for (const std::string& folder : SearchFolders())
        if (fs::exists(base / folder, ec))
            attach(base / folder);

    bool ok = true;
    {
        // Scoped so that the resource manager is destroyed before the core is released.
        vornResMgr resources;
        if (!resources.LoadScript("nerilla.vrc"))
        {
            error = "no resource script nerilla.vrc under " + root;
            // No early return here: the folders must still be detached and the core released.
            ok = false;
        }
        for (int i = 0; i < resources.GetItemCount(); ++i)
        {
            const RES_ITEM* item = resources.GetItem(i);
            if (item->type == RESTYPE_SPRITE)
            {
                const auto* s = static_cast<const RES_SPRITE*>(item);
                sprites.emplace(item->name, LintSprite{s->w, s->h, s->hotX, s->hotY});
            }
            else if (item->type == RESTYPE_ANIMATION)
                animations.insert(item->name);
        }
        // Only the glyph metrics are wanted; the font's texture needs no
        // device to be measured.
        if (vornFont* font = resources.GetFont(cHOG::NAME_FONT))
        {
            const float scale = font->scale;
            // One-byte strings are measured at scale 1 and the font's own scale is put back
            // afterwards. Entry 0 stays 0, since a zero byte would end the string.
            font->scale = 1.0f;
            nameFontAdvance.assign(vornFont::GLYPHS, 0.0f);
            for (int c = 1; c < vornFont::GLYPHS; ++c)
            {
                const char text[2] = {static_cast<char>(c), 0};
                nameFontAdvance[static_cast<size_t>(c)] = font->GetStringWidth(text, false);
            }
            font->scale = scale;
        }
    }
    // Both reads need the folders still attached. A missing file arrives as empty text and does
    // not fail the load.
    ReadSceneScript(loadText(core, "aquariums.vma"));
    ReadLevelList(loadText(core, "level_list.txt"));

    for (const std::string& path : attached)
        core->DetachFileSystem(path.c_str());
    core->Release();

    // Every name the file search can find: relative to the working folder
    // and to each search folder.
    std::vector<fs::path> roots = {base};
    for (const std::string& folder : SearchFolders())
        roots.push_back(base / folder);
    for (const fs::path& r : roots)
    {
        if (!fs::is_directory(r, ec))
            continue;
        // Iteration errors end the walk of this root instead of throwing. A file in a search
        // folder is entered under two names, "levels/reef.lvl" from the base and "reef.lvl" from
        // the folder itself.
        for (auto it = fs::recursive_directory_iterator(r, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec))
                files.insert(lower(fs::relative(it->path(), r, ec).generic_string()));
    }
    return ok;
}

void LevelLintData::ReadSceneScript(std::string text)
{
    // Read with the scene's own reader; its text needs room for the NUL.
    text.push_back('\0');
    AquaScript script(text.data(), static_cast<int>(text.size()));
    // Kept across blocks: one without a usable horizon takes that of the block before it, and the
    // first falls back to the default. Blocks giving 300, none and 250 are stored as 300, 300 and
    // 250.
    float horizon = AQUA_DEFAULT_HORIZON;
    while (script.NextBlock(nullptr))
    {
        if (script.HorizonUsable())
            horizon = script.Horizon();
        scenes[script.BlockName()] = horizon;
        std::vector<LintDecoration>& still = decorations[script.BlockName()];
        // A repeated block name replaces the earlier decorations, just as it replaced the horizon.
        still.clear();
        AquaEntry e;
        while (script.NextEntry(e))
            if (e.keyword == TK_STATIC)
                still.push_back(LintDecoration{e.S(0), e.F(1), e.F(2), e.F(3), e.F(4), e.B(5)});
    }
}

void LevelLintData::ReadLevelList(std::string text)
{
    vornTokenizer tk;
    tk.Init("level_list.txt", text.data(), static_cast<int>(text.size()));
    while (tk.Next() != TK_END)
    {
        if (tk.type != TK_LEVEL)
            continue;
        LintLevelListEntry entry;
        // Text that ends before the body drops the entry; text that ends inside the body keeps it
        // with what was read so far.
        if (tk.Next() == TK_END)
            return;
        entry.name = tk.text;
        if (tk.Next() == TK_END)
            return;
        while (tk.Next() != TK_END && tk.type != TK_CLOSE)
        {
            const std::string word = tk.text;
            if (word == "GAME")
            {
                if (tk.Next() == TK_END)
                    break;
                const std::string game = tk.text;
                // An unknown game word becomes LEVEL_NONE and the entry is still listed.
                entry.kind = game == "MATH3" ? LEVEL_MATH3 : game == "HOG" ? LEVEL_HOG : game == "MEMORY" ? LEVEL_MEMORY : LEVEL_NONE;
                if (tk.Next() == TK_END)
                    break;
                entry.stem = tk.text;
            }
        }
        levels.push_back(entry);
    }
}

int LevelLintData::KindOf(const std::string& fileName) const
{
    const std::string stem = stemOf(fileName);
    // When several entries share a stem, the first decides.
    for (const LintLevelListEntry& e : levels)
        if (stemOf(e.stem + ".lvl") == stem)
            return e.kind;
    return -1;
}
