#pragma once
// The course's part of the play scene: the engine's physics and resources for it, the
// level loader with its wind sign, and the ball item.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Ball;
class LevelTileLoader;

/// Sets the engine up for courses and creates the loader and the hidden wind sign.
LevelTileLoader* BuildCourseObjects(engine::Scene& scene);

}  // namespace game
