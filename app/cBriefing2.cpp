/*
 * Hands cBriefing1 a two-half page whose lower half carries two captions.
 */
#include "cBriefing2.h"

cBriefing2::cBriefing2()
    : cBriefing1(Halves("comix6.jpg",
                        {{"Briefing2_00", 390, 60, 0}, {"Briefing2_01", 305, 430, 1}, {"Briefing2_02", 910, 530, 1}}))
{
}
