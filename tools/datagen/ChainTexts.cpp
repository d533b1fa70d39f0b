// The match-3 board's texts: the praise a long chain earns and the
// seventeen tutorial tips, each shown once in the speech bubble beside the
// thing it explains. Short lines, since the bubble draws them at 0.7 of the
// dialog font in a panel of 0.6 to 0.75 of its size.
#include "Texts.h"

#include <iterator>

namespace
{
constexpr const char* kPart = "lang/boardtexts.vrc";
constexpr const char* kHeading = "The match-3 board's praise and tips, in Windows-1251";

struct KeyedText
{
    const char* key;
    const char* utf8;
};

// From a chain of six up to one of thirteen or more.
constexpr KeyedText kPraise[] = {
    {"Praising_00", "Nice!"},   {"Praising_01", "Well done!"},   {"Praising_02", "Great chain!"},
    {"Praising_03", "Superb!"}, {"Praising_04", "Magnificent!"},
};

constexpr KeyedText kTips[] = {
    {"PuzzleHint_Select", "Hold the mouse button\nand drag across pieces\nthat look alike."},
    {"PuzzleHint_Length", "Let go to clear the chain.\nIt needs three pieces\nor more; longer is better!"},
    {"PuzzleHint_Time", "Keep an eye on the clock:\nclear all the gold\nbefore the time runs out."},
    {"PuzzleHint_Ground1", "Gold lies under some\npieces. Clear a piece\nhere to collect it."},
    {"PuzzleHint_Ground2", "The level is won when\nevery bit of gold\nhas been collected."},
    {"PuzzleHint_Pearl", "A pearl is hidden\nunder this gold. Clear it\nand the pearl is yours!"},
    {"PuzzleHint_Universal", "The rainbow gem\nfits into any chain.\nUse it to join two ends."},
    {"PuzzleHint_Chain", "A locked piece can be\nchained, but each chain\nonly breaks one lock."},
    {"PuzzleHint_Ice", "Stone covers a piece.\nClear chains beside it\nto crack the stone open."},
    {"PuzzleHint_Key", "Lead the crab to the key:\nclear chains that make\nit walk beside the key."},
    {"PuzzleHint_Chest", "The crab has the key!\nBring it next to\nthe chest to open it."},
    {"PuzzleHint_Bomb", "Click a bomb to blast\nthe pieces around it."},
    {"PuzzleHint_BombCrab", "Careful! A bomb that\ngoes off beside the crab\nends the level."},
    {"PuzzleHint_UBlack", "Black urchins never\njoin a chain. Blast them\nor let them drift away."},
    {"PuzzleHint_Blue", "This gold is frozen in ice:\nclear pieces here twice\nto collect it."},
    {"PuzzleHint_Lightwave", "Click the storm to strike\nfifteen pieces at once."},
    {"PuzzleHint_Clock", "Click the clock for\nfifty more seconds."},
};
static_assert(std::size(kTips) == 17, "one text for every tutorial tip");
} // namespace

void writeBoardTexts(ResourceScript& script)
{
    for (const KeyedText& t : kPraise)
        script.add(kPart, kHeading, ResourceItem::makeText(t.key, toCp1251(t.utf8)));
    for (const KeyedText& t : kTips)
        script.add(kPart, kHeading, ResourceItem::makeText(t.key, toCp1251(t.utf8)));
}
