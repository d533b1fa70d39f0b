// What a level pearl tells the screen that laid it out: the caption to show
// while the mouse is over it and the level whose pearl was clicked. The map
// screen implements it and hands itself to each pearl; the pearl keeps a
// plain pointer and owns nothing of it.
#pragma once

class PearlReporter
{
public:
    virtual ~PearlReporter() = default;
    // The caption text and where its left end goes, for this frame only.
    virtual void SetCaption(const char* text, int x, int y) = 0;
    // The screen decides whether it takes the choice.
    virtual void SetClickedLevel(int level) = 0;
};
