#include "game/scenes/shot_sweep.h"

#include "engine/core/random.h"
#include "game/scenes/bare_course.h"
#include "game/scenes/main_game_aim.h"

namespace game {

namespace {

// From a pull back and down (a shot backwards, a dribble) to a long pull up and to the
// right across most of the screen (far too strong).
constexpr engine::Vec2 DRAG_MIN{-8.0f, -9.0f};
constexpr engine::Vec2 DRAG_MAX{17.0f, 20.0f};

}  // namespace

std::vector<engine::Vec2> SweepDrags(int count, uint64_t seed) {
    engine::Random random(seed);
    std::vector<engine::Vec2> drags;
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(DRAG_MIN.x, DRAG_MAX.x);
        drags.push_back({x, random.Range(DRAG_MIN.y, DRAG_MAX.y)});
    }
    return drags;
}

std::vector<SweptShot> SweepLevels(const std::string& assetsDir, const std::vector<int>& levels,
                                   const std::vector<engine::Vec2>& drags, float maxFlightSeconds, std::string* error) {
    std::vector<SweptShot> shots;
    for (int level : levels) {
        BareCourse course(assetsDir, level);
        if (!course.Ok()) {
            if (error) *error += (error->empty() ? "" : "; ") + course.Error();
            continue;
        }
        for (engine::Vec2 drag : drags) {
            const engine::Vec2 impulse = DragShotForce(drag);
            shots.push_back({level, drag, impulse, course.Shoot(impulse, maxFlightSeconds)});
        }
    }
    return shots;
}

}  // namespace game
