#include "AquaScript.h"

#include "AquaFish.h"
#include "BubbleObj.h"
#include "Bubbles.h"
#include "CausticObj.h"
#include "SunRayObj.h"

#include <cmath>
#include <cstring>

namespace
{
struct SceneKeyword
{
    int code;
    const char* text;
    int values;
};

// Every entry keyword of a block and how many value tokens follow it.
constexpr SceneKeyword kSceneKeywords[] = {
    {TK_CAUSTIC, "CAUSTIC", 2}, {TK_NERILLA, "NERILLA", 5}, {TK_BUBBLE, "BUBBLE", 7},
    {TK_STATIC, "STATIC", 6},   {TK_SHADOW, "SHADOW", 4},   {TK_OYSTER, "OYSTER", 0},
    {TK_ALGAE, "ALGAE", 5},     {TK_FISH, "FISH", 2},       {TK_FON, "FON", 2},
    {TK_SUN, "SUN", 2},         {TK_CRAB, "CRAB", 3},
};

const SceneKeyword* findKeyword(int code)
{
    for (const SceneKeyword& k : kSceneKeywords)
        if (k.code == code)
            return &k;
    return nullptr;
}

// The model file a FISH entry loads: the model name with this appended.
constexpr const char* kModelSuffix = ".vbm";
} // namespace

AquaScript::AquaScript(char* text, int length)
{
    m_tk.Init(FILE_NAME, text, length);
}

bool AquaScript::NextBlock(const char* name)
{
    while (m_tk.Next() != TK_END)
    {
        if (m_tk.type != TK_AQUARIUM)
            continue;
        if (m_tk.Next() == TK_END)
            return false;
        if (name && std::strcmp(m_tk.text, name) != 0)
            continue;
        m_block = m_tk.text;
        // The horizon is the token after the name, whatever it is: a
        // forgotten one reads the opening brace, which counts as 0.
        m_tk.Next();
        m_horizon = m_tk.GetFloat();
        return true;
    }
    return false;
}

bool AquaScript::HorizonUsable() const
{
    return std::isfinite(m_horizon) && m_horizon > 0.0f;
}

bool AquaScript::NextEntry(AquaEntry& entry)
{
    for (;;)
    {
        const int type = m_tk.Next();
        if (type == TK_END || type == TK_CLOSE)
            return false;
        const SceneKeyword* k = findKeyword(type);
        if (!k)
            continue;
        entry.keyword = k->code;
        entry.count = k->values;
        for (int i = 0; i < k->values; ++i)
        {
            // A missing value swallows whatever comes next, a closing
            // brace included; only the end of the text stops the entry.
            if (m_tk.Next() == TK_END)
                return false;
            AquaValue& v = entry.values[i];
            v.text = m_tk.text;
            v.number = m_tk.GetFloat();
            v.integer = m_tk.GetInt();
            v.flag = m_tk.IsTrue();
        }
        for (int i = k->values; i < AquaEntry::MAX_VALUES; ++i)
            entry.values[i] = AquaValue{};
        return true;
    }
}

int AquaScript::ValueCount(int keyword)
{
    const SceneKeyword* k = findKeyword(keyword);
    return k ? k->values : -1;
}

const char* AquaScript::KeywordName(int keyword)
{
    const SceneKeyword* k = findKeyword(keyword);
    return k ? k->text : "";
}

std::string AquaScript::ModelFile(const char* model)
{
    return std::string(model ? model : "") + kModelSuffix;
}

std::vector<AquaResource> AquaScript::NeedsOf(const AquaEntry& e)
{
    switch (e.keyword)
    {
    case TK_FON:
        return {{AquaNeed::TEXTURE, e.S(0)}};
    case TK_STATIC:
    case TK_SHADOW:
    case TK_ALGAE:
        return {{AquaNeed::SPRITE, e.S(0)}};
    case TK_FISH:
        if (e.I(1) < 0)
            return {};
        return {{AquaNeed::MODEL_FILE, ModelFile(e.S(0))}, {AquaNeed::SPRITE, AquaFish::SHADOW_SPRITE}};
    case TK_CAUSTIC:
        return {{AquaNeed::ANIMATION, CausticObj::ANIMATION}};
    case TK_SUN:
        return {{AquaNeed::SPRITE, SunRayObj::SPRITE}};
    case TK_BUBBLE:
        return {{AquaNeed::SPRITE, Bubbles::SPRITE}, {AquaNeed::SOUND_FILE, BubbleObj::SOUND}};
    default:
        return {};
    }
}
