// How scene objects reach the application's resource manager: by name, with
// null (or texture 0) when there is no manager or no such item, so an object
// whose picture is missing simply draws nothing. The manager owns what these
// answer; callers only borrow it.
#pragma once
#include "vornResMgr.h"

inline vornSprite* SceneSprite(const char* name)
{
    return g_resManager ? g_resManager->GetSprite(name) : nullptr;
}

inline vornAnimation* SceneAnimation(const char* name)
{
    return g_resManager ? g_resManager->GetAnimation(name) : nullptr;
}

inline vornAnimVAF* SceneVAF(const char* name)
{
    return g_resManager ? g_resManager->GetVAF(name) : nullptr;
}

inline vornTexture SceneTexture(const char* name)
{
    return g_resManager ? g_resManager->GetTexture(name) : nullptr;
}
