// However a player drags, a shot is settled soon: a ball that stops is lost within the fail
// check's 1.5 to 2 s (it never crawls on for seconds), and no shot of the sweep keeps the
// player waiting longer than 11 s from the launch to its result. On the bare course, which
// flies every launch as the play scene does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/e.h"
#include "game/scenes/shot_sweep.h"

using namespace game;

namespace {

constexpr int DRAGS_PER_LEVEL = 200;
constexpr float MAX_FLIGHT = 30.0f;
constexpr float LONGEST_WAIT = 11.0f;
constexpr float LONGEST_STILL = 2.0f;

TEST(ShotSweep, EveryDragIsSettledSoonAndNoStoppedBallIsKeptInPlay) {
    std::string error;
    const std::vector<SweptShot> shots =
        SweepLevels(FLICKMOOR_ASSETS_DIR, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, SweepDrags(DRAGS_PER_LEVEL, 1), MAX_FLIGHT, &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(shots.size(), 10u * DRAGS_PER_LEVEL);
    int wins = 0;
    for (const SweptShot& s : shots) {
        const std::string shot = "level " + std::to_string(s.level) + ", impulse (" + std::to_string(s.impulse.x) + ", " +
                                 std::to_string(s.impulse.y) + ")";
        ASSERT_NE(s.flight.outcome, E::BallState::Flying) << shot;
        EXPECT_LE(s.flight.Seconds(), LONGEST_WAIT + 1e-3f) << shot;
        if (s.flight.outcome == E::BallState::Dead) EXPECT_LE(s.flight.StillSeconds(), LONGEST_STILL + SHOT_FRAME) << shot;
        wins += s.flight.outcome == E::BallState::Win;
    }
    EXPECT_GT(wins, 0) << "the sweep reaches the holes";
}

}  // namespace
