// The briefing before the sixth level: the top and bottom halves of its
// page fade in with their captions, then OK goes on to the level. The
// application owns it as SCREEN_BRIEFING1; the map shows it once.
#pragma once
#include "cComicScreen.h"

class cBriefing1 : public cComicScreen
{
public:
    cBriefing1();

protected:
    // The other two-panel comics that share its flow.
    explicit cBriefing1(ComicLayout layout);
    // A page of a top and a bottom half, before a level.
    static ComicLayout Halves(const char* file, std::vector<ComicCaption> captions);
};
