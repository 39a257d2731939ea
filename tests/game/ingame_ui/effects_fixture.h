#pragma once
// The play scene as the tests of the effects, tutorials and rewarded videos run it: the
// whole scene on an in-memory store, with the packaged levels and a clock that follows game
// time (a fixed date plus the seconds played), as headless runs have.
#include <memory>

#include "engine/core/clock.h"
#include "game/scenes/scene_setup.h"
#include "tests/game/core/play_scene_fixture.h"

namespace game::testing {

class EffectsSceneTest : public PlaySceneTest {
protected:
    EffectsSceneTest() {
        auto setup = std::make_shared<SceneSetup>();
        setup->assetsDir = FLICKMOOR_ASSETS_DIR;
        engine.SetService(setup);
        engine::Engine* e = &engine;
        engine.SetClock(std::make_unique<engine::FakeClock>(engine::FakeClock::DEFAULT_EPOCH, [e] { return e->Time().time; }));
    }
};

}  // namespace game::testing
