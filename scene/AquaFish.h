// What the lone fish and the school fish share: a skinned 3D model that
// swims in a box of the scene with a slowly wandering heading, wraps round
// the side edges, dodges obstacles, and is drawn with the depth test at the
// perspective scale of its depth over a floor shadow that fades with height
// and depth. The scene owns the fish; each fish owns its own model.
#pragma once
#include "AquaObj.h"

#include <memory>

class vbmModel;
class vornSprite;

// True when the two spheres touch or overlap.
bool SpheresOverlap(float x1, float y1, float z1, float r1, float x2, float y2, float z2, float r2);

class AquaFish : public AquaObj
{
  public:
    // The floor shadow's sprite.
    static constexpr const char* SHADOW_SPRITE = "fish_shadow";

    ~AquaFish() override;

    void Update(float dt, PtrArray* objects) override;
    void Render() override;
    void RenderShadow() override;
    // (x, height, depth): a fish keeps its height, not a screen y.
    Vec3 GetPos() override { return {x, height, depth}; }

    // The model, empty (drawing nothing) when its file did not load.
    vbmModel& GetModel() { return *model; }
    // The drawing scale of the last Render; 0 before the first.
    float GetDrawScale() const { return p; }

    // The swimming state, open to the scene's tests.
    float time = 0.0f; // animation time in frames
    float x = 0.0f, height = 0.0f, depth = 0.0f;
    Vec3 heading;  // where the fish wants to go, unit length
    Vec3 velocity; // where it goes, eased towards the heading
    float turnTimer = 0.0f;
    float speed = 0.0f;
    float blend = 0.0f; // how far the velocity has come round to the heading
    float wag = 0.0f;

    // What tells the lone fish and the school fish apart.
    struct Traits
    {
        float animationRate;    // times the model's own pace
        bool sized;             // drawn at a size factor of its own, drawn from
        float sizeMin, sizeMax; // this range
        float startXMin, startXMax;
        float speedMin, speedMax; // at the start and after each wrap
        int shadowAlpha;          // at the floor, near the front
        float shadowScale;        // times the perspective scale
    };

  protected:
    AquaFish(const char* modelFile, const Traits& traits);

    // Another fish at `other` (its GetPos), met in this frame's pass.
    virtual void MeetFish(const Vec3& other) = 0;
    // The heroine at `at` with the box `bounds`.
    virtual void MeetHeroine(const Vec3& at, const Vec3& bounds)
    {
        (void)at;
        (void)bounds;
    }
    // After the scene's objects have been met.
    virtual void AfterMeeting() {}

    // Turns away from `other` by `step` on x and depth when the two fish
    // are within `radius` of each other (both spheres that size); true
    // when they were.
    bool KeepApart(const Vec3& other, float radius, float step);

    float p = 0.0f; // drawing scale of the last Render
    float sizeFactor = 1.0f;

  private:
    void Animate(float dt);
    void Turn();
    void Wrap();
    void KeepInRange();
    void Meet(PtrArray* objects, float dt);
    void Dodge(AquaObj* obstacle, float dt);

    const Traits traits;
    std::unique_ptr<vbmModel> model;
    vornSprite* shadow = nullptr;
};
