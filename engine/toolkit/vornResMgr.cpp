#include "vornResMgr.h"

#include "vornEngine.h"

vornResMgr* vornNewResMgr() { return new vornResMgr(); }
void vornDeleteResMgr(vornResMgr* manager) { delete manager; }

vornResMgr::vornResMgr() = default;
vornResMgr::~vornResMgr() = default;

bool vornResMgr::AddSearchPath(const char* path) { return m_vorn->AttachFileSystem(path ? path : "", 0); }
bool vornResMgr::LoadScript(const char*) { return false; }
vornSprite* vornResMgr::GetSprite(const char*) { return nullptr; }
vornAnimation* vornResMgr::GetAnimation(const char*) { return nullptr; }
const char* vornResMgr::GetText(const char*) { return ""; }
