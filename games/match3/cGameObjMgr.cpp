/*
 * Makes pieces by kind, owns them in one list and hands out plain pointers. A pointer stays good
 * while the list grows, because each piece is its own allocation, and ends with Remove or Clear.
 * Crabs call back into SetAllSpeeds from their Update and destructor, so a piece leaves the list
 * before it is destroyed.
 */
#include "cGameObjMgr.h"

#include "PieceType.h"
#include "cGO_Bomb.h"
#include "cGO_Box.h"
#include "cGO_Clock.h"
#include "cGO_Crab.h"
#include "cGO_Groza.h"
#include "cGO_Key.h"
#include "cGO_Meduza.h"
#include "cGO_Monet.h"
#include "cGO_Rakuska.h"
#include "cGO_Star.h"
#include "cGO_Sunduk.h"
#include "cGO_Universal.h"
#include "cGO_UrchinBlack.h"
#include "cGO_UrchinBlue.h"
#include "cGO_UrchinViolet.h"
#include "cGO_Ustrica.h"
#include "cGameObj.h"
#include "vornAnimation.h"

#include <utility>

namespace
{
std::unique_ptr<cGameObj> makePiece(int type, cGameObjMgr* manager)
{
    switch (type)
    {
    case PIECE_CRAB:
        return std::make_unique<cGO_Crab>(manager);
    case PIECE_UNIVERSAL:
        return std::make_unique<cGO_Universal>();
    case PIECE_BOX:
        return std::make_unique<cGO_Box>();
    case PIECE_MEDUZA:
        return std::make_unique<cGO_Meduza>();
    case PIECE_MONET:
        return std::make_unique<cGO_Monet>();
    case PIECE_RAKUSKA:
        return std::make_unique<cGO_Rakuska>();
    case PIECE_KEY:
        return std::make_unique<cGO_Key>();
    case PIECE_SUNDUK:
        return std::make_unique<cGO_Sunduk>();
    case PIECE_STAR:
        return std::make_unique<cGO_Star>();
    case PIECE_URCHIN_BLACK:
        return std::make_unique<cGO_UrchinBlack>();
    case PIECE_URCHIN_BLUE:
        return std::make_unique<cGO_UrchinBlue>();
    case PIECE_URCHIN_VIOLET:
        return std::make_unique<cGO_UrchinViolet>();
    case PIECE_USTRICA:
        return std::make_unique<cGO_Ustrica>();
    case PIECE_BOMB:
        return std::make_unique<cGO_Bomb>();
    case PIECE_CLOCK:
        return std::make_unique<cGO_Clock>();
    case PIECE_GROZA:
        return std::make_unique<cGO_Groza>();
    default:
        // An unknown kind still gives a piece, never null, but one that draws nothing.
        return std::make_unique<cGameObj>(PIECE_NONE);
    }
}

vornAnimation* universalAnimation(cGameObj* piece)
{
    if (piece->GetType() != PIECE_UNIVERSAL)
        return nullptr;
    // The cast holds because makePiece builds kind 1 as cGO_Universal and nothing else.
    return static_cast<cGO_Universal*>(piece)->GetAnimation();
}
} // namespace

cGameObjMgr::cGameObjMgr() = default;

cGameObjMgr::~cGameObjMgr()
{
    // Done while the list is still a live member, since a crab's destructor walks it.
    Clear();
}

cGameObj* cGameObjMgr::CreatePiece(int type)
{
    // Read before the new piece joins the list; with no Universal yet it stays 0, and with the
    // first one at frame 5 all are set to 5.
    int frame = 0;
    if (type == PIECE_UNIVERSAL)
        for (const auto& p : pieces)
            if (p->GetType() == PIECE_UNIVERSAL)
            {
                if (vornAnimation* a = universalAnimation(p.get()))
                    frame = a->current;
                break;
            }
    pieces.push_back(makePiece(type, this));
    cGameObj* made = pieces.back().get();
    if (type == PIECE_UNIVERSAL)
        for (const auto& p : pieces)
            if (vornAnimation* a = universalAnimation(p.get()))
                a->SetFrame(frame);
    return made;
}

void cGameObjMgr::Remove(cGameObj* piece)
{
    for (auto it = pieces.begin(); it != pieces.end(); ++it)
        if (it->get() == piece)
        {
            // Unlinked before it is deleted: a destructor that walks the
            // list (the crab's) never meets the piece itself.
            std::unique_ptr<cGameObj> gone = std::move(*it);
            pieces.erase(it);
            gone.reset();
            // The erase has made the iterator invalid, so the loop must not go on.
            return;
        }
}

void cGameObjMgr::Clear()
{
    // The whole list is detached first, so no destructor sees a piece that
    // has already been deleted.
    std::vector<std::unique_ptr<cGameObj>> gone = std::move(pieces);
    pieces.clear();
    gone.clear();
}

void cGameObjMgr::UpdateAll(float dt)
{
    // A crab that stops here changes speeds in mid-loop: pieces after it move at the default speed
    // in this same update, while those before it have already been updated. A piece's Update must
    // not add or remove pieces, which would break the iteration.
    for (const auto& p : pieces)
        p->Update(dt);
}

void cGameObjMgr::SetAllSpeeds(float pixelsPerSecond)
{
    for (const auto& p : pieces)
        p->SetSpeed(pixelsPerSecond);
}

cGameObj* cGameObjMgr::GetPiece(int index) const
{
    // Indexes follow creation order and close up after Remove: with 2 removed, the former 3
    // becomes 2.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return pieces[static_cast<size_t>(index)].get();
}
