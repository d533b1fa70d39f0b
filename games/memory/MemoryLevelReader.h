// The memory game's level reader: once the file is found, the scene's
// oysters of the previous level are sent away; besides the entries every
// game reads, each OYSTER entry with a known picture becomes an oyster in
// the scene. A picture
// outside 1..8, or one whose animation the data lacks, adds nothing. Lives
// for one read.
#pragma once
#include "LevelReader.h"

class cAquarium;

class MemoryLevelReader : public LevelReader
{
  public:
    // Oysters go into scene (none without one).
    MemoryLevelReader(PlayerProfile& profile, cAquarium* scene);

    void OnFileFound() override;
    void OnOyster(const LevelOyster& oyster) override;

  private:
    cAquarium* scene;
};
