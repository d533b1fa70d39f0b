// A smooth 2D curve through integer control points: a natural cubic spline,
// open or closed, solved separately for x and y, with a table of segment
// lengths so that a point can be looked up by its distance along the curve.
// Owned by the curve particle system whose spline emitter follows it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct vornSplinePoint
{
    double x = 0, y = 0;
};

class vornSpline
{
public:
    // One segment of one axis: a + b t + c t^2 + d t^3 for t in 0..1.
    struct Cubic
    {
        float a, b, c, d;
        float At(float t) const { return a + t * (b + t * (c + t * d)); }
    };

    vornSpline();
    virtual ~vornSpline();

    // Appends a control point and rebuilds the whole curve.
    void AddPoint(int x, int y);
    // Appends count points (x, y pairs) and rebuilds once; the result is the
    // same as adding them one by one.
    void AddPoints(const int32_t* xy, size_t count);
    void Clear();
    void Rebuild();

    static void SolveOpen(const std::vector<float>& list, std::vector<Cubic>& coefficients);
    static void SolveClosed(const std::vector<float>& list, std::vector<Cubic>& coefficients);

    vornSplinePoint GetPoint(float distance) const;

    float GetTotalLength() const { return totalLength; }
    size_t GetPointCount() const { return points.size(); }
    size_t GetSegmentCount() const { return xCoefficients.size(); }
    float GetSegmentLength(size_t i) const { return lengths[i]; }

    // Set directly by the owner, who then calls Rebuild.
    uint32_t samplesPerSegment;
    bool closed;

private:
    struct IntPoint
    {
        int32_t x, y;
    };

    std::vector<Cubic> yCoefficients;
    std::vector<Cubic> xCoefficients;
    std::vector<float> xList, yList;
    std::vector<IntPoint> points;
    std::vector<vornSplinePoint> samples;
    std::vector<float> lengths;
    float totalLength = 0;
};
