// The scene script: starting at every "scenescript" the code loads, read
// with the scene's own reader, it defines each block name as a "scene" and
// asks for what the block's entries name or their objects always use: the
// background TEXTURE, the SPRITEs of decorations, shadows and weeds, the
// caustic ANIMATION, the sun ray's and the vent bubble's SPRITE, the vents'
// one-shot stream (an "ogg"), and the fish models (a "vbm") with their
// shadow's SPRITE.
#include "AquaScript.h"
#include "LintData.h"
#include "LintWalker.h"

namespace
{
const char* kindOf(AquaNeed need)
{
    switch (need)
    {
    case AquaNeed::TEXTURE:
        return "TEXTURE";
    case AquaNeed::SPRITE:
        return "SPRITE";
    case AquaNeed::ANIMATION:
        return "ANIMATION";
    case AquaNeed::SOUND_FILE:
        return "ogg";
    case AquaNeed::MODEL_FILE:
        return "vbm";
    }
    return "?";
}

class SceneScriptWalker : public LintWalker
{
  public:
    std::vector<LintKind> kinds() const override
    {
        return {{"scenescript", true, "the scene script the scene loads its blocks from"},
                {"scene", false, "a block of the scene script, by the name screens and levels load"}};
    }

    void walk(LintData& data) override
    {
        for (const std::string& file : data.lookedUp("scenescript"))
        {
            std::vector<uint8_t> bytes;
            if (!data.read(file, bytes) || bytes.empty())
                continue;
            data.define("scenescript", file);
            std::vector<char> text(bytes.begin(), bytes.end());
            AquaScript script(text.data(), static_cast<int>(text.size()));
            while (script.NextBlock(nullptr))
            {
                const std::string block = script.BlockName();
                data.define("scene", block);
                AquaEntry entry;
                while (script.NextEntry(entry))
                {
                    const std::string where = file + ":" + std::to_string(script.Line()) + ": " + block +
                                              " " + AquaScript::KeywordName(entry.keyword);
                    for (const AquaResource& need : AquaScript::NeedsOf(entry))
                        data.refer(kindOf(need.need), need.name, where);
                }
            }
        }
    }
};
} // namespace

DATALINT_WALKER(SceneScriptWalker);
