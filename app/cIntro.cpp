/*
 * Describes the two-page comic that cComicScreen plays: stages 0 to 4 fade in page 1, 5 waits for
 * Next, 6 to 9 fade in page 2 and 10 waits for OK.
 */
#include "cIntro.h"

#include "ScreenId.h"

namespace
{
constexpr int kIntroSeenFlag = 0;

ComicLayout intro()
{
    ComicLayout l;
    // A caption's last number is its panel on the same page, so Intro_04 and Intro_05 both come in
    // with panel 4.
    l.pages = {
        {"comix1.jpg",
         {{0, 0, 341, 271, 0, 0},
          {342, 0, 341, 271, 341, 0},
          {683, 0, 342, 271, 682, 0},
          {0, 271, 341, 497, 0, 271},
          {341, 271, 683, 497, 341, 271}},
         {{"Intro_00", 244, 3, 0},
          {"Intro_01", 574, 3, 1},
          {"Intro_02", 947, 34, 2},
          {"Intro_03", 242, 410, 3},
          {"Intro_04", 596, 580, 4},
          {"Intro_05", 726, 280, 4}}},
        {"comix2.jpg",
         {{0, 0, 446, 396, 0, 0}, {446, 0, 578, 396, 446, 0}, {0, 396, 552, 372, 0, 396}, {552, 396, 472, 372, 552, 396}},
         {{"Intro_06", 175, 190, 0},
          {"Intro_07", 237, 7, 0},
          {"Intro_08", 584, 90, 1},
          {"Intro_09", 835, 7, 1},
          {"Intro_10", 377, 440, 2},
          {"Intro_11", 855, 460, 3}}},
    };
    l.fontScale = 0.9f;
    l.firstPageFadesOut = true;
    l.nextScreen = SCREEN_MAP;
    l.seenFlag = kIntroSeenFlag;
    return l;
}
} // namespace

cIntro::cIntro() : cComicScreen(intro()) {}
