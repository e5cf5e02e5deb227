// Seedable uniform random numbers.
//
// Owns: one generator per scene, so headless runs with the same seed repeat exactly. The
// engine's bits are turned into ranges here rather than by the standard distributions, whose
// results differ from one standard library to the next: a seed means the same numbers on
// every build.
// Must not touch: anything else.
#pragma once

#include <cstdint>
#include <random>

namespace tv {

class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }
    /// A number from 0 to 1, both included.
    float value();
    /// A number from `lo` to `hi`, both included.
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    /// A whole number from `lo` to `hi - 1`, every one equally likely; `lo` when `hi <= lo`.
    int range_int(int lo, int hi);

  private:
    std::mt19937 engine_;
};

} // namespace tv
