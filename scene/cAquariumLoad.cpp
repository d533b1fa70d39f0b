// cAquarium::Load: builds the scene from the blocks of the scene script with
// the asked name, and the one place where each entry keyword builds its
// object.
#include "AlgaeObj.h"
#include "AquaProject.h"
#include "AquaScript.h"
#include "BubbleObj.h"
#include "CausticObj.h"
#include "CrabObj.h"
#include "FishObj.h"
#include "NerillaObj.h"
#include "OysterObj.h"
#include "SceneResources.h"
#include "ShadowObj.h"
#include "SmallFishObj.h"
#include "StaticObj.h"
#include "SunRayObj.h"
#include "cAquarium.h"
#include "vornSprite.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace
{
constexpr int kAlphaMax = 255;
// Every fish loads its own model and textures, so a school is capped: a
// broken count must not exhaust the memory.
constexpr int kSchoolMax = 64;

// Count 0: the lone fish; n > 0: a school of n; below 0: no fish.
void addFish(cAquarium& scene, const char* model, int count)
{
    const std::string file = AquaScript::ModelFile(model);
    if (count == 0)
    {
        scene.Add(new FishObj(file.c_str()));
        return;
    }
    if (count > kSchoolMax)
    {
        std::fprintf(stderr, "aquariums.vma: a school of %d %s is cut to %d fish\n", count, model, kSchoolMax);
        count = kSchoolMax;
    }
    for (int i = 0; i < count; ++i)
        scene.Add(new SmallFishObj(file.c_str()));
}

// The background: a sprite over the whole texture surface from column u,
// opaque white, alpha-blended. No sprite when the texture is unknown.
vornSprite* makeBackground(c_VORN* core, const char* textureName, float u)
{
    vornTexture texture = SceneTexture(textureName);
    if (!texture)
        return nullptr;
    const float w = static_cast<float>(core->GetTextureWidth(texture, false));
    const float h = static_cast<float>(core->GetTextureHeight(texture, false));
    auto* sprite = new vornSprite(texture, u, 0.0f, w, h);
    sprite->SetColor(0xFFFFFFFF);
    sprite->quad.blend = BLEND_ALPHABLEND;
    return sprite;
}

// Builds what one entry stands for and hands it to the scene.
void buildEntry(cAquarium& scene, c_VORN* core, const AquaEntry& e)
{
    switch (e.keyword)
    {
    case TK_CAUSTIC:
        scene.Add(new CausticObj(e.F(0), std::clamp(e.I(1), 0, kAlphaMax)));
        break;
    case TK_BUBBLE:
        scene.Add(new BubbleObj(e.F(0), e.F(1), e.F(2), e.F(3), e.I(4), e.I(5), e.I(6)));
        break;
    case TK_STATIC:
        scene.Add(new StaticObj(e.S(0), e.F(1), e.F(2), e.F(3), e.F(4), e.B(5)));
        break;
    case TK_SHADOW:
        scene.Add(new ShadowObj(e.S(0), e.F(1), e.F(2), e.F(3)));
        break;
    case TK_ALGAE:
        scene.Add(new AlgaeObj(e.S(0), e.F(1), e.F(2), e.F(3), e.F(4)));
        break;
    case TK_SUN:
        scene.Add(new SunRayObj(e.F(0), e.F(1)));
        break;
    case TK_FISH:
        addFish(scene, e.S(0), e.I(1));
        break;
    case TK_FON:
        // A later background replaces the earlier one.
        scene.SetBackground(makeBackground(core, e.S(0), e.F(1)));
        break;
    case TK_NERILLA:
        scene.Add(new NerillaObj(e.F(0), e.F(1), e.F(2), e.F(3), e.I(4)));
        break;
    case TK_CRAB:
        scene.Add(new CrabObj(e.F(0), e.F(1), e.F(2)));
        break;
    case TK_OYSTER:
        scene.Add(new OysterObj());
        break;
    default:
        break;
    }
}
} // namespace

void cAquarium::Load(const char* blockName)
{
    Clear();
    if (!blockName)
        return;
    uint32 size = 0;
    char* text = static_cast<char*>(m_vorn->LoadFile(AquaScript::FILE_NAME, &size));
    if (!text)
        return;
    if (size > 0)
    {
        const int length = static_cast<int>(std::min<uint32>(size, std::numeric_limits<int>::max()));
        AquaScript script(text, length);
        while (script.NextBlock(blockName))
        {
            // A horizon that is not a finite positive number would put every
            // floor point at infinity; the one in force stays instead.
            if (script.HorizonUsable())
                AquaHorizon = script.Horizon();
            AquaEntry entry;
            while (script.NextEntry(entry))
                buildEntry(*this, m_vorn, entry);
        }
    }
    m_vorn->FreeFile(text);
}
