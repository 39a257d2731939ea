#pragma once
// What a scene that builds courses needs from the engine: the course's physics layers, a
// physics world (before any collider wakes), and the packaged resources with the course's
// record types.
#include <string>

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace game {

/// Sets the course up on `engine`, once; later calls change nothing. `assetsDir` is used
/// only when the engine has no resources service yet.
engine::Resources& EnsureCourseWorld(engine::Engine& engine, const std::string& assetsDir);

}  // namespace game
