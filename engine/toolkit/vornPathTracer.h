// Follows a path drawn one pixel wide in an image, one pixel per step: black
// pixels are path, the magenta pixel is the start, red pixels are crossings
// that are passed straight over. The image-path emitter owns one over the
// pixels of its path image; the pixels are borrowed.
#pragma once
#include <cstdint>

class vornPathTracer
{
public:
    static constexpr uint32_t kPath = 0xFF000000;
    static constexpr uint32_t kStart = 0xFFFF00FF;
    static constexpr uint32_t kCrossing = 0xFFFF0000;

    // Pixels 0xAARRGGBB, `width` to a row; null detaches them.
    void SetImage(const uint32_t* pixels, int width, int height);
    // No image, and every position and step 0.
    void Clear();

    // The first start pixel, scanning column by column, becomes both the
    // current and the start pixel; without one both stay as they are.
    void FindPathStart();
    // One step along the path; the step taken is (lastX, lastY), (0, 0) when
    // the path ends.
    void StepPath();
    void ResetStep() { lastX = lastY = 0; }

    int currentX = 0, currentY = 0;
    int lastX = 0, lastY = 0;
    int startX = 0, startY = 0;
    bool hop = false; // the next step repeats the last one, over a crossing

private:
    // Outside the image every pixel is empty (0).
    uint32_t Pixel(int x, int y) const;
    bool Empty(int x, int y) const { return (Pixel(x, y) >> 24) == 0; }
    void Take(int dx, int dy);

    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};
