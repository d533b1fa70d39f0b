// The closing comic after the fifty-seventh level: four quarters fade in
// one after another, then OK leads back to the map and marks it seen. The
// application owns it as SCREEN_FINAL1; the level end shows it.
#pragma once
#include "cComicScreen.h"

class cFinal1 : public cComicScreen
{
public:
    cFinal1();
};
