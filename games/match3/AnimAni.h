// An effect that plays a copy of an animation once where it stands (the
// shine on the board) and ends when the animation stops. Owned by cjAnimMgr.
#pragma once
#include "cjAnim.h"

#include <memory>

class vornAnimation;

class AnimAni : public cjAnim
{
public:
    AnimAni(const vornAnimation* animation, float x, float y, float scale);
    ~AnimAni() override;
    void Draw() override;
    bool Update(float dt) override;

private:
    std::unique_ptr<vornAnimation> animation;
    float x, y, scale;
};
