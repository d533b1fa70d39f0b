// The fixed ids under which the application registers its screens.
#pragma once

enum ScreenId
{
    SCREEN_LOGO = 0,
    SCREEN_LOADSCREEN = 1,
    SCREEN_MAINMENU = 2,
    SCREEN_OPTIONS = 3,
    SCREEN_MAP = 4,
    SCREEN_GAME = 5,
    SCREEN_EXIT = 6,
    SCREEN_ABOUT = 7,
    SCREEN_PROFILES = 8,
    SCREEN_PROFILES2 = 9,
    SCREEN_MMHELP = 10,
    SCREEN_INTRO = 11,
    SCREEN_HOGINTRO = 12,
    SCREEN_BRIEFING1 = 13,
    SCREEN_BRIEFING2 = 14,
    SCREEN_FINAL1 = 15,
    SCREEN_FINAL2 = 16,
    SCREEN_COUNT = 17,
};
