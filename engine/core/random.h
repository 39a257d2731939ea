#pragma once
// Seedable random numbers; one generator per engine so a seeded run repeats.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : gen(seed) {}
    void Seed(uint64_t seed) { gen.seed(seed); }
    /// Inclusive range [lo, hi].
    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
    /// Half-open range [lo, hi); returns lo when the range is empty.
    int Range(int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi - 1)(gen); }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen;
};

}  // namespace engine
