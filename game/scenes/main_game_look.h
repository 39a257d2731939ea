#pragma once
// The play scene's look: the course dressed in its environment's palette, the sky, and the
// screen shown when a level cannot be built.
namespace engine {
class Scene;
}

namespace game {

class GameController;

/// Adds the look objects; applies the command line's environment override to the controller.
void BuildMainGameLook(engine::Scene& scene, GameController& controller);

}  // namespace game
