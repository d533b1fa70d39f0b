/*
 * Fills, serialises and repairs the shared tables of scores, times and holders. Default tables
 * come from resource texts: a key is built from a pattern and an index, looked up through the
 * caller's function, then parsed or copied by the helpers here. Encode and Decode walk the fields
 * in one fixed order that both must share, since the file carries no field names or lengths.
 * Decode takes the bytes as they are, so Sanitize has to follow it before a name is used as a
 * string or the slot as an index.
 */
#include "GlobalRecords.h"

#include "PlayerProfile.h"
#include "RecordReader.h"
#include "RecordWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

GlobalRecords g_globalRecords;

namespace
{
constexpr const char* kTopScoreKey = "BestTop10Score_%02d";
constexpr const char* kTopNameKey = "BestTop10ScorePlayer_%02d";
constexpr const char* kBestTimeKey = "BestLevelTime_%02d";
constexpr const char* kBestTimeNameKey = "BestLevelTimePlayer_%02d";
constexpr const char* kBestScoreKey = "BestLevelScore_%02d";
constexpr const char* kBestScoreNameKey = "BestLevelScorePlayer_%02d";
// The longest keys, such as "BestLevelScorePlayer_80", need 24 bytes with the terminator.
constexpr size_t kKeySize = 64;

using TextFn = const char* (*)(const char*);

// Texts are keyed by the table index plus one: "..._01" is the first entry.
const char* textFor(TextFn text, const char* pattern, int index)
{
    char key[kKeySize];
    std::snprintf(key, sizeof key, pattern, index + 1);
    // A missing lookup function and a null answer both end as "", which the parsers turn into 0
    // and copyName into an empty name.
    const char* value = text ? text(key) : nullptr;
    return value ? value : "";
}

void copyName(char (&field)[GlobalRecords::kTextSize], const char* value)
{
    // strncpy adds no terminator when the value has 63 characters or more; the last byte cleared
    // here supplies it.
    std::memset(field, 0, sizeof field);
    std::strncpy(field, value, sizeof field - 1);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Steps s over leading blanks and an optional sign, as atoi and atof do;
// answers whether the sign was a minus.
bool skipBlanksAndSign(const char*& s)
{
    while (isBlank(*s))
        ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;
    return negative;
}

// Decimal integer prefix as atoi reads it, but saturating instead of
// overflowing and independent of the locale.
int32_t parseScore(const char* s)
{
    bool negative = skipBlanksAndSign(s);
    int64_t v = 0;
    // One above INT32_MAX, so the magnitude of "-2147483648" fits before it is negated.
    // "99999999999" stops at this limit and comes out as 2147483647. As v never passes the limit,
    // v * 10 + 9 stays far inside int64_t.
    constexpr int64_t kLimit = int64_t(INT32_MAX) + 1;
    for (; isDigit(*s); ++s)
        v = std::min<int64_t>(v * 10 + (*s - '0'), kLimit);
    v = negative ? -v : std::min<int64_t>(v, INT32_MAX);
    return static_cast<int32_t>(v);
}

// Decimal number prefix as atof reads it (sign, digits, point, exponent),
// without its locale, hexadecimal, infinity or not-a-number forms.
float parseSeconds(const char* s)
{
    bool negative = skipBlanksAndSign(s);
    // std::from_chars accepts no leading plus, so the sign is handled apart and the number proper
    // starts here.
    const char* start = s;
    while (isDigit(*s))
        ++s;
    if (*s == '.')
        for (++s; isDigit(*s);)
            ++s;
    // Without a single digit, as in "", "abc" or ".", the result is 0; ".5" and "5." go on.
    if (s == start || (s == start + 1 && *start == '.'))
        return 0.0f;
    if (*s == 'e' || *s == 'E')
    {
        // The exponent counts only when a digit follows it: "3e2" gives 300, while "3e+" stops
        // before the e and gives 3.
        const char* e = s + 1;
        if (*e == '-' || *e == '+')
            ++e;
        if (isDigit(*e))
            for (s = e; isDigit(*s);)
                ++s;
    }
    float v = 0.0f;
    auto result = std::from_chars(start, s, v);
    if (result.ec != std::errc() || !std::isfinite(v))
        return 0.0f;
    return negative ? -v : v;
}
} // namespace

void GlobalRecords::SetDefaults(TextFn text)
{
    std::memcpy(magic, kMagic, kMagicSize);
    version = kVersion;
    revision = kRevision;
    for (int i = 0; i < kTopCount; ++i)
    {
        topScore[i] = parseScore(textFor(text, kTopScoreKey, i));
        copyName(topName[i], textFor(text, kTopNameKey, i));
    }
    for (int i = 0; i < kLevelCount; ++i)
    {
        levelBestScore[i] = parseScore(textFor(text, kBestScoreKey, i));
        copyName(levelBestScoreName[i], textFor(text, kBestScoreNameKey, i));
        levelBestTime[i] = parseSeconds(textFor(text, kBestTimeKey, i));
        copyName(levelBestTimeName[i], textFor(text, kBestTimeNameKey, i));
    }
}

void GlobalRecords::Encode(uint8_t* out) const
{
    RecordWriter w(out, kFileSize);
    w.Bytes(magic, kMagicSize);
    w.Int32(version);
    w.Int32(revision);
    w.Int32(currentSlot);
    for (int32_t v : topScore)
        w.Int32(v);
    // The names lie back to back in memory, so the ten 64-byte fields go out as one block of 640
    // bytes.
    w.Bytes(topName, sizeof topName);
    for (float v : levelBestTime)
        w.Float(v);
    w.Bytes(levelBestTimeName, sizeof levelBestTimeName);
    for (int32_t v : levelBestScore)
        w.Int32(v);
    w.Bytes(levelBestScoreName, sizeof levelBestScoreName);
}

// Must stay in step with Encode: a field added, moved or resized in one alone shifts everything
// after it.
void GlobalRecords::Decode(const uint8_t* in)
{
    RecordReader r(in, kFileSize);
    r.Bytes(magic, kMagicSize);
    version = r.Int32();
    revision = r.Int32();
    currentSlot = r.Int32();
    for (int32_t& v : topScore)
        v = r.Int32();
    r.Bytes(topName, sizeof topName);
    for (float& v : levelBestTime)
        v = r.Float();
    r.Bytes(levelBestTimeName, sizeof levelBestTimeName);
    for (int32_t& v : levelBestScore)
        v = r.Int32();
    r.Bytes(levelBestScoreName, sizeof levelBestScoreName);
}

void GlobalRecords::Sanitize(TextFn text)
{
    if (currentSlot < kNoSlot || currentSlot >= kSlotCount)
        currentSlot = kNoSlot;
    for (auto& name : topName)
        name[kTextSize - 1] = 0;
    for (auto& name : levelBestTimeName)
        name[kTextSize - 1] = 0;
    for (auto& name : levelBestScoreName)
        name[kTextSize - 1] = 0;
    // Times and scores out of the game's own range take their defaults.
    for (int i = 0; i < kLevelCount; ++i)
    {
        const float t = levelBestTime[i];
        // Written as a negated range test so that NaN, which fails both comparisons, is replaced
        // too.
        if (!(t >= PlayerProfile::kShortestSeconds && t <= PlayerProfile::kLongestSeconds))
            levelBestTime[i] = parseSeconds(textFor(text, kBestTimeKey, i));
        if (levelBestScore[i] < 0 || levelBestScore[i] > PlayerProfile::kMaxScore)
            levelBestScore[i] = parseScore(textFor(text, kBestScoreKey, i));
    }
    for (int i = 0; i < kTopCount; ++i)
        if (topScore[i] < 0 || topScore[i] > PlayerProfile::kMaxScore)
            topScore[i] = parseScore(textFor(text, kTopScoreKey, i));
}
