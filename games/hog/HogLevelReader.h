// The hidden-object game's level reader: once the file is found, the
// scene's items of the previous level are discarded and the list emptied;
// besides the entries every game reads, each STATIC entry becomes an item in
// the scene and a line of the game's list. A STATIC whose sprite the data
// lacks is skipped whole: an item needs a picture to be found. Lives for one
// read.
#pragma once
#include "HOGItem.h"
#include "LevelReader.h"

#include <memory>
#include <vector>

class cAquarium;

class HogLevelReader : public LevelReader
{
  public:
    // Items go into scene (none without one); lines are appended to list.
    HogLevelReader(PlayerProfile& profile, cAquarium* scene, std::vector<std::unique_ptr<HOGItem>>& list);

    void OnFileFound() override;
    void OnStatic(const LevelStatic& item) override;

  private:
    cAquarium* scene;
    std::vector<std::unique_ptr<HOGItem>>& list;
};
