/*
 * Builds the layout of a one-page comic cut into two halves, which cComicScreen then plays before
 * a level.
 */
#include "cBriefing1.h"

#include "ScreenId.h"

#include <utility>

namespace
{
constexpr float kHalf = 384;
constexpr float kCaptionScale = 0.85f;
} // namespace

ComicLayout cBriefing1::Halves(const char* file, std::vector<ComicCaption> captions)
{
    ComicLayout l;
    // Both halves are 384 high, so the lower one starts at y 384 in picture and screen.
    l.pages = {{file, {{0, 0, 1024, kHalf, 0, 0}, {0, kHalf, 1024, kHalf, 0, kHalf}}, std::move(captions)}};
    l.fontScale = kCaptionScale;
    l.nextScreen = SCREEN_GAME;
    return l;
}

cBriefing1::cBriefing1()
    : cComicScreen(Halves("comix5.jpg", {{"Briefing1_00", 390, 63, 0}, {"Briefing1_01", 880, 540, 1}}))
{
}

cBriefing1::cBriefing1(ComicLayout layout) : cComicScreen(std::move(layout)) {}
