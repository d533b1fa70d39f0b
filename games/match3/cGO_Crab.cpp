/*
 * Ties the crab's walk to its slide: Move starts the walk, its sound and the slow board speed, and
 * the Update in which the slide ends stops the walk and restores the default speed.
 */
#include "cGO_Crab.h"

#include "PieceType.h"
#include "PlayerProfile.h"
#include "cCrab.h"
#include "cGameObjMgr.h"

cGO_Crab::cGO_Crab(cGameObjMgr* owner) : cGameObj(PIECE_CRAB), manager(owner), body(std::make_unique<cCrab>())
{
    speed = CRAB_SPEED;
}

cGO_Crab::~cGO_Crab()
{
    // The manager unlinks a piece before deleting it, so this walks only
    // pieces that are still alive (none while it clears).
    if (manager)
        manager->SetAllSpeeds(DEFAULT_SPEED);
}

void cGO_Crab::Update(float dt)
{
    body->Update(dt);
    cGameObj::Update(dt);
    if (!moving && walking)
    {
        walking = false;
        body->StopWalking();
        if (manager)
            manager->SetAllSpeeds(DEFAULT_SPEED);
    }
    // SetAllSpeeds reaches the crab too, as it is in the manager's list, so its own speed is put
    // back each update; 64 pixels at 160 take 0.4 s.
    speed = CRAB_SPEED;
}

void cGO_Crab::Draw(float offsetX, float offsetY)
{
    body->SetAlpha(alpha);
    body->Render(x + offsetX, y + offsetY);
}

void cGO_Crab::Move(int dir, bool recordOnly)
{
    cGameObj::Move(dir, recordOnly);
    if (!moving)
        return;
    walking = true;
    body->StartWalking();
    m_vorn->PlayStreamOnce("crab_walk.ogg", g_playerProfile.soundVolume);
    if (manager)
        manager->SetAllSpeeds(BOARD_SPEED_WHILE_WALKING);
    speed = CRAB_SPEED;
}
