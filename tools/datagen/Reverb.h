// A small stereo room (parallel damped combs into series all-passes) that
// puts the game's sounds under water. Each sound that needs it makes its own.
#pragma once
#include "Synth.h"

class Reverb
{
  public:
    // size 0..1 lengthens the tail, damping 0..1 darkens it.
    Reverb(double size, double damping);

    // Adds the room to a stereo pair, wet 0..1. With loop the pair is heard
    // as a seamless loop: the tail of its end rings on over its start.
    void process(Samples& left, Samples& right, double wet, bool loop);

  private:
    struct Line
    {
        std::vector<float> buffer;
        size_t at = 0;
        float store = 0;
    };
    static constexpr int kCombs = 8;
    static constexpr int kAllPasses = 4;
    Line m_comb[2][kCombs];
    Line m_allPass[2][kAllPasses];
    float m_feedback;
    float m_damping;

    float run(int channel, float input);
};
