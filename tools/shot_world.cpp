#include "tools/shot_world.h"

#include "engine/core/game_object.h"
#include "game/ball/ball.h"

namespace course {

ShotWorld::ShotWorld(const std::string& assets, int level) : course(assets, level), loader(course.Loader()), ok(course.Ok()) {}

game::E::BallState ShotWorld::Shoot(engine::Vec2 impulse, float* seconds, const std::function<void(engine::Vec3)>& eachFrame) {
    std::function<void(int, const game::Ball&)> watch;
    if (eachFrame) watch = [&eachFrame](int, const game::Ball& ball) { eachFrame(ball.GetTransform().Position()); };
    const game::ShotFlight flight = course.Shoot(impulse, MAX_FLIGHT, watch);
    if (seconds) *seconds = flight.Seconds();
    return flight.outcome;
}

}  // namespace course
