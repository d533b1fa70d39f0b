// The briefing before the thirty-first level, in the flow of the first
// briefing with a third caption. The application owns it as
// SCREEN_BRIEFING2; the map shows it once.
#pragma once
#include "cBriefing1.h"

class cBriefing2 : public cBriefing1
{
public:
    cBriefing2();
};
