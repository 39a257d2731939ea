/*
 * Checks the limits of two helpers for saved numbers: sums that stop at the ends of the int32
 * range, and skin names built from any index without overflowing.
 */
#include "game/core/saved_numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
constexpr int32_t MIN = std::numeric_limits<int32_t>::min();

TEST(SavedNumbers, SumsHoldAtTheEdgesOfTheRange) {
    struct Case {
        int32_t a, b, sum;
    };
    // MAX - 50 plus 50 lands exactly on MAX, while MAX - 49 plus 50 is one too many and stops
    // there.
    const Case cases[] = {{120, 50, 170}, {MAX, 50, MAX}, {MAX - 50, 50, MAX}, {MAX - 49, 50, MAX},
                          {MIN, -10, MIN}, {MIN, 50, MIN + 50}, {-30, 10, -20}, {MAX, MIN, -1}};
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(SavedNumbers, EverySavedCharacterIndexNamesASkin) {
    EXPECT_EQ(CharacterSkinName(0), "char1");
    EXPECT_EQ(CharacterSkinName(9), "char10");
    EXPECT_EQ(CharacterSkinName(MAX), "char2147483648");
    EXPECT_EQ(CharacterSkinName(MIN), "char-2147483647");
}

}  // namespace
}  // namespace game
