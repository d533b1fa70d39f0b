// The engine's richer particle system: every parameter is a curve read from a
// ".psfv" file that the system follows over its own run or over each
// particle's life. Particles start in a ring, a rectangle or on the opaque
// pixels of a mask image and are drawn with the system's own copy of an
// animation; the emitter may move by itself. Whoever builds a system (GUI
// windows, prizes, banners, messages, transitions) deletes it.
#pragma once
#include "vornBasic.h"
#include "vornColor.h"
#include "vornEmitterMotion.h"
#include "vornParticleColorCurve.h"
#include "vornParticleCurve.h"

#include <memory>
#include <vector>

class vornAnimation;
class vornEmitterMotion;

enum vornEmissionArea
{
    AREA_RING = 0,
    AREA_RECT = 1,
    AREA_MASK = 2,
};

enum vornEmitterMotionKind
{
    EMITTER_STATIC = 0,
    EMITTER_CIRCLE = 1,
    EMITTER_BOUNCE = 2,
    EMITTER_IMAGEPATH = 3,
    EMITTER_SPLINEPATH = 4,
};

struct vornCurveParticle
{
    float x, y;
    float directionX, directionY; // unit direction at birth
    float velocityX, velocityY;   // gained from accelerations
    float speed;
    float speedOverLife;
    float turn;
    float directionAngle;
    uint8 speedSegment, turnSegment;
    float frameRate;
    int frame;
    uint8 frameRateSegment;
    float radial, radialOverLife;
    float tangential, tangentialOverLife;
    float gravity, gravityOverLife;
    uint8 radialSegment, tangentialSegment, gravitySegment;
    float spin, startSpin;
    float size, startSize;
    uint8 spinSegment, sizeSegment;
    vornColor color;
    float alpha;  // 0 to 255
    float rgb[3]; // red, green, blue, 0 to 255
    uint8 colorSegment, alphaSegment;
    float age, life;
};

class vornCurveParticleSystem : public vornBasic
{
public:
    static constexpr int kPoolLimit = 10000;

    // A stopped system from the file, drawn with a copy of the animation
    // (null: the system draws nothing).
    vornCurveParticleSystem(const char* file, vornAnimation* animation);
    ~vornCurveParticleSystem() override;
    vornCurveParticleSystem(const vornCurveParticleSystem&) = delete;
    vornCurveParticleSystem& operator=(const vornCurveParticleSystem&) = delete;

    void Update(float dt);
    void Render();
    // Moves the emitter; with drag every live particle moves along.
    void MoveTo(float x, float y, bool drag);
    // Starts a run: the curves start over and every live particle goes.
    void Fire();
    // Ends emission; with clear every live particle goes as well.
    void Stop(bool clear);
    void FireAt(float x, float y);

    int GetLiveCount() const { return liveCount; }
    const vornCurveParticle& GetParticle(int i) const { return pool[i]; }
    // Entries the pool was made with: what the file's particle limit allows.
    int GetPoolSize() const { return static_cast<int>(pool.size()); }
    float GetAge() const { return age; }
    float GetEmitterX() const { return emitterX; }
    float GetEmitterY() const { return emitterY; }
    const vornAnimation* GetAnimation() const { return animation.get(); }
    const vornEmitterMotion* GetMotion() const { return motionState.get(); }
    bool HasMaskImage() const { return maskPixels != nullptr; }

    // Header fields and curves as the file sets them. Owners may overwrite
    // the first point of areaWidth and areaHeight; the next Fire takes it up.
    int16_t frame;
    uint8 blend;
    vornParticleCurve lifeMin, lifeMax;
    uint8 immortal;
    vornParticleCurve speedOverLife;
    vornParticleCurve gravityMin, gravityMax, gravityOverLife;
    vornParticleCurve radialMin, radialMax, radialOverLife;
    vornParticleCurve tangentialMin, tangentialMax, tangentialOverLife;
    vornParticleCurve size, sizeVariation, sizeScale;
    vornParticleCurve spin, spinVariation;
    vornParticleColorCurve color;
    vornParticleCurve alpha;
    vornParticleCurve frameRate;
    vornParticleCurve emissionRate;
    float duration;
    uint8 loop;
    int16_t maxParticles;
    uint8 directionCount;
    vornParticleCurve turn, spread;
    vornParticleCurve speedMin, speedMax;
    uint8 area;
    vornParticleCurve areaWidth, areaHeight, ringAngle;
    uint8 motion;
    vornParticleCurve motionRangeX, motionRangeY, motionAngle, motionSpeed;
    char maskName[particlefile::psfv::kMaxNameLength + 1];
    char pathName[particlefile::psfv::kMaxNameLength + 1];

private:
    void SetDefaults();
    bool ReadFile(const char* file);
    vornParticleCurve* CurveInFileOrder(int index);

    void ResetCurves();
    void ResetParticles();
    void StepSystemCurves(float dt);
    void MoveParticle(vornCurveParticle& p, float dt) const;
    void UpdateParticle(vornCurveParticle& p, float dt) const;
    void Emit(float dt);
    void SetUpParticle(vornCurveParticle& p);
    void AddAreaOffset(vornCurveParticle& p);
    bool DrawMaskPixel(int& px, int& py);

    void CreateMotion();
    vornMotionParams MotionParams() const;

    void LoadMaskImage();
    void FreeMaskImage();

    std::unique_ptr<vornAnimation> animation;
    float emissionRemainder = 0;
    float age = 0;
    float previousX = 0, previousY = 0;
    float emitterX = 0, emitterY = 0;
    int liveCount = 0;
    std::vector<vornCurveParticle> pool;
    std::unique_ptr<vornEmitterMotion> motionState;

    vornTexture maskTexture = nullptr;
    uint32* maskPixels = nullptr;
    int maskSurfaceWidth = 0, maskSurfaceHeight = 0;
    int maskWidth = 0, maskHeight = 0; // the image's own size
};
