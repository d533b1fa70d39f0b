#include "AppIcon.h"

#include "Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr int kSize = 64;
uint32_t g_pixels[kSize * kSize];

uint32_t argb(float a, float r, float g, float b)
{
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

void drawIcon()
{
    const float cx = 32, cy = 34;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            float px = x + 0.5f, py = y + 0.5f;
            float dx = px - cx, dy = py - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            // Deep-water disc with light from above.
            float water = std::clamp(30.5f - d, 0.0f, 1.0f);
            float depth = py / kSize;
            float r = 0.05f + 0.10f * (1 - depth), g = 0.30f + 0.35f * (1 - depth), b = 0.55f + 0.35f * (1 - depth);
            // The pearl: a soft-lit sphere.
            float pd = std::sqrt((px - 32) * (px - 32) + (py - 30) * (py - 30));
            float pearl = std::clamp(12.5f - pd, 0.0f, 1.0f);
            if (pearl > 0)
            {
                float hl = std::clamp(1.0f - std::sqrt((px - 28) * (px - 28) + (py - 25) * (py - 25)) / 9.0f, 0.0f, 1.0f);
                float pr = 0.85f + 0.15f * hl, pg = 0.86f + 0.14f * hl, pb = 0.92f + 0.08f * hl;
                r = r * (1 - pearl) + pr * pearl;
                g = g * (1 - pearl) + pg * pearl;
                b = b * (1 - pearl) + pb * pearl;
            }
            // The shell's lower half under the pearl.
            if (py > 36 && d < 26)
            {
                float ridge = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 9.0f);
                float s = std::clamp((py - 36) / 2.0f, 0.0f, 1.0f) * std::clamp(26 - d, 0.0f, 1.0f);
                float sr = 0.95f - 0.15f * ridge, sg = 0.62f - 0.12f * ridge, sb = 0.55f - 0.10f * ridge;
                r = r * (1 - s) + sr * s;
                g = g * (1 - s) + sg * s;
                b = b * (1 - s) + sb * s;
            }
            g_pixels[y * kSize + x] = argb(water, r, g, b);
        }
}
} // namespace

void RegisterAppIcon(int iconId)
{
    drawIcon();
    platform::RegisterIcon({iconId, kSize, kSize, g_pixels});
}
