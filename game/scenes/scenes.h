#pragma once
namespace engine {
class Engine;
}

namespace game {

/// Registers "MainGame" and "LevelSelect" with the engine's scene manager.
void RegisterScenes(engine::Engine& engine);

}  // namespace game
