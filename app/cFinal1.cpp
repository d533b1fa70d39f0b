#include "cFinal1.h"

#include "ScreenId.h"

namespace
{
constexpr int kFinal1SeenFlag = 5;

ComicLayout final1()
{
    // Four quarters; the ones without a size reach the screen's edge.
    ComicLayout l;
    l.pages = {{"comix4.jpg",
                {{0, 0, 402, 396, 0, 0}, {403, 0, 0, 396, 402, 0}, {0, 397, 402, 0, 0, 396}, {403, 397, 0, 0, 402, 396}},
                {{"Final1_00", 190, 220, 0}, {"Final1_01", 790, 88, 1}, {"Final1_03", 875, 425, 3}}}};
    l.fontScale = 0.9f;
    l.nextScreen = SCREEN_MAP;
    l.seenFlag = kFinal1SeenFlag;
    return l;
}
} // namespace

cFinal1::cFinal1() : cComicScreen(final1()) {}
