#pragma once
// Covers the change between scenes. For now there is no logo, bar or minimum time: it
// starts the scene load at once, and the chapter-map mode only reports itself.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

enum class LoadingType : int32_t { LevelSelect = 0, MainGame = 1, Home = 2 };

const char* Name(LoadingType v);

class UILoadingScreen : public engine::Component {
public:
    void StartLoad(LoadingType loadingType);
};

}  // namespace game
