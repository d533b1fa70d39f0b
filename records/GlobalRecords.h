// The records shared by every player: which profile slot is current, the
// top ten, and the best time and best score of every level with their
// holders; and its exact file form (11580 bytes, little-endian, field by
// field). The program-wide instance is g_globalRecords; SaveFiles loads it.
#pragma once
#include <cstddef>
#include <cstdint>

struct GlobalRecords
{
    static constexpr size_t kFileSize = 11580;
    static constexpr const char* kMagic = "ZZoRSave";
    static constexpr size_t kMagicSize = 8;
    static constexpr int32_t kVersion = 123;
    static constexpr int32_t kRevision = 463;
    static constexpr int kTextSize = 64;
    static constexpr int kTopCount = 10;
    static constexpr int kLevelCount = 80;
    static constexpr int kSlotCount = 10;
    static constexpr int32_t kNoSlot = -1;

    char magic[kMagicSize] = {};
    int32_t version = 0;
    int32_t revision = 0;
    // No slot until one is loaded or chosen: saving before that writes nothing.
    int32_t currentSlot = kNoSlot;
    int32_t topScore[kTopCount] = {};
    char topName[kTopCount][kTextSize] = {};
    float levelBestTime[kLevelCount] = {};
    char levelBestTimeName[kLevelCount][kTextSize] = {};
    int32_t levelBestScore[kLevelCount] = {};
    char levelBestScoreName[kLevelCount][kTextSize] = {};

    // The header, and the tables from the resource texts (looked up through
    // `text`, which answers "" for a missing key); currentSlot is kept.
    void SetDefaults(const char* (*text)(const char* key));

    void Encode(uint8_t* out) const; // kFileSize bytes
    void Decode(const uint8_t* in);  // kFileSize bytes

    // Brings the values read from a file into the range the game relies on:
    // names terminated, the slot -1..9 (else none), times and scores within
    // what the game can write (else their defaults from `text`).
    void Sanitize(const char* (*text)(const char* key));
};

extern GlobalRecords g_globalRecords;
