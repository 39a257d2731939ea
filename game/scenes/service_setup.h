#pragma once
// The run's sound output, clip library, analytics client and local notifications, set up
// as engine services before the first scene is built.
#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "game/scenes/app_options.h"

namespace game {

/// Headless runs play through a silent recording device, so they stay fast and repeat;
/// a window opens SDL's sound output, or runs silent when there is none.
void SetUpRunServices(engine::Engine& engine, const AppOptions& options, const std::filesystem::path& dataDir,
                      std::shared_ptr<engine::KeyValueStore> store);

}  // namespace game
