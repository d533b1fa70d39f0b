// The kinds of match-3 piece: the value of cGameObj::GetType, of ball-table
// entries and of resume-board entries. A plain enumeration shared by the
// level files, the board, the pieces and the hints.
#pragma once

enum PieceType : int
{
    PIECE_NONE = 0,
    PIECE_UNIVERSAL = 1, // joins any chain
    PIECE_BOX = 2,
    PIECE_CRAB = 3,
    PIECE_MEDUZA = 4,
    PIECE_MONET = 5,
    PIECE_RAKUSKA = 6,
    PIECE_KEY = 7,
    PIECE_SUNDUK = 8,
    PIECE_STAR = 9,
    PIECE_URCHIN_BLACK = 10,
    PIECE_URCHIN_BLUE = 11,
    PIECE_URCHIN_VIOLET = 12,
    PIECE_USTRICA = 13,
    PIECE_BOMB = 14,
    PIECE_CLOCK = 15,
    PIECE_GROZA = 16,
    PIECE_TYPE_COUNT = 17,
};

// The kinds a player's chain is made of (a Universal piece joins any chain);
// the others are placed, moved by the flow or clicked.
inline bool IsChainablePiece(int type)
{
    switch (type)
    {
    case PIECE_UNIVERSAL:
    case PIECE_MEDUZA:
    case PIECE_MONET:
    case PIECE_RAKUSKA:
    case PIECE_STAR:
    case PIECE_URCHIN_BLUE:
    case PIECE_URCHIN_VIOLET:
    case PIECE_USTRICA:
        return true;
    default:
        return false;
    }
}
