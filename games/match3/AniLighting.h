// The storm's lightning: bolts from the storm piece to the struck cells,
// one more each step until all are shown, then withdrawn from the first
// one on, with sparks at both ends. Owned by cjAnimMgr.
#pragma once
#include "cjAnim.h"
#include "vornVector.h"

#include <memory>
#include <vector>

class vornAnimation;

class AniLighting : public cjAnim
{
public:
    // The bolts run from (x, y) to each point in turn.
    AniLighting(std::vector<vornVector> points, float x, float y);
    ~AniLighting() override;
    void Draw() override;
    bool Update(float dt) override;

    int GetFirstShown() const { return first; }
    int GetLastShown() const { return last; }

private:
    std::vector<vornVector> points;
    std::unique_ptr<vornAnimation> bolt, spark;
    float x, y;
    int first = 0, last = 0;
    float timer = 0.0f;
};
