// The main menu's two help pages, framed over the paper: page 1, Next,
// page 2, OK, and back to a freshly shown main menu. The application owns
// it as SCREEN_MMHELP; the main menu shows it over itself.
#pragma once
#include "cComicScreen.h"

class cMMHelp : public cComicScreen
{
public:
    cMMHelp();

protected:
    void Leave() override;
};
