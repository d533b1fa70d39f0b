// The lone fish of a scene: a big fish that wanders on its own, turns away
// from other fish, and flees towards the nearer side edge when it swims into
// the heroine's box or when W is pressed. The scene owns it.
#pragma once
#include "AquaFish.h"

class FishObj : public AquaFish
{
  public:
    // modelFile is the ".vbm" file to load.
    explicit FishObj(const char* modelFile);

    // Sends the fish off towards the nearer side edge, faster.
    void Flee();

  protected:
    void MeetFish(const Vec3& other) override;
    void MeetHeroine(const Vec3& at, const Vec3& bounds) override;
    void AfterMeeting() override;
};
