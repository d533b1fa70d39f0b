// The ids of the shared dialog windows and of their controls. The yes and no
// buttons of the exit, skip and new-game windows share ID_YES and ID_NO: a
// screen knows which window it opened and reads the ids in that light, and
// vornGUI::GetControl finds the first one added, the exit window's.
#pragma once

enum DialogId
{
    ID_WND_OPTIONS = 4105,
    ID_OPT_SOUND = 4106,
    ID_OPT_MUSIC = 4107,
    ID_OPT_FULLSCREEN = 4108,
    ID_OPT_OK = 4109,
    ID_WND_EXIT = 4110,
    ID_WND_SKIP = 4111,
    ID_WND_NEWGAME = 4112,
    ID_YES = 4114,
    ID_NO = 4115,
    ID_WND_USERS = 4116,
    ID_USER_SELECT0 = 4118, // + n for the ten player slots, n = 0..9
    ID_USER_NAME0 = 4128,   // + n
    ID_USER_CREATE = 4138,
    ID_USER_DELETE = 4139,
    ID_WND_DELETE = 4140,
    ID_DELETE_YES = 4141,
    ID_DELETE_NO = 4142,
    ID_USERS_OK = 4143,
    ID_WND_NAME = 4144,
    ID_NAME_EDIT = 4145,
    ID_NAME_OK = 4146,
    ID_WND_BADNAME = 4147,
    ID_BADNAME_OK = 4148,
};

// Player slots in the player list.
constexpr int kUserSlots = 10;
