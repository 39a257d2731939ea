#pragma once
// Choosing a level from the command line, the way a tap on the chapter map would.
#include <string>

namespace engine {
class Engine;
}

namespace game {

/// The scene a normal start opens.
std::string StartSceneName();

/// Fills the level carrier's chosen chapter and level, saves the choice and marks the way
/// back as the home scene. Call after the first scene is built, before the first frame.
void ApplyLevelChoice(engine::Engine& engine, int chapter, int level);

}  // namespace game
