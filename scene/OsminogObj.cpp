/*
 * The constructor projects a floor position to the screen once, and from then on Update only
 * advances the animation, which Render draws at that fixed point.
 */
#include "OsminogObj.h"

#include "AquaProject.h"
#include "vornAnimVAF.h"
#include "SceneResources.h"

OsminogObj::OsminogObj(float atX, float height, float atDepth)
    : AquaObj(AQUA_OCTOPUS), x(atX), y(AquaProject(height, atDepth, nullptr)), depth(atDepth)
{
    animation = SceneVAF("osmi");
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
