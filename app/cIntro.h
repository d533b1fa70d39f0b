// The two-page story comic before the first level: page 1's five panels,
// Next, page 2's four panels over page 1 as it fades out, then OK to the
// map, marking the intro seen. The application owns it as SCREEN_INTRO.
#pragma once
#include "cComicScreen.h"

class cIntro : public cComicScreen
{
public:
    cIntro();
};
