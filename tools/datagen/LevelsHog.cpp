// The hidden-object levels of the journey: in each scene a set of places on
// the sand where a lost thing can lie (in the open, at the foot of a rock,
// peeking out behind a coral or a stalagmite), and one row per level that
// says which things lie there, how many and how small. Later levels hide
// more things, smaller, and more of them half behind the scenery.
#include "LevelsJourney.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace journey
{
namespace
{
constexpr const char* kMusic = "about.ogg";
// The floor's projection of every scene block (horizon 1100): a thing whose
// foot lies at screen y lies at this depth, so it sorts among the props.
constexpr double kScreenH = 768, kHeightStep = 384.0 / 1100.0;
// How far below its hot spot (the middle of the thing) its foot lies, at scale 1.
constexpr double kFootBelowMiddle = 22;
// A thing tucked behind a prop lies just behind the prop's own depth.
constexpr double kBehind = 12;

// The time a level allows: a base and seconds for every thing to find.
constexpr int kBaseSeconds = 90, kSecondsPerItem = 15;
constexpr double kBestTimeShare = 0.35;
constexpr int kShownPointsPerItem = 40;

struct Thing
{
    const char* sprite;
    const char* name;
};
// The things of the sea floor (Hog.cpp draws them), by letter.
const Thing kThings[] = {
    {"hog_anchor", "Anchor"},   {"hog_bottle", "Bottle"},   {"hog_key", "Key"},       {"hog_compass", "Compass"},
    {"hog_spyglass", "Spyglass"}, {"hog_teacup", "Teacup"}, {"hog_pouch", "Purse"}, {"hog_starfish", "Seastar"},
    {"hog_boot", "Boot"},       {"hog_lantern", "Lantern"}, {"hog_ring", "Ring"},     {"hog_spoon", "Spoon"},
    {"hog_bell", "Bell"},       {"hog_glasses", "Glasses"},
};
const Thing& thing(char letter)
{
    const int i = letter - 'a';
    if (i < 0 || i >= static_cast<int>(std::size(kThings)))
        throw std::runtime_error(std::string("hidden objects: no thing '") + letter + "'");
    return kThings[i];
}

// A place for a thing: its middle on the screen and, for one half hidden,
// the depth of the prop it lies behind (0: it lies in the open, in front).
struct Place
{
    double x, y;
    double behindDepth;
};

struct ScenePlaces
{
    const char* scene;
    std::vector<Place> places;
};

// The places of each scene, open ones and tucked ones mixed; a level takes
// them in a stride through the list, so each level spreads over the floor.
const ScenePlaces kScenePlaces[] = {
    {"level_reef",
     {{150, 560, 0}, {672, 545, 0}, {215, 700, 0}, {858, 548, 0}, {385, 640, 0}, {702, 650, 0},
      {520, 470, 0}, {178, 505, 0}, {745, 498, 0}, {930, 718, 0}, {470, 560, 0}, {320, 500, 0},
      {560, 700, 0}, {70, 725, 0}, {820, 610, 0}, {400, 735, 0}}},
    {"level_kelp",
     {{120, 560, 365}, {300, 610, 0}, {455, 640, 0}, {640, 600, 0}, {700, 500, 560}, {850, 560, 0},
      {960, 700, 0}, {200, 720, 0}, {640, 700, 0}, {380, 500, 0}, {900, 470, 0}, {60, 700, 0},
      {470, 740, 0}, {760, 630, 0}, {240, 480, 0}, {560, 470, 0}}},
    {"level_wreck",
     {{525, 530, 0}, {560, 468, 0}, {250, 638, 0}, {740, 700, 0}, {352, 700, 0}, {945, 668, 0},
      {672, 560, 0}, {902, 604, 0}, {150, 598, 0}, {585, 728, 0}, {440, 600, 0}, {820, 520, 0},
      {90, 690, 0}, {300, 540, 0}, {620, 640, 0}, {470, 725, 0}}},
    {"level_cave",
     {{150, 550, 360}, {460, 560, 0}, {640, 580, 0}, {300, 520, 0}, {870, 520, 365}, {980, 700, 0},
      {560, 680, 0}, {260, 700, 0}, {470, 650, 0}, {800, 720, 0}, {620, 740, 0}, {760, 610, 0},
      {380, 600, 0}, {720, 500, 0}, {150, 700, 0}, {900, 480, 0}}},
    {"level_lagoon",
     {{200, 500, 0}, {420, 520, 0}, {560, 480, 0}, {640, 560, 0}, {880, 535, 520}, {520, 620, 0},
      {300, 600, 0}, {820, 660, 0}, {600, 700, 0}, {400, 720, 0}, {245, 615, 365}, {700, 740, 0},
      {960, 600, 0}, {80, 580, 0}, {130, 690, 0}, {900, 720, 0}}},
};
// The stride through a scene's places: prime to their count, so a level
// never takes a place twice.
constexpr int kStride = 5;

struct Search
{
    const char* scene;
    const char* things; // one letter a thing, a = the first of kThings
    int firstPlace;
    double scale;
};

// One row per hidden-object level, in the order of the journey.
const Search kSearches[] = {
    {"level_reef", "acdfhi", 0, 1.10},            // 4 Ripple Bay: six things, big
    {"level_reef", "hhkbejm", 3, 1.05},           // 11 Sea Fan Grove
    {"level_kelp", "abcdfgij", 1, 1.00},          // 19 Otter's Hollow
    {"level_kelp", "klmnhhbe", 6, 0.95},          // 21 Drifting Fronds
    {"level_wreck", "degkkaceb", 2, 0.95},        // 27 Captain's Hold
    {"level_wreck", "jjjmnlfbid", 5, 0.90},       // 30 Lantern Cabin
    {"level_cave", "kkdmeajcgh", 0, 0.90},        // 37 Crystal Chamber
    {"level_lagoon", "hhhgbkflnim", 4, 0.85},     // 43 Mangrove Roots
    {"level_cave", "abcdefghijkl", 7, 0.85},      // 58 Edge of the Deep
    {"level_reef", "mnlkjihgfedc", 9, 0.80},      // 63 Ghost Reef
    {"level_wreck", "abcdeffghijkl", 11, 0.80},   // 72 Whale Fall
    {"level_reef", "abcdefghijklmn", 13, 0.75},   // 77 Rainbow Reef
};

const ScenePlaces& placesOf(const char* scene)
{
    for (const ScenePlaces& s : kScenePlaces)
        if (std::string(s.scene) == scene)
            return s;
    throw std::runtime_error(std::string("hidden objects: no places in ") + scene);
}
} // namespace

int hogCount() { return static_cast<int>(std::size(kSearches)); }

Built hogLevel(int n, int journeyLevel)
{
    const Search& s = kSearches[n];
    const std::vector<Place>& places = placesOf(s.scene).places;
    const int count = static_cast<int>(std::string(s.things).size());
    if (count > static_cast<int>(places.size()))
        throw std::runtime_error("hidden objects: more things than places in level " + std::to_string(journeyLevel));
    Built b;
    b.seconds = kBaseSeconds + kSecondsPerItem * count;
    b.bestTime = std::round(b.seconds * kBestTimeShare * 10) / 10;
    // The hidden-object game scores no points of its own, so no win passes
    // this; the table still shows a figure like the boards' ones.
    b.bestScore = kShownPointsPerItem * count;
    b.text = "// Level " + std::to_string(journeyLevel) + " of the journey: hidden objects\nLEVEL " +
             std::to_string(journeyLevel) + " {\n  TIME " + std::to_string(b.seconds) + "\n  MUSIC \"" + kMusic +
             "\"\n  AQUARIUM \"" + s.scene + "\"\n  //      sprite          x    y  depth scale item\n";
    char line[160];
    for (int i = 0; i < count; ++i)
    {
        const Place& p = places[static_cast<size_t>((s.firstPlace + i * kStride) % static_cast<int>(places.size()))];
        const Thing& t = thing(s.things[i]);
        const double foot = p.y + kFootBelowMiddle * s.scale;
        const double depth = p.behindDepth > 0 ? p.behindDepth + kBehind : std::max(1.0, (kScreenH - foot) / kHeightStep);
        std::snprintf(line, sizeof line, "  STATIC \"%s\" %.0f %.0f %.0f %.2f \"%s\"\n", t.sprite, p.x, p.y, depth,
                      s.scale, t.name);
        b.text += line;
    }
    b.text += "}\n";
    return b;
}
} // namespace journey
