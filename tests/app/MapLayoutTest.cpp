// The map's level list as the generator writes it: 80 levels, each with a
// pearl, laid out so that no two hover boxes overlap even with every pearl
// shown (the next level's large one among the finished small ones), every
// pearl below the map bar and every speech bubble above a pearl on the
// screen and clear of the bar.
#include "AquaProject.h"
#include "GameDataRig.h"
#include "LevelList.h"
#include "MapGui.h"
#include "PearlObj.h"
#include "cAquarium.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Box
{
    float left, top, right, bottom;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The speech bubble's panel, as the dialog draws it at the map's scale of
// 0.7 for a point (x, y): mirrored right of the middle, nudged near it.
Box Speech(const vornSprite& panel, float x, float y)
{
    constexpr float kScale = 0.7f;
    if (x > 462 && x < 562)
        x += 20;
    const float w = panel.srcW * kScale;
    const float top = y - panel.hotY * kScale, bottom = y + (panel.srcH - panel.hotY) * kScale;
    return x > 512 ? Box{x - w, top, x, bottom} : Box{x, top, x + w, bottom};
}
} // namespace

TEST(MapLayout, EightyPearlsApartBelowTheBarWithTheirSpeechOnTheScreen)
{
    testing_support::GameDataRig rig;
    ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
    ASSERT_TRUE(rig.ok) << "needs the generated game data in build/game";
    LevelList list;
    ASSERT_EQ(list.Load(rig.window.core), 80);
    {
        cAquarium scene;
        scene.Load("map"); // its horizon places the pearls
    }
    const vornSprite* panel = rig.manager->GetSprite("guiDialog");
    const vornSprite* bar = rig.manager->GetSprite(MapGui::kBar);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(bar, nullptr);
    const float barBottom = bar->srcH - bar->hotY;

    std::vector<float> xs, ys, perspective;
    for (int i = 0; i < 80; ++i)
    {
        const LevelRecord* r = list.At(i);
        EXPECT_NE(r->kind, LEVEL_NONE) << "level " << i + 1 << " has a pearl";
        float p = 0;
        ys.push_back(AquaProject(0, r->pearlZ, &p));
        xs.push_back(r->pearlX);
        perspective.push_back(p);
    }
    auto hover = [&](int i, float scale) {
        const float half = PearlObj::kHoverHalf * scale * perspective[static_cast<size_t>(i)];
        const float x = xs[static_cast<size_t>(i)], y = ys[static_cast<size_t>(i)];
        return Box{x - half, y - half, x + half, y + half};
    };
    for (int i = 0; i < 80; ++i)
    {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const Box next = hover(i, 1.5f);
        EXPECT_GT(next.top, barBottom) << "below the map bar";
        EXPECT_LT(next.bottom, 768);
        EXPECT_GT(next.left, 0);
        EXPECT_LT(next.right, 1024);
        for (int j = 0; j < i; ++j)
        {
            EXPECT_FALSE(hover(i, 0.7f).Overlaps(hover(j, 0.7f))) << "with level " << j + 1;
            EXPECT_FALSE(next.Overlaps(hover(j, 0.7f))) << "large, with level " << j + 1;
        }
        for (float offset : {55.0f, 85.0f})
        {
            const Box s = Speech(*panel, xs[static_cast<size_t>(i)] + offset, ys[static_cast<size_t>(i)] - 170);
            EXPECT_GE(s.left, 0) << offset;
            EXPECT_LE(s.right, 1024) << offset;
            EXPECT_GE(s.top, barBottom) << offset;
            EXPECT_LE(s.bottom, 768) << offset;
        }
    }
}
