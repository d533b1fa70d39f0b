// The closing comic after the last level: one whole page fades in, then
// OK leads back to the map and marks it seen. The application owns it as
// SCREEN_FINAL2; the level end shows it.
#pragma once
#include "cComicScreen.h"

class cFinal2 : public cComicScreen
{
public:
    cFinal2();
};
