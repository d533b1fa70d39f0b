// An animated board piece: its own copy of a resource animation and three
// short visual effects that run inside its drawing (wobble, pop-in glow,
// fade-in growth). The base of the sixteen drawn kinds; owned by
// cGameObjMgr like every piece.
#pragma once
#include "cGameObj.h"

#include <memory>

class vornAnimation;

class cGO_ObjAni : public cGameObj
{
public:
    enum EffectKind
    {
        EFFECT_WOBBLE = 0,
        EFFECT_POP = 1,
        EFFECT_FADE_IN = 2,
    };

    // Copies the named resource animation (none when the data lacks it);
    // play starts it, randomStart then puts it on a random frame.
    cGO_ObjAni(int type, const char* animationName, bool play, bool randomStart);
    ~cGO_ObjAni() override;

    void Update(float dt) override;
    void Draw(float offsetX, float offsetY) override;
    void Effect(int kind) override;
    // The piece's own animation (null when the data had none).
    virtual vornAnimation* GetAnimation() { return animation.get(); }

protected:
    std::unique_ptr<vornAnimation> animation;
    float wobbleTime = 0.0f;
    float wobbleAngle = 0.0f;
    float wobblePhase = 0.0f;
    float popScale;
    float fadeScale;
    float lastFrameTime = 0.0f;
};
