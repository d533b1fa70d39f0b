// The depth step that keeps many prizes of one class in a stable drawing
// order: each new object of the class is drawn a little nearer than the one
// before. Each prize class keeps one counter for all its objects.
#pragma once

class PrizeDepthCounter
{
public:
    // The depth for a new object given this depth; the counter then grows by
    // a step and starts over once it passes 1.
    float Next(float depth);
    float Value() const { return value; }

private:
    float value = 0.0f;
};
