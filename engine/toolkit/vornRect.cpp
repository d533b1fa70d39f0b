/*
 * Grows a rectangle point by point and tests it against points and other rectangles; the two tests
 * read only the edges, not the clean flag.
 */
#include "vornRect.h"

#include <cmath>

void vornRect::Extend(float x, float y)
{
    if (clean)
    {
        x1 = x2 = x;
        y1 = y2 = y;
        clean = false;
        return;
    }
    if (x < x1)
        x1 = x;
    if (x > x2)
        x2 = x;
    if (y < y1)
        y1 = y;
    if (y > y2)
        y2 = y;
}

bool vornRect::Contains(float x, float y) const
{
    return x1 <= x && x < x2 && y1 <= y && y < y2;
}

// Spans 0 to 10 and 10 to 20 give 20 < 20, so no overlap.
bool vornRect::Overlaps(const vornRect& o) const
{
    // Twice the distance of the centres against the sum of the sizes.
    return std::fabs(x1 + x2 - o.x1 - o.x2) < (x2 - x1) + (o.x2 - o.x1) &&
           std::fabs(y1 + y2 - o.y1 - o.y2) < (y2 - y1) + (o.y2 - o.y1);
}
