#pragma once
// Arithmetic on saved progress. The store gives back whatever int32 was written (or edited
// into it), so sums and derived names must hold for every value, the extremes included.
#include <cstdint>
#include <limits>
#include <string>

namespace game {

/// a + b, held at the edge of the int32 range instead of wrapping round.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

/// The golfer's skin for a saved character index: "char1" for character 0.
inline std::string CharacterSkinName(int32_t character) { return "char" + std::to_string(int64_t{character} + 1); }

}  // namespace game
