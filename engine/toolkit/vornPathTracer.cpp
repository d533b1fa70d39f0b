// Follows a path drawn one pixel wide in an image.
#include "vornPathTracer.h"

namespace
{
// The neighbours in the order they are tried: diagonals first.
constexpr int kNeighbours[8][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
} // namespace

void vornPathTracer::SetImage(const uint32_t* image, int w, int h)
{
    pixels = image;
    width = image ? w : 0;
    height = image ? h : 0;
}

// The position is zeroed here as well because SetImage leaves it alone, so swapping images alone
// keeps the old position and step.
void vornPathTracer::Clear()
{
    SetImage(nullptr, 0, 0);
    currentX = currentY = lastX = lastY = startX = startY = 0;
    hop = false;
}

uint32_t vornPathTracer::Pixel(int x, int y) const
{
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return pixels[static_cast<long>(y) * width + x];
}

void vornPathTracer::FindPathStart()
{
    if (!pixels)
        return;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (Pixel(x, y) == kStart)
            {
                currentX = startX = x;
                currentY = startY = y;
                return;
            }
}

void vornPathTracer::Take(int dx, int dy)
{
    lastX = dx;
    lastY = dy;
    currentX += dx;
    currentY += dy;
}

// Looks at the eight neighbours in table order. A crossing or start pixel is taken as soon as it
// is met, while the first black one is only remembered and used if the loop finds neither.
void vornPathTracer::StepPath()
{
    if (!pixels)
        return;
    if (hop)
    {
        currentX += lastX;
        currentY += lastY;
        hop = false;
        return;
    }
    const int x = currentX, y = currentY;
    int black = -1;
    for (int k = 0; k < 8; ++k)
    {
        const int dx = kNeighbours[k][0], dy = kNeighbours[k][1];
        if (Empty(x + dx, y + dy))
            continue;
        // Refuses the pixel just left: after a step of (1, 0) the neighbour at (-1, 0) is skipped.
        // A last step of (0, 0) refuses nothing.
        if (dx == -lastX && dy == -lastY)
            continue;
        // A diagonal step only where the corner is open on both sides.
        if (dx != 0 && dy != 0 && (!Empty(x + dx, y) || !Empty(x, y + dy)))
            continue;
        const uint32_t colour = Pixel(x + dx, y + dy);
        if (colour == kCrossing)
        {
            // With black at (5, 5), red at (6, 5) and black at (7, 5), this step lands on (6, 5)
            // and the next call goes to (7, 5) without looking at neighbours.
            if (Pixel(x, y) == kPath && Pixel(x + 2 * dx, y + 2 * dy) == kPath)
                hop = true;
            Take(dx, dy);
            return;
        }
        if (colour == kStart)
        {
            Take(dx, dy);
            return;
        }
        if (colour == kPath && black < 0)
            black = k;
    }
    if (black >= 0)
        Take(kNeighbours[black][0], kNeighbours[black][1]);
    else
        ResetStep();
}
