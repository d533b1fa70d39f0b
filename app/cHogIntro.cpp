/*
 * Plays comix3.jpg as a two-half page with one caption each.
 */
#include "cHogIntro.h"

cHogIntro::cHogIntro() : cBriefing1(Halves("comix3.jpg", {{"HOGIntro_00", 575, 174, 0}, {"HOGIntro_01", 510, 480, 1}}))
{
}
