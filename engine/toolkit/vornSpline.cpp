// Natural cubic spline through integer control points, looked up by distance.
#include "vornSpline.h"

#include <cmath>

namespace
{
constexpr uint32_t kDefaultSamplesPerSegment = 24;
// Fewer control points than this give no segments.
constexpr size_t kMinPoints = 3;

// The cubic from p0 to p1 with end slopes d0 and d1.
vornSpline::Cubic Hermite(double p0, double p1, double d0, double d1)
{
    return {static_cast<float>(p0), static_cast<float>(d0), static_cast<float>(3 * (p1 - p0) - 2 * d0 - d1),
            static_cast<float>(2 * (p0 - p1) + d0 + d1)};
}
} // namespace

vornSpline::vornSpline() : samplesPerSegment(kDefaultSamplesPerSegment), closed(false) {}

vornSpline::~vornSpline() = default;

void vornSpline::AddPoint(int x, int y)
{
    points.push_back({x, y});
    xList.push_back(static_cast<float>(x));
    yList.push_back(static_cast<float>(y));
    Rebuild();
}

void vornSpline::AddPoints(const int32_t* xy, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        points.push_back({xy[2 * i], xy[2 * i + 1]});
        xList.push_back(static_cast<float>(xy[2 * i]));
        yList.push_back(static_cast<float>(xy[2 * i + 1]));
    }
    Rebuild();
}

void vornSpline::Clear()
{
    points.clear();
    xList.clear();
    yList.clear();
    totalLength = 0;
    Rebuild();
}

// Slopes of the natural spline: 2 D0 + D1 = 3 (x1 - x0),
// Di-1 + 4 Di + Di+1 = 3 (xi+1 - xi-1), Dn-1 + 2 Dn = 3 (xn - xn-1),
// by forward elimination and back substitution.
void vornSpline::SolveOpen(const std::vector<float>& list, std::vector<Cubic>& coefficients)
{
    coefficients.clear();
    if (list.size() < kMinPoints)
        return;
    const size_t n = list.size() - 1;
    std::vector<double> gamma(n + 1), delta(n + 1), slope(n + 1);
    gamma[0] = 0.5;
    for (size_t i = 1; i < n; ++i)
        gamma[i] = 1.0 / (4.0 - gamma[i - 1]);
    gamma[n] = 1.0 / (2.0 - gamma[n - 1]);
    delta[0] = 3.0 * (list[1] - list[0]) * gamma[0];
    for (size_t i = 1; i < n; ++i)
        delta[i] = (3.0 * (list[i + 1] - list[i - 1]) - delta[i - 1]) * gamma[i];
    delta[n] = (3.0 * (list[n] - list[n - 1]) - delta[n - 1]) * gamma[n];
    slope[n] = delta[n];
    for (size_t i = n; i-- > 0;)
        slope[i] = delta[i] - gamma[i] * slope[i + 1];
    coefficients.reserve(n);
    for (size_t i = 0; i < n; ++i)
        coefficients.push_back(Hermite(list[i], list[i + 1], slope[i], slope[i + 1]));
}

// The closed curve: Di-1 + 4 Di + Di+1 = 3 (xi+1 - xi-1) for every i, with
// indices taken round the ring. The corner terms are split off so that the
// rest is the tridiagonal system of the open case (Sherman-Morrison).
void vornSpline::SolveClosed(const std::vector<float>& list, std::vector<Cubic>& coefficients)
{
    coefficients.clear();
    if (list.size() < kMinPoints)
        return;
    const size_t m = list.size();
    auto rhs = [&](size_t i) { return 3.0 * (list[(i + 1) % m] - list[(i + m - 1) % m]); };

    // Solves the tridiagonal system with diagonal `diag`, off-diagonals 1.
    auto solveTridiagonal = [m](const std::vector<double>& diag, std::vector<double> r) {
        std::vector<double> c(m), x(m);
        c[0] = 1.0 / diag[0];
        r[0] /= diag[0];
        for (size_t i = 1; i < m; ++i)
        {
            double denom = diag[i] - c[i - 1];
            c[i] = 1.0 / denom;
            r[i] = (r[i] - r[i - 1]) / denom;
        }
        x[m - 1] = r[m - 1];
        for (size_t i = m - 1; i-- > 0;)
            x[i] = r[i] - c[i] * x[i + 1];
        return x;
    };

    const double corner = 1.0;
    const double gamma = -4.0;
    std::vector<double> diag(m, 4.0);
    diag[0] = 4.0 - gamma;
    diag[m - 1] = 4.0 - corner * corner / gamma;
    std::vector<double> r(m), u(m, 0.0);
    for (size_t i = 0; i < m; ++i)
        r[i] = rhs(i);
    u[0] = gamma;
    u[m - 1] = corner;
    std::vector<double> x = solveTridiagonal(diag, r);
    std::vector<double> z = solveTridiagonal(diag, u);
    double factor = (x[0] + corner * x[m - 1] / gamma) / (1.0 + z[0] + corner * z[m - 1] / gamma);
    for (size_t i = 0; i < m; ++i)
        x[i] -= factor * z[i];

    coefficients.reserve(m);
    for (size_t i = 0; i < m; ++i)
    {
        size_t next = (i + 1) % m;
        coefficients.push_back(Hermite(list[i], list[next], x[i], x[next]));
    }
}

void vornSpline::Rebuild()
{
    if (closed)
    {
        SolveClosed(xList, xCoefficients);
        SolveClosed(yList, yCoefficients);
    }
    else
    {
        SolveOpen(xList, xCoefficients);
        SolveOpen(yList, yCoefficients);
    }
    samples.clear();
    lengths.clear();
    if (xCoefficients.empty())
        return;

    auto pointAt = [this](size_t segment, float t) {
        return vornSplinePoint{xCoefficients[segment].At(t), yCoefficients[segment].At(t)};
    };
    samples.reserve(1 + xCoefficients.size() * static_cast<size_t>(samplesPerSegment));
    samples.push_back(pointAt(0, 0.0f));
    float total = 0;
    for (size_t i = 0; i < xCoefficients.size(); ++i)
    {
        lengths.push_back(0.0f);
        for (uint32_t k = 1; k <= samplesPerSegment; ++k)
        {
            float t = static_cast<float>(k) / static_cast<float>(samplesPerSegment);
            vornSplinePoint p = pointAt(i, t);
            const vornSplinePoint& before = samples.back();
            lengths[i] += static_cast<float>(std::hypot(p.x - before.x, p.y - before.y));
            samples.push_back(p);
        }
        total += lengths[i];
    }
    totalLength = total;
}

vornSplinePoint vornSpline::GetPoint(float distance) const
{
    if (points.empty())
        return {};
    const IntPoint& first = points.front();
    const IntPoint& last = points.back();
    vornSplinePoint lastPoint{static_cast<double>(last.x), static_cast<double>(last.y)};
    // A negative distance is before the start even on a curve without
    // segments, which otherwise rests on its last point.
    if (distance < 0)
        return {static_cast<double>(first.x), static_cast<double>(first.y)};
    if (samples.empty())
        return lastPoint;
    if (distance > totalLength)
        return lastPoint;
    for (size_t i = 0; i < lengths.size(); ++i)
    {
        if (distance - lengths[i] < 0)
        {
            float t = distance / lengths[i];
            return {xCoefficients[i].At(t), yCoefficients[i].At(t)};
        }
        distance -= lengths[i];
    }
    return lastPoint;
}
