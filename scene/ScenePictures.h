// Small helpers the scene objects share for their pictures: private copies
// of the resource manager's shared sprites and animations, and the white
// colour of a float alpha. Nothing here owns anything beyond what it returns.
#pragma once
#include "vornTypes.h"

#include <algorithm>
#include <memory>

// A copy of a shared sprite or animation that the caller owns; null when the
// data has none.
template <class Picture> std::unique_ptr<Picture> SceneCopy(const Picture* shared)
{
    return shared ? std::make_unique<Picture>(*shared) : nullptr;
}

// White with the alpha trunc(255 * alpha), alpha taken within 0..1.
inline uint32 SceneAlphaColor(float alpha)
{
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return static_cast<uint32>(255.0f * a) << 24 | 0xFFFFFFu;
}
