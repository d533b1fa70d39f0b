// How the emitter of a curve particle system moves by itself around the
// point its owner puts it at. This base class is the emitter that stays
// where it is put; its subclasses circle, bounce in a box, trace an image
// path or follow a spline. Owned by vornCurveParticleSystem, which builds
// the one its file names.
#pragma once

// The current values of the system curves that drive a motion.
struct vornMotionParams
{
    float rangeX = 0; // circle radius along x; half-size of the bounce box
    float rangeY = 0; // circle radius along y
    float angle = 0;  // direction of the bounce, radians
    float speed = 0;  // radians per second on the circle, pixels per second otherwise
};

class vornEmitterMotion
{
public:
    virtual ~vornEmitterMotion() = default;

    // Back to the start of the motion.
    virtual void Reset() {}
    // One update of dt seconds: moves the emitter position (ex, ey).
    virtual void Step(const vornMotionParams&, float /*dt*/, float& /*ex*/, float& /*ey*/) {}
    // The offset from the owner's point at which the motion has the emitter
    // now (what MoveTo adds to the point it is given).
    virtual void Offset(const vornMotionParams&, float& ox, float& oy)
    {
        ox = 0;
        oy = 0;
    }
};
