/*
 * Shows lightning from one origin to a moving range of the struck points. The constructor takes
 * over the list, starts private copies of the two animations and plays the sound. Update moves the
 * range's ends, first and last, and answers true when first reaches the final index; Draw shows
 * the points from first up to, but not including, last.
 */
#include "AniLighting.h"

#include "PlayerProfile.h"
#include "vornAnimMode.h"
#include "vornAnimation.h"
#include "vornResMgr.h"

#include <cmath>

namespace
{
constexpr float STEPS_PER_SECOND = 30.0f;
constexpr uint32 BOLT_COLOUR = 0x6FFFFFFF;
constexpr uint32 SPARK_COLOUR = 0x7FFFFFFF;
// The bolt's frames are this tall; it is stretched to the distance.
constexpr float BOLT_LENGTH = 256.0f;
constexpr float ORIGIN_SPARK_SCALE = 1.2f;
constexpr float QUARTER_TURN = 1.57079632679f;

std::unique_ptr<vornAnimation> copyOf(const char* name)
{
    vornAnimation* shared = g_resManager ? g_resManager->GetAnimation(name) : nullptr;
    return shared ? std::make_unique<vornAnimation>(*shared) : nullptr;
}
} // namespace

AniLighting::AniLighting(std::vector<vornVector> struck, float px, float py)
    : points(std::move(struck)), bolt(copyOf("lightning")), spark(copyOf("aniLihting")), x(px), y(py)
{
    if (bolt)
    {
        bolt->Play();
        bolt->SetColor(BOLT_COLOUR);
    }
    if (spark)
    {
        // Looping keeps the spark alive however many points the range has to pass.
        spark->SetMode(LOOP);
        spark->Play();
        spark->SetColor(SPARK_COLOUR);
    }
    m_vorn->PlayStreamOnce("molnia.ogg", g_playerProfile.soundVolume);
}

AniLighting::~AniLighting() = default;

void AniLighting::Draw()
{
    for (int i = first; i < last; ++i)
    {
        const vornVector& p = points[static_cast<size_t>(i)];
        // The quarter turn lines an upright picture up with the direction from the origin. A point
        // 512 pixels away stretches the bolt to twice its height.
        const float rotation = std::atan2(p.y - y, p.x - x) + QUARTER_TURN;
        if (bolt)
            bolt->RenderTransformed(p.x, p.y, rotation, 1.0f, p.DistanceTo(x, y) / BOLT_LENGTH);
        if (spark)
        {
            spark->RenderTransformed(p.x, p.y, 0.0f, 1.0f, 1.0f);
            // Drawn once for each shown bolt, so the sparks at the origin pile up, each turned its
            // own way.
            spark->RenderTransformed(x, y, rotation, ORIGIN_SPARK_SCALE, ORIGIN_SPARK_SCALE);
        }
    }
}

bool AniLighting::Update(float dt)
{
    const int count = static_cast<int>(points.size());
    // With no point, or one, there is no bolt to show: done at once.
    if (first >= count - 1)
        return true;
    timer += STEPS_PER_SECOND * dt;
    if (timer > 1.0f)
    {
        // The excess is dropped, so an update makes one step at most and low frame rates lengthen
        // the effect. With 4 points (first, last) runs 0,1 0,2 0,3 1,3 2,3 3,3 and ends.
        timer = 0.0f;
        if (last < count - 1)
            ++last;
        else
            ++first;
    }
    if (bolt)
        bolt->Update(dt);
    if (spark)
        spark->Update(dt);
    return first >= count - 1;
}
