// The resource script: starting at every "script" the code loads, read by
// the game's own resource manager, it defines each item by its type
// (TEXTURE, SPRITE, ANIMATION, VAF, FONT, SOUND, MUSIC, TEXT) and asks for
// the files and textures the items name; every INCLUDE asks for a script.
#include "LintData.h"
#include "LintWalker.h"
#include "RES_Items.h"
#include "vornResMgr.h"
#include "vornTokenizer.h"

#include <set>

namespace
{
// Both kinds() and walkItem() take their kind strings from here, so an item is defined under the
// spelling declared for its type. A new RESTYPE needs a case here and a place in the list of
// kinds().
const char* typeName(int type)
{
    switch (type)
    {
    case RESTYPE_TEXTURE:
        return "TEXTURE";
    case RESTYPE_SPRITE:
        return "SPRITE";
    case RESTYPE_ANIMATION:
        return "ANIMATION";
    case RESTYPE_VAF:
        return "VAF";
    case RESTYPE_FONT:
        return "FONT";
    case RESTYPE_SOUND:
        return "SOUND";
    case RESTYPE_MUSIC:
        return "MUSIC";
    case RESTYPE_TEXT:
        return "TEXT";
    default:
        return "?";
    }
}

// The glyph texture of a font file, by the font's own rule.
std::string glyphTextureOf(const std::string& file)
{
    // Cuts at the last dot: "fonts/main.vfnt" gives "fonts/main.png", and a name without a dot
    // just gains ".png". TexturePathFor() in fontbake names the written texture the same way, and
    // the two must agree.
    const size_t dot = file.rfind('.');
    return (dot == std::string::npos ? file : file.substr(0, dot)) + ".png";
}

class ResourceScriptWalker : public LintWalker
{
  public:
    std::vector<LintKind> kinds() const override
    {
        std::vector<LintKind> out = {{"script", true, "a resource script the game reads"}};
        for (int type : {RESTYPE_TEXTURE, RESTYPE_SPRITE, RESTYPE_ANIMATION, RESTYPE_VAF, RESTYPE_FONT,
                         RESTYPE_SOUND, RESTYPE_MUSIC, RESTYPE_TEXT})
            out.push_back({typeName(type), false, "an item of the resource script"});
        return out;
    }

    void walk(LintData& data) override
    {
        for (const std::string& root : data.lookedUp("script"))
        {
            // Each root gets a fresh include chain and a fresh manager, so one root's items are
            // not walked again under the next.
            std::set<std::string> open;
            findIncludes(data, root, open);
            vornResMgr manager;
            manager.LoadScript(root.c_str());
            for (int i = 0; i < manager.GetItemCount(); ++i)
                walkItem(data, *manager.GetItem(i), root);
        }
    }

  private:
    // Defines the script and asks for each script it includes, as the
    // reader meets them at the top level.
    void findIncludes(LintData& data, const std::string& name, std::set<std::string>& open)
    {
        std::vector<uint8_t> bytes;
        // Ends the recursion at a script that cannot be read or that is already open further up
        // the chain. Names are normalised first, so two spellings of one script count as the same
        // entry.
        if (!data.read(name, bytes) || !open.insert(data.normalised("script", name)).second)
            return;
        data.define("script", name);
        std::vector<char> text(bytes.begin(), bytes.end());
        vornTokenizer tk;
        tk.Init(name.c_str(), text.data(), static_cast<int>(text.size()));
        for (int t = tk.Next(); t != TK_END; t = tk.Next())
        {
            if (t == TK_INCLUDE)
            {
                tk.Next();
                const std::string included = tk.text;
                // The request is recorded before the recursion, because findIncludes() returns
                // silently for a script it cannot read.
                data.refer("script", included, name + ": INCLUDE");
                findIncludes(data, included, open);
            }
            else if (t == TK_TEXT)
            {
                // Steps over the two tokens after TEXT, so neither is taken for a top-level
                // keyword.
                tk.Next();
                tk.Next();
            }
            else if (t == TK_TEXTURE || t == TK_SPRITE || t == TK_ANIMATION || t == TK_VAF || t == TK_FONT ||
                     t == TK_SOUND || t == TK_MUSIC)
                while (t != TK_END && t != TK_CLOSE)
                    t = tk.Next();
            // The skip above ends at TK_CLOSE or, in an unclosed block, at TK_END; stopping here
            // keeps the loop from asking for a token past the end.
            if (t == TK_END)
                break;
        }
        // Leaves just the current include chain in the set: a script included from two places is
        // walked both times, while a including b including a stops at the second a.
        open.erase(data.normalised("script", name));
    }

    void walkItem(LintData& data, const RES_ITEM& item, const std::string& root)
    {
        data.define(typeName(item.type), item.name);
        const std::string where = root + ": " + typeName(item.type) + " " + item.name;
        switch (item.type)
        {
        case RESTYPE_TEXTURE:
            data.refer("image", static_cast<const RES_TEXTURE&>(item).fileName, where);
            break;
        case RESTYPE_SPRITE:
        case RESTYPE_ANIMATION:
            data.refer("TEXTURE", static_cast<const RES_SPRITE&>(item).textureName, where);
            break;
        case RESTYPE_VAF:
            data.refer("file", static_cast<const RES_VAF&>(item).fileName, where);
            break;
        case RESTYPE_FONT:
        {
            // The script names one file but the font needs two, so the derived glyph picture is
            // asked for as well.
            const std::string& file = static_cast<const RES_FONT&>(item).fileName;
            data.refer("vfnt", file, where);
            data.refer("image", glyphTextureOf(file), where);
            break;
        }
        case RESTYPE_SOUND:
            data.refer("soundfile", static_cast<const RES_SOUND&>(item).fileName, where);
            break;
        case RESTYPE_MUSIC:
            data.refer("ogg", static_cast<const RES_MUSIC&>(item).fileName, where);
            break;
        // A TEXT item names no file or texture, so defining it was enough.
        default:
            break;
        }
    }
};
} // namespace

DATALINT_WALKER(ResourceScriptWalker);
