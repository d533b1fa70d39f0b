// The words of the level map: Orvia the mermaid tells her journey home
// across the sea, from the sunlit shallows through the kelp, the wrecks,
// the caves, the lagoons and the dark trenches back up to the light, and
// gathers the pearls of her home on the way; and the labels of the
// statistics and high-score panels. Three short lines a speech bubble.
#include "LevelsJourney.h"
#include "MapData.h"
#include "Texts.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace
{
// Both the speeches and the panel labels are filed under this one part, apart from the map's
// pictures, which have their own part in kMapPart.
constexpr const char* kMapTextPart = "lang/maptexts.vrc";

// Every text of the map passes through here, so the encoding is changed in one place: the tables
// hold UTF-8 and the script receives code page 1251. Plain ASCII has the same bytes in both, so
// the conversion matters only once a text holds a letter beyond ASCII. Line breaks stay inside the
// text as typed.
void addText(ResourceScript& script, const std::string& key, const std::string& utf8)
{
    // Only the text is converted; the key goes in as it stands, so keys should stay plain ASCII.
    // Part and heading are the same for each item.
    script.add(kMapTextPart, "Texts of the level map and its panels", ResourceItem::makeText(key, toCp1251(utf8)));
}

// Said on the map before each level, level 1 first.
constexpr const char* kBefore[] = {
    // The shallows and the reef
    "The sea swept my home\nshell away. Let us start\nhere in the shallows!",
    "Pearls from my home lie\nall over this cove. Help\nme gather them!",
    "Starfish steps lead down\nto the reef. Mind your\nway, little crab!",
    "Ripples shimmer on the\nsand. Every pearl brings\nme a little closer home.",
    "Shells everywhere! One\nof them may remember\nwhere my home went.",
    "The Coral Gate! Beyond\nit the reef opens up.\nLet us swim through.",
    "The clownfish wave from\ntheir anemones. They\nsaw my shell go by!",
    "Anemones sway in the\ngarden. Gently now, they\nsting a little.",
    "Parrotfish crunch the\ncoral here. Can you hear\nthem? Let us hurry on.",
    "From Brain Coral Hill I\ncan see far across the\nreef. Onwards!",
    "Sea fans like purple\nlace... and a pearl\ncaught in every one.",
    "An old turtle crosses\nhere each morning. She\nsays: follow the current.",
    "Urchin Alley! Spines to\nthe left, spines to the\nright. Careful!",
    "The crest of the reef.\nThe water grows deeper\nand bluer from here.",
    "The rim of the Blue Hole.\nThe current pulls toward\nthe kelp forest.",
    // The kelp forest
    "The first kelp fronds!\nA whole forest waits\nbehind them.",
    "The gate of the kelp\nforest. Stay close, it\nis easy to get lost.",
    "The stalks sway to and\nfro. Swim with them, not\nagainst them.",
    "The otters have a hollow\nhere. They love shiny\nthings... like pearls!",
    "Light falls through the\nkelp like a cathedral's\nwindows. So beautiful!",
    "Drifting fronds hide my\npearls. Look closely\nbetween the leaves.",
    "The Kelp Maze! Left,\nright, right... or was\nit left? Let us try.",
    "The seals on the rock\nbark hello. One points\nto an old wreck ahead.",
    "The forest floor is soft\nand dark. The wrecks lie\njust beyond.",
    // The wrecks
    "A sunken anchor, bigger\nthan me! The ship it\nbelonged to is near.",
    "The bow of the old wreck.\nBarnacles everywhere,\nand pearls in the cracks.",
    "The captain's hold. Who\nknows what treasure it\nstill keeps?",
    "Barnacle Deck. Scrape,\nscrape... there! Another\npearl of my home.",
    "The rusty cannons sleep\nnow. Only fish shoot\nthrough them today.",
    "An old lantern in the\ncabin still glows a\nlittle. How strange!",
    "A chest of pearls!\nMaybe some of them are\nthe ones I lost.",
    "The figurehead stares\nout to sea. She seems to\nknow where I must go.",
    "The broken mast points\ndown toward the caves.\nThat is our way.",
    // The caves
    "The mouth of the caves.\nIt is darker here. Stay\nclose to me, crab!",
    "Hello-o-o! The Echo\nTunnel answers every\nword we say.",
    "Glowworms light the\ngrotto like stars. Look\nhow my pearls shine!",
    "Crystals all around!\nThe chamber sparkles in\nevery colour.",
    "This is the octopus's\nden. He says he saw my\nhome drift south.",
    "Stalactites hang from\nthe roof like icicles.\nSwim slowly here.",
    "A hidden spring! Warm\nwater rises and leads\nus out to the lagoons.",
    // The lagoons
    "The Moon Lagoon, silver\nand quiet. The moon\nwatches over my pearls.",
    "Pearl Lagoon! The oysters\nhere keep their pearls\nsafe. Shall we ask them?",
    "The mangrove roots make\na tangle. Pearls hide\nbetween them.",
    "A meadow of seagrass.\nThe seahorses graze\nhere every day.",
    "A gentle manatee naps\nin the pool. Quietly\nnow, do not wake her!",
    "A warm current carries\nus along. It feels like\nhome already.",
    "Jellyfish drift by,\nglowing and soft. Do not\ntouch their threads!",
    "The dolphins of the bay\nplay with my pearls. Let\nus win them back!",
    "The lighthouse beam\nsweeps over the water.\nIt shows us the way.",
    "The Tidal Arch. When the\ntide turns, the sea pulls\nus through.",
    "The seahorse stable.\nThey say my home shell\nsank down the slope.",
    // Down the slope
    "The Twilight Slope. From\nhere the sea grows dark\nand deep.",
    "Sponges grow like a\ngarden on the slope.\nSoft and full of holes!",
    "Manta rays glide past\nlike great kites. What a\nwonderful sight!",
    "The whales sing on this\nreef. Their song tells of\nmy shell, far below.",
    "Bubbles rise from the\nvents. Tickly! Pearls\nroll out with them.",
    "Hot chimneys smoke here.\nThe water is warm and\ncloudy. Stay near!",
    "The edge of the deep.\nBelow lie the trenches.\nAre you brave, crab?",
    // The trenches
    "The rim of the trench.\nOnly the lanternfish\nlight the way now.",
    "Follow the lanternfish\npath. Their little\nlights lead us down.",
    "Blue darkness all\naround. But my pearls\nstill glow softly.",
    "The anglerfish lair!\nDo not follow its light,\nit is a trap.",
    "A ghost reef, pale and\nsilent. Long ago it was\nfull of colour.",
    "A sleeping giant squid.\nTiptoe past... if a\nmermaid can tiptoe.",
    "The abyssal plain. Flat\nand endless, and dotted\nwith lost pearls.",
    "Black smokers puff\nclouds of dark water.\nHold your breath!",
    "Squid Canyon. Their\neyes watch us from the\nwalls. Keep going.",
    "The long drop. Down,\ndown, down we go, to the\nbottom of the sea.",
    "The trench floor at\nlast. I feel my home is\nnear. So very near!",
    "The deepest pearl! It\nis the heart of my home\nshell. Now we rise!",
    // Back to the light
    "A rising current lifts\nus up. Hold on tight,\nlittle crab!",
    "A whale fall, a whole\nworld of little life.\nWe pass it gently.",
    "A cold seep bubbles.\nThe water is getting\nlighter above us.",
    "Glass sponges shine like\nlanterns. The sun is\nnot far now.",
    "Twilight again, but\nthis time we swim up\ntoward the light!",
    "The kelp of home! I\nknow these fronds, I\nplayed here as a child.",
    "The Rainbow Reef! My\nhome shell lies just\nbeyond it.",
    "Sunbeams everywhere!\nThe last pearls are\nwaiting in the light.",
    "The surface shimmers\nabove. I can see my\nhome shell glowing!",
    "Home Waters! One last\npearl, and my home shell\nwill be whole again.",
};
// The array takes its length from its entries, and writeMapTexts reads one for each level, so a
// short table would be read past its end and a surplus speech would never be written. A forgotten
// comma is caught too, since it joins two neighbouring speeches into one entry. Order is not
// checked: the groups must keep step with kStretchStart in MapJourney.cpp, where the kelp begins
// at level 16, the wrecks at 25 and the way back to the light at 71.
static_assert(std::size(kBefore) == journey::kLevels, "a speech before every level of the map");

// Kept out of kBefore because that table holds exactly one speech per level, said before it, while
// this one follows the last level and has a key of its own.
constexpr const char* kAfterLast =
    "My home shell is whole\nagain, and every pearl\nis back. Thank you!";

// A row for the texts whose keys are spelled out by hand. Both members point at string literals,
// which live as long as the program, so nothing is owned or freed. They share one type, so a row
// with key and text swapped still compiles.
struct Text
{
    // Written to the script unchanged, so it must be unique across both tables and the numbered
    // level keys.
    const char* key;
    // UTF-8 in the source; addText converts it.
    const char* text;
};
// Speeches tied to no single level, hence the full keys. Their line breaks are set by hand as in
// kBefore. The screen check in MapJourney.cpp works with a fixed bubble, 540 wide at scale 0.7 and
// so 378 pixels, whatever the words; a longer line here does not alter its result.
const Text kMapTexts[] = {
    {"MapDialog_HiIAmOrvia", "Hello! I am Orvia, and\nthis is my friend the\ncrab. Will you help us?"},
    {"MapDialog_Timeless", "Shall we play against\nthe clock, or take all\nthe time we like?"},
    {"MapDialog_TimelessWarn", "Without the clock there\nare no best times, and\nonly bronze cups."},
    {"MapDialog_SeeTheAchievements", "Look at the pearls you\nhave won! The Statistics\nbutton shows them all."},
    {"MapDialog_ContinueSavedGame", "You left a level in\nthe middle. Shall we go\non where you stopped?"},
};

// Labels of a single line, without breaks. The "Bonus_" rows come in fives for each animal: a
// description, the three ranks and the closing words. The thresholds are plain words, so editing a
// number here changes only what the player reads. The wording matters at the limit: "at 10" takes
// in 10 itself, "above 10000" leaves 10000 out.
const Text kPanelTexts[] = {
    {"Top10", "Top ten"},
    {"Cups", "Cups"},
    {"Achievements", "Achievements"},
    {"Bronze", "Bronze"},
    {"Silver", "Silver"},
    {"Gold", "Gold"},
    {"HiScores", "High scores"},
    {"HiScores_Level", "Level"},
    {"HiScores_YourTime", "Time"},
    {"HiScores_YourScore", "Score"},
    {"HiScores_BestTime", "Best time"},
    {"HiScores_BestScore", "Best score"},
    {"Bonus_Dolphin_Desc", "Dolphin: gold cups"},
    {"Bonus_Dolphin_Bronze", "Bronze at 10 gold cups"},
    {"Bonus_Dolphin_Silver", "Silver at 20 gold cups"},
    {"Bonus_Dolphin_Gold", "Gold at 50 gold cups"},
    {"Bonus_Dolphin_Finish", "Won in gold!"},
    {"Bonus_Seahorse_Desc", "Seahorse: total score"},
    {"Bonus_Seahorse_Bronze", "Bronze above 10000 points"},
    {"Bonus_Seahorse_Silver", "Silver above 50000 points"},
    {"Bonus_Seahorse_Gold", "Gold above 100000 points"},
    {"Bonus_Seahorse_Finish", "Won in gold!"},
    {"Bonus_Seastar_Desc", "Sea star: long chains"},
    {"Bonus_Seastar_Bronze", "Bronze for a chain of 13"},
    {"Bonus_Seastar_Silver", "Silver for a chain of 16"},
    {"Bonus_Seastar_Gold", "Gold for a chain of 21"},
    {"Bonus_Seastar_Finish", "Won in gold!"},
    {"Bonus_Turtle_Desc", "Turtle: searches, no hint"},
    {"Bonus_Turtle_Bronze", "Bronze after 1 such search"},
    {"Bonus_Turtle_Silver", "Silver after 2 such searches"},
    {"Bonus_Turtle_Gold", "Gold after 4 such searches"},
    {"Bonus_Turtle_Finish", "Won in gold!"},
};
} // namespace

// Adds the numbered speeches first, then the closing one, then the two tables, each in the order
// of its rows. Nothing is remembered between calls, so a second call on the same script would add
// every text again.
void writeMapTexts(ResourceScript& script)
{
    // The longest key built here, such as "MapDialog_Before_Level_80", needs 25 characters and the
    // ending zero. The buffer can be reused for each level because addText receives a std::string
    // copied from it.
    char key[64];
    for (int level = 1; level <= journey::kLevels; ++level)
    {
        // Two digits with a leading zero, so level 7 gives "MapDialog_Before_Level_07", numbered
        // in the same way as the "Level 07" blocks of the level list.
        std::snprintf(key, sizeof key, "MapDialog_Before_Level_%02d", level);
        // Levels count from 1 and the array from 0: level 1 takes entry 0 and level 80 takes entry
        // 79.
        addText(script, key, kBefore[level - 1]);
    }
    // The 80 is typed into this key, while the loop above follows kLevels, so a change in the
    // number of levels must be carried over here by hand.
    addText(script, "MapDialog_After_Level_80", kAfterLast);
    // The loop runs over the table itself, so a new row is written without any change here.
    for (const Text& t : kMapTexts)
        addText(script, t.key, t.text);
    // The labels take the same route as the speeches and end up in the same part, after them.
    for (const Text& t : kPanelTexts)
        addText(script, t.key, t.text);
}
