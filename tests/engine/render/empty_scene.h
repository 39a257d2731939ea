#pragma once
// An engine with one empty active scene, for tests that place drawables by hand.
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine::testing {

inline Scene* OpenEmptyScene(Engine& engine) {
    engine.Scenes().Register("Empty", [](Scene&) {});
    engine.Scenes().LoadScene("Empty");
    engine.Scenes().ActivatePending();
    return engine.Scenes().ActiveScene();
}

}  // namespace engine::testing
