#include "OsminogObj.h"

#include "AquaProject.h"
#include "vornAnimVAF.h"
#include "vornResMgr.h"

OsminogObj::OsminogObj(float atX, float height, float atDepth)
    : AquaObj(AQUA_OCTOPUS), x(atX), y(AquaProject(height, atDepth, nullptr)), depth(atDepth)
{
    if (g_resManager)
        animation = g_resManager->GetVAF("osmi");
    if (animation)
        animation->Play();
}

void OsminogObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    if (animation)
        animation->Update(dt);
}

void OsminogObj::Render()
{
    if (animation)
        animation->Render(x, y);
}
