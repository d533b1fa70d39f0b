// The resource manager: resources named in the resource script, created on
// first use and owned by the manager until it purges them.
#pragma once
#include "vornBasic.h"

class vornSprite;
class vornAnimation;

class vornResMgr : public vornBasic
{
public:
    vornResMgr();
    ~vornResMgr() override;

    // Attaches a search folder (or archive) relative to the working folder;
    // an empty name is the working folder itself.
    bool AddSearchPath(const char* path);
    bool LoadScript(const char* name);
    vornSprite* GetSprite(const char* name);
    vornAnimation* GetAnimation(const char* name);
    const char* GetText(const char* name);
};

// The application's resource manager once its script is loaded; null before.
extern vornResMgr* g_resManager;

// For vornSetResMgrFactory: how the engine makes and deletes the manager.
vornResMgr* vornNewResMgr();
void vornDeleteResMgr(vornResMgr* manager);
