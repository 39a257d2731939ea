#pragma once
// The sound manager's authored values: every clip from the run's sound library.
#include "engine/audio/sound_library.h"
#include "engine/core/engine.h"
#include "game/audio/sound_manager.h"

namespace game {

void AuthorSoundManager(SoundManager& manager, engine::SoundLibrary& library);
/// With the engine's library; nothing for a copy that will give way to the surviving
/// manager, or in a run without a library.
void AuthorSoundManager(SoundManager& manager, engine::Engine& engine);

}  // namespace game
