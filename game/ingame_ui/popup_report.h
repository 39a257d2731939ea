#pragma once
// What every popup of the play scene does when it opens, closes or is clicked.
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "game/audio/sound_manager.h"

namespace game {

inline void ReportPopup(engine::Engine& engine, std::string_view name, bool open,
                        engine::Trace::Fields extra = engine::Trace::Fields::object()) {
    engine::Trace::Fields fields{{"name", name}, {"open", open}};
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    engine.GetTrace().Write("popup", fields);
}

inline void PlayButtonClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
}

}  // namespace game
