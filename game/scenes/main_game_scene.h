#pragma once
namespace engine {
class Scene;
}

namespace game {

/// The play scene: the run's managers and the objects of one level, with their authored
/// values.
void BuildMainGameScene(engine::Scene& scene);

/// Only the objects of one level, without the run's managers: a play scene opened on its
/// own, as a test opens it.
void BuildMainGameObjects(engine::Scene& scene);

}  // namespace game
