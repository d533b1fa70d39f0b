// The comic that brings in the hidden-object game before the fourth
// level, in the flow of the briefings. The application owns it as
// SCREEN_HOGINTRO; the map shows it once.
#pragma once
#include "cBriefing1.h"

class cHogIntro : public cBriefing1
{
public:
    cHogIntro();
};
