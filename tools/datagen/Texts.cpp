#include "Texts.h"

#include "KeyMap.h"
#include "LevelsJourney.h"

#include <cstdio>
#include <stdexcept>

namespace
{
constexpr const char* kHeading = "Texts the game shows, in Windows-1251";
constexpr int kTopTen = 10;
constexpr int kLevels = journey::kLevels;

// The name of a free profile slot (also what a fresh profile is called).
constexpr const char* kEmptySlotName = "Empty slot";

// Top-ten holders and their scores, best first: beatable by a player who
// finishes the map, and a good first target for one who has just begun.
struct TopEntry
{
    const char* name;
    int score;
};
constexpr TopEntry kTopTenTable[kTopTen] = {
    {"Marina", 180000}, {"Finn", 150000},  {"Coralie", 125000}, {"Ondine", 100000},  {"Kai", 80000},
    {"Perla", 60000},   {"Shelly", 45000}, {"Morwen", 30000},   {"Delphine", 20000}, {"Rill", 10000},
};

uint32_t decodeUtf8(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0)
        throw std::runtime_error("text is not valid UTF-8");
    uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
    {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80)
            throw std::runtime_error("text is not valid UTF-8");
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

std::string key(const char* pattern, int n)
{
    char buffer[64];
    snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

void addText(ResourceScript& script, const std::string& key, const std::string& utf8)
{
    script.add(kTextPart, kHeading, ResourceItem::makeText(key, toCp1251(utf8)));
}
} // namespace

std::string toCp1251(std::string_view utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();)
    {
        const uint32_t cp = decodeUtf8(utf8, i);
        const int b = cp == 0 ? 0 : platform::Cp1251FromCodepoint(cp);
        if (b == 0)
            throw std::runtime_error("text holds a character Windows-1251 lacks: U+" + std::to_string(cp));
        out += static_cast<char>(b);
    }
    return out;
}

void writeRecordTexts(ResourceScript& script)
{
    addText(script, "Emptily", kEmptySlotName);
    for (int n = 1; n <= kTopTen; ++n)
    {
        addText(script, key("BestTop10Score_%02d", n), std::to_string(kTopTenTable[n - 1].score));
        addText(script, key("BestTop10ScorePlayer_%02d", n), kTopTenTable[n - 1].name);
    }
    // Each level's records come with the level: a time a quick player beats
    // well inside its limit, and points a player passes who clears its gold;
    // the names are the top ten's cast, in turn.
    const std::vector<journey::Level>& levels = journey::levels();
    for (int n = 1; n <= kLevels; ++n)
    {
        const double time = levels[static_cast<size_t>(n - 1)].bestTime;
        const int score = levels[static_cast<size_t>(n - 1)].bestScore;
        char timeText[32];
        snprintf(timeText, sizeof timeText, "%.1f", time);
        addText(script, key("BestLevelTime_%02d", n), timeText);
        addText(script, key("BestLevelTimePlayer_%02d", n), kTopTenTable[(n * 3) % kTopTen].name);
        addText(script, key("BestLevelScore_%02d", n), std::to_string(score));
        addText(script, key("BestLevelScorePlayer_%02d", n), kTopTenTable[(n * 7 + 2) % kTopTen].name);
    }
}
