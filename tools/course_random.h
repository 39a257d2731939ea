#pragma once
// The generator's random numbers: SplitMix64, so a seed gives the same courses on every
// machine and standard library (std's distributions are not portable).
#include <cstdint>

namespace course {

class CourseRandom {
public:
    explicit CourseRandom(std::uint64_t seed) : state(seed) {}
    /// A seed for one part of the work, from a base seed and the part's numbers.
    static std::uint64_t Mix(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0) {
        CourseRandom r(seed ^ (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (c * 0x165667B19E3779F9ull));
        return r.Next();
    }
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    /// Uniform in [0, n).
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(float p) { return Range(0, 1) < p; }

private:
    std::uint64_t state;
};

}  // namespace course
