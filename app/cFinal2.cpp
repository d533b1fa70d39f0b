/*
 * Describes a one-page comic with one full-screen panel; both captions name panel 0, so they fade
 * in with it.
 */
#include "cFinal2.h"

#include "ScreenId.h"

namespace
{
constexpr int kFinal2SeenFlag = 6;

ComicLayout final2()
{
    ComicLayout l;
    l.pages = {{"comix7.jpg", {{0, 0, 1024, 768, 0, 0}}, {{"Final2_00", 375, 430, 0}, {"Final2_01", 640, 580, 0}}}};
    l.fontScale = 0.9f;
    l.nextScreen = SCREEN_MAP;
    l.seenFlag = kFinal2SeenFlag;
    return l;
}
} // namespace

cFinal2::cFinal2() : cComicScreen(final2()) {}
