// The in-game bar's texts: the prompt shown until the clock starts, the
// level caption's format (the level's number, then its name) and the names
// of the eighty levels, a journey from the sunlit shallows down through
// reefs, kelp forests, wrecks, caves and lagoons into the trenches and back
// up to the light.
#include "Widgets.h"

#include "Texts.h"

#include <cstdio>
#include <iterator>

namespace
{
// A part of its own beside the other texts.
constexpr const char* kPart = "lang/gamebar.vrc";
constexpr const char* kHeading = "The in-game bar's texts and the level names, in Windows-1251";

constexpr const char* kClickField = "Click to start the clock";
// Filled by the game's safe substitution: an integer, then a text.
constexpr const char* kLevelNameFormat = "%i. %s";

constexpr const char* kLevelNames[] = {
    // The shallows and the reef
    "Sunlit Shallows",
    "Sandy Cove",
    "Starfish Steps",
    "Ripple Bay",
    "Shell Beach",
    "Coral Gate",
    "Clownfish Corner",
    "Anemone Garden",
    "Parrotfish Pass",
    "Brain Coral Hill",
    "Sea Fan Grove",
    "Turtle Crossing",
    "Urchin Alley",
    "Reef Crest",
    "Blue Hole Rim",
    // The kelp forest
    "Kelp Fringe",
    "Kelp Forest Gate",
    "Swaying Stalks",
    "Otter's Hollow",
    "Green Cathedral",
    "Drifting Fronds",
    "Kelp Maze",
    "Seal Rock",
    "Forest Floor",
    // The wrecks
    "Sunken Anchor",
    "Old Wreck's Bow",
    "Captain's Hold",
    "Barnacle Deck",
    "Rusty Cannons",
    "Lantern Cabin",
    "Chest of Pearls",
    "Figurehead Reef",
    "Broken Mast",
    // The caves
    "Cave Mouth",
    "Echo Tunnel",
    "Glowworm Grotto",
    "Crystal Chamber",
    "Octopus Den",
    "Stalactite Hall",
    "Hidden Spring",
    // The lagoons
    "Moon Lagoon",
    "Pearl Lagoon",
    "Mangrove Roots",
    "Seagrass Meadow",
    "Manatee Pool",
    "Warm Current",
    "Jellyfish Drift",
    "Dolphin Bay",
    "Lighthouse Rocks",
    "Tidal Arch",
    "Seahorse Stable",
    // Down the slope
    "Twilight Slope",
    "Sponge Gardens",
    "Manta Run",
    "Whale Song Reef",
    "Bubble Vents",
    "Smoking Chimneys",
    "Edge of the Deep",
    // The trenches
    "Trench Rim",
    "Lanternfish Path",
    "Blue Darkness",
    "Anglerfish Lair",
    "Ghost Reef",
    "Sleeping Giant",
    "Abyssal Plain",
    "Black Smokers",
    "Squid Canyon",
    "The Long Drop",
    "Trench Floor",
    "Deepest Pearl",
    // Back to the light
    "Rising Current",
    "Whale Fall",
    "Cold Seep",
    "Glass Sponges",
    "Twilight Return",
    "Homeward Kelp",
    "Rainbow Reef",
    "Sunbeam Ascent",
    "Surface Shimmer",
    "Home Waters",
};
static_assert(std::size(kLevelNames) == 80, "one name for every level of the map");

void addText(ResourceScript& script, const std::string& key, const std::string& utf8)
{
    script.add(kPart, kHeading, ResourceItem::makeText(key, toCp1251(utf8)));
}
} // namespace

int levelNameCount()
{
    return static_cast<int>(std::size(kLevelNames));
}

const char* levelName(int level)
{
    return level >= 1 && level <= levelNameCount() ? kLevelNames[level - 1] : "";
}

void writeWidgetTexts(ResourceScript& script)
{
    addText(script, "ClickField", kClickField);
    addText(script, "LevelName", kLevelNameFormat);
    for (int n = 1; n <= levelNameCount(); ++n)
    {
        char key[32];
        std::snprintf(key, sizeof key, "LevelName_%02d", n);
        addText(script, key, levelName(n));
    }
}
