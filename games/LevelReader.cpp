/*
 * Writes the common level entries into the player profile as the parse reports them, after
 * bringing the time into range and cutting names to their fields.
 */
#include "LevelReader.h"

#include "PlayerProfile.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr uint32_t MS_PER_SECOND = 1000;

// Copies a name into a profile text field, cut to the field.
void copyName(char (&field)[PlayerProfile::kTextSize], const char* name)
{
    const size_t length = std::strlen(name);
    const size_t kept = length < sizeof field ? length : sizeof field - 1;
    std::memcpy(field, name, kept);
    // Filling the rest with zeros ends the text and removes what a longer previous name left
    // behind.
    std::memset(field + kept, 0, sizeof field - kept);
}
} // namespace

LevelReader::LevelReader(PlayerProfile& p) : profile(p) {}

int LevelReader::ClampTime(int seconds)
{
    if (seconds < 0)
        return 0;
    return seconds > MAX_TIME_SECONDS ? MAX_TIME_SECONDS : seconds;
}

void LevelReader::OnTime(int seconds)
{
    // Clamping before the multiplication keeps the product in range: at most 2147483 * 1000 =
    // 2147483000, just under the int32 limit.
    profile.timeLimit = static_cast<uint32_t>(ClampTime(seconds)) * MS_PER_SECOND;
}

void LevelReader::OnMusic(const char* name)
{
    copyName(profile.levelMusic, name);
}

void LevelReader::OnAquarium(const char* name)
{
    copyName(profile.levelScene, name);
}
