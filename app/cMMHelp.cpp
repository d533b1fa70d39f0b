#include "cMMHelp.h"

#include "ScreenId.h"
#include "ScreenTransition.h"
#include "vornEngine.h"

namespace
{
ComicLayout help()
{
    ComicLayout l;
    l.pages = {{"help_page_01.png", {{0, 0, 1024, 768, 0, 0}}, {}, true},
               {"help_page_02.png", {{0, 0, 1024, 768, 0, 0}}, {}, true}};
    l.nextScreen = SCREEN_MAINMENU;
    return l;
}
} // namespace

cMMHelp::cMMHelp() : cComicScreen(help()) {}

void cMMHelp::Leave()
{
    stage = LastButtonStage() + 1;
    SnapshotForTransition(owner);
    // The main menu stayed on the stacks under the help pages: taken off
    // and shown again, it sets up its scene, music, logo and heroine anew
    // and stands on the stacks once.
    if (owner)
    {
        owner->HideWidget(SCREEN_MAINMENU);
        owner->ShowWidget(SCREEN_MAINMENU, true);
        owner->HideWidget(id);
    }
    StartFade();
}
