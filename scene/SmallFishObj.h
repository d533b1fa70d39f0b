// A fish of a school: a small fish that beats its tail three times as fast,
// keeps a little apart from the fish near it and drifts towards those
// farther off, so a school holds together; it pays the heroine no heed.
// The scene owns it.
#pragma once
#include "AquaFish.h"

class SmallFishObj : public AquaFish
{
  public:
    // modelFile is the ".vbm" file to load.
    explicit SmallFishObj(const char* modelFile);

    float GetSizeFactor() const { return sizeFactor; }

  protected:
    void MeetFish(const Vec3& other) override;
};
