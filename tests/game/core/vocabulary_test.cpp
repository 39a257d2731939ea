// The rules written on the vocabulary: environments by chapter, level numbers, wind.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/e.h"
#include "game/core/game_constants.h"
#include "game/core/game_controller.h"

namespace game {
namespace {

// One row of the table: a chapter and the look it should end up with. GoogleTest finds PrintTo
// through the type, so a failure shows "chapter 7" and not the raw bytes of the struct.
struct ChapterCase {
    friend void PrintTo(const ChapterCase& c, std::ostream* os) { *os << "chapter " << c.chapter; }
    int32_t chapter;
    E::EnvironmentType expected;
};

class EnvironmentTest : public ::testing::TestWithParam<ChapterCase> {};

TEST_P(EnvironmentTest, ChapterPicksTheLookOrKeepsTheAuthoredOne) {
    // Authored Desert, so a chapter that keeps it is told apart from one that maps to HillDay.
    const ChapterCase& c = GetParam();
    // Both sides go through Name so that a mismatch prints the looks as words. Wrapping one side
    // in std::string makes EXPECT_EQ compare the characters; two plain C strings would be compared
    // by address.
    EXPECT_EQ(Name(GameController::EnvironmentTypeForChapter(c.chapter, E::EnvironmentType::Desert)),
              std::string(Name(c.expected)))
        << "chapter " << c.chapter;
}

// The rows sit on the edges of the chapter ranges: 0-1, 2-3, 4-6, 7-9 and 10-12. Chapters 13, 15,
// -1 and INT32_MAX lie outside them and give back the Desert that was passed in.
INSTANTIATE_TEST_SUITE_P(
    Chapters, EnvironmentTest,
    ::testing::Values(ChapterCase{0, E::EnvironmentType::HillDay}, ChapterCase{1, E::EnvironmentType::HillDay},
                      ChapterCase{2, E::EnvironmentType::HillNight}, ChapterCase{3, E::EnvironmentType::HillNight},
                      ChapterCase{4, E::EnvironmentType::Desert}, ChapterCase{6, E::EnvironmentType::Desert},
                      ChapterCase{7, E::EnvironmentType::Winter}, ChapterCase{9, E::EnvironmentType::Winter},
                      ChapterCase{10, E::EnvironmentType::Volcano}, ChapterCase{12, E::EnvironmentType::Volcano},
                      ChapterCase{13, E::EnvironmentType::Desert}, ChapterCase{15, E::EnvironmentType::Desert},
                      ChapterCase{-1, E::EnvironmentType::Desert}, ChapterCase{INT32_MAX, E::EnvironmentType::Desert}));

// Chapters and levels count from zero with ten levels to a chapter, so chapter 2, level 4 is 2 *
// 10 + 4 = 24 globally and 25 on screen.
TEST(LevelNumbers, ShownNumberIsTheGlobalNumberPlusOne) {
    struct Case {
        int32_t chapter, level;
        int64_t global, shown;
    };
    // The last row needs 64-bit arithmetic: INT32_MAX * 10 + 9 is 21474836479, far past a 32-bit
    // integer, so the chapter has to be widened before it is multiplied.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{2, 4, 24, 25}, Case{1, 3, 13, 14}, Case{0, 9, 9, 10},
                          Case{15, 9, 159, 160}, Case{INT32_MAX, 9, int64_t{INT32_MAX} * 10 + 9, int64_t{INT32_MAX} * 10 + 10}}) {
        EXPECT_EQ(GlobalLevelNumber(c.chapter, c.level), c.global) << c.chapter << "/" << c.level;
        EXPECT_EQ(ShownLevelNumber(c.chapter, c.level), c.shown) << c.chapter << "/" << c.level;
    }
}

TEST(Wind, ALevelHasWindOnlyWithBothDirectionAndPower) {
    using D = E::WindDirectionType;
    using P = E::WindPower;
    struct Case {
        D direction;
        P power;
        bool wind;
    };
    // The three false rows cover each way to be calm: a direction without power, a power without
    // direction, and neither.
    for (const Case& c : {Case{D::Left, P::Medium, true}, Case{D::Right, P::Strong, true},
                          Case{D::Right, P::None, false}, Case{D::None, P::Weak, false},
                          Case{D::None, P::None, false}})
        EXPECT_EQ(HasWind(c.direction, c.power), c.wind) << Name(c.direction) << " " << Name(c.power);

    EXPECT_FLOAT_EQ(WindForce(P::Weak), 5.0f);
    EXPECT_FLOAT_EQ(WindForce(P::Medium), 7.5f);
    EXPECT_FLOAT_EQ(WindForce(P::Strong), 10.0f);
    EXPECT_FLOAT_EQ(WindForce(P::None), 0.0f);
    // 9 names no member. The cast is still well defined because the enumeration has a fixed 32-bit
    // underlying type, and such a power must push with no force, like None.
    EXPECT_FLOAT_EQ(WindForce(static_cast<P>(9)), 0.0f);
}

TEST(Names, ValuesFromFilesThatNameNoMemberReadAsUndefined) {
    EXPECT_STREQ(Name(E::GameStates::GameOver), "GameOver");
    EXPECT_STREQ(Name(E::ExtraSoundFX::CashCoin), "CashCoin");
    EXPECT_STREQ(Name(E::DynamicObjectType::CameraRightBound), "CameraRightBound");
    // 5 is the first integer after Win, the last ball state at 4; the next line tries the other
    // side, below zero.
    EXPECT_STREQ(Name(static_cast<E::BallState>(5)), "Undefined");
    EXPECT_STREQ(Name(static_cast<E::EnvironmentType>(-1)), "Undefined");
}

// Level files store these integers and traces write these names, so both are fixed: the
// member at each integer, in value order, for every enumeration.
template <typename Enum>
void ExpectMembersInValueOrder(const std::vector<std::string>& members, const char* what) {
    // Checked at compile time, so a changed storage type stops the build. The fixed type also
    // makes the casts below valid for integers that no member has.
    static_assert(std::is_same_v<std::underlying_type_t<Enum>, int32_t>, "stored as a 32-bit signed integer");
    // The position in the list is the expected integer, so "GameOver" at index 3 requires
    // GameStates::GameOver to be 3. Inserting or reordering a member shifts the later ones and
    // fails here.
    for (std::size_t i = 0; i < members.size(); ++i)
        EXPECT_EQ(Name(static_cast<Enum>(i)), members[i]) << what << " value " << i;
    // The integer just past the list must have no name. A member appended to an enumeration
    // without being added to its list is caught by this line.
    EXPECT_STREQ(Name(static_cast<Enum>(members.size())), "Undefined") << what << ": one member too many";
}

// The same word can stand at different integers: "Win" is 4 in BallState, 2 in
// PlayerCharacterState, 1 in PopupMessageType and 0 in ExtraSoundFX. Each list therefore holds for
// its own enumeration only.
TEST(Names, EveryEnumerationHasItsMembersAtTheirStoredIntegers) {
    ExpectMembersInValueOrder<E::GameStates>({"None", "Pausing", "Playing", "GameOver"}, "GameStates");
    ExpectMembersInValueOrder<E::BallState>({"Idle", "Preparing", "Flying", "Dead", "Win"}, "BallState");
    ExpectMembersInValueOrder<E::PlayerCharacterState>({"Idle", "Shooting", "Win"}, "PlayerCharacterState");
    ExpectMembersInValueOrder<E::BallDeadType>({"OutOfMove", "OutOfBound"}, "BallDeadType");
    ExpectMembersInValueOrder<E::DynamicObjectType>(
        {"None", "StartPoint", "CompletePoint", "CameraLeftBound", "CameraRightBound"}, "DynamicObjectType");
    ExpectMembersInValueOrder<E::PopupMessageType>({"None", "Win", "Lose", "Start"}, "PopupMessageType");
    ExpectMembersInValueOrder<E::ParticleType>({"ALL", "ShootBallHill", "BallColliderHill", "BallColliderWater"},
                                               "ParticleType");
    ExpectMembersInValueOrder<E::SfxType>(
        {"ShootWeak", "ShootMedium", "ShootStrong", "BallBounce", "WaterDrop", "BallHole", "UnlockSuccess"}, "SfxType");
    ExpectMembersInValueOrder<E::BgmType>({"InGame"}, "BgmType");
    ExpectMembersInValueOrder<E::UISoundFX>({"ButtonClick"}, "UISoundFX");
    ExpectMembersInValueOrder<E::ExtraSoundFX>({"Win", "Lose", "Fireworks", "StartGame", "CashCoin"}, "ExtraSoundFX");
    ExpectMembersInValueOrder<E::WindDirectionType>({"None", "Left", "Right"}, "WindDirectionType");
    ExpectMembersInValueOrder<E::WindPower>({"None", "Weak", "Medium", "Strong"}, "WindPower");
    ExpectMembersInValueOrder<E::VideoRewardType>({"None", "Coin", "SaveMe"}, "VideoRewardType");
    ExpectMembersInValueOrder<E::EnvironmentType>({"HillDay", "HillNight", "Desert", "Winter", "Volcano"},
                                                  "EnvironmentType");
}

}  // namespace
}  // namespace game
