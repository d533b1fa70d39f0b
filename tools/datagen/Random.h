// The generator's own random numbers: a small fixed-seed PCG, so every run
// draws the same scatter of bubbles, notes and names. Each asset family owns
// the Random it seeds.
#pragma once
#include <cstdint>

class Random
{
  public:
    explicit Random(uint64_t seed) : m_state(seed * 2 + 1) { next(); }

    uint32_t next()
    {
        uint64_t old = m_state;
        m_state = old * 6364136223846793005ull + 1442695040888963407ull;
        uint32_t shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rot) | (shifted << ((32 - rot) & 31));
    }
    // Uniform in [0, 1).
    double unit() { return next() / 4294967296.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(unit() * n); }

  private:
    uint64_t m_state;
};
