// A float rectangle from (x1, y1) to (x2, y2). A clean rectangle is empty:
// the next point added starts it. A plain value type; a new one is clean.
#pragma once

struct vornRect
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    bool clean = true;

    void Extend(float x, float y);
    // Left and top edges inside, right and bottom edges outside.
    bool Contains(float x, float y) const;
    // Strict on both axes: rectangles that only touch do not overlap.
    bool Overlaps(const vornRect& other) const;
};
