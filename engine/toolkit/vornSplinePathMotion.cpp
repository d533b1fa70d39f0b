// An emitter that follows a spline read from a spline path file.
#include "vornSplinePathMotion.h"

#include "ParticleFileLayout.h"
#include "vornFileReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// Samples a spline from a file may ask for in all (segments times samples
// per segment): enough for any drawn path, and a bound on the memory and
// time a damaged file can cost.
constexpr uint64_t kMaxSamples = 1u << 20;

constexpr double kIntMin = std::numeric_limits<int32_t>::min();
constexpr double kIntMax = std::numeric_limits<int32_t>::max();

// A float offset cut towards zero to whole pixels; what no integer holds is
// kept at the nearest end of the range (NaN: 0).
int64_t TruncateOffset(float value)
{
    if (std::isnan(value))
        return 0;
    double cut = std::trunc(static_cast<double>(value));
    return static_cast<int64_t>(std::fmin(std::fmax(cut, kIntMin), kIntMax));
}

int32_t ClampToInt(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
} // namespace

void vornSplinePathMotion::LoadSplinePath(const char* name)
{
    if (!name || !name[0])
    {
        spline.Clear();
        return;
    }
    vornFileReader reader(name);
    if (!reader.IsOpen())
        return;
    uint32_t samples = 0;
    uint8_t closed = 0;
    float offsetX = 0, offsetY = 0;
    spline.Clear();
    reader.ReadValue(samples);
    reader.ReadValue(closed);
    reader.ReadValue(offsetX);
    reader.ReadValue(offsetY);
    if (reader.PassedEnd())
        return; // a header cut short: the spline stays empty
    std::vector<int32_t> xy;
    const int64_t ox = TruncateOffset(offsetX), oy = TruncateOffset(offsetY);
    int32_t point[2];
    while (reader.Read(point, sizeof point) == sizeof point)
    {
        xy.push_back(ClampToInt(static_cast<int64_t>(point[0]) - ox));
        xy.push_back(ClampToInt(static_cast<int64_t>(point[1]) - oy));
    }
    const size_t count = xy.size() / 2;
    const uint64_t segments = count < 3 ? 0 : (closed ? count : count - 1);
    if (segments * samples > kMaxSamples)
        return;
    spline.samplesPerSegment = samples;
    spline.closed = closed != 0;
    spline.AddPoints(xy.data(), count);
}

void vornSplinePathMotion::Offset(const vornMotionParams&, float& ox, float& oy)
{
    point = spline.GetPoint(phase);
    ox = static_cast<float>(point.x);
    oy = static_cast<float>(point.y);
}

void vornSplinePathMotion::Step(const vornMotionParams& params, float dt, float& ex, float& ey)
{
    point = spline.GetPoint(phase);
    ex = static_cast<float>(ex - point.x);
    ey = static_cast<float>(ey - point.y);
    phase += params.speed * dt;
    if (phase > spline.GetTotalLength())
        phase = 0;
    point = spline.GetPoint(phase);
    ex = static_cast<float>(ex + point.x);
    ey = static_cast<float>(ey + point.y);
}
