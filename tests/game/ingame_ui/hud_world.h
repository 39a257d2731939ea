#pragma once
// The play scene's interface on its own: the HUD canvas, popups and loading screen as the
// play scene authors them, with the run's managers on an in-memory store, run frame by frame
// at 1/60 s. A referee without a course can be added for the calls that read it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/ui/event_system.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/scenes/main_game_hud.h"
#include "game/scenes/persistent_managers.h"

namespace game::testing {

class HudWorld : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    HudWorld() {
        engine.SetHeadless(true);
        engine.SetService<engine::KeyValueStore>(store);
        engine.GetTrace().Capture(true);
        engine.GetInput().SetScreenSize(1920, 1080);
    }

    /// Builds the interface (and, with a referee, a GameController whose level cannot open,
    /// so its state and ball count are the test's to set).
    /// `beforeStart` runs after the objects are created and before their first frame.
    void Open(bool withReferee = false, const std::function<void()>& beforeStart = {}) {
        engine.Scenes().Register("Hud", [this, withReferee](engine::Scene& scene) {
            BuildPersistentManagers(scene);
            built = BuildMainGameHud(scene);
            if (withReferee) scene.CreateObject("GameController")->AddComponent<GameController>();
        });
        ASSERT_TRUE(engine.Scenes().LoadScene("Hud"));
        engine.Scenes().ActivatePending();
        if (beforeStart) beforeStart();
        Frame();
    }

    UIInGameManager& Hud() { return *built.hud; }

    void Frame() { engine.Tick(DT); }
    /// Runs frames for `seconds` of game time.
    void Run(double seconds) {
        const double end = engine.Time().time + seconds;
        while (engine.Time().time < end - 1e-6) Frame();
    }

    /// A tap on the named object as the runner's click does: down one frame, up the next.
    bool Click(const std::string& name) {
        auto* events = engine::EventSystem::Current(engine);
        std::optional<engine::Vec2> at = events ? events->TargetCenter(name) : std::nullopt;
        if (!at) return false;
        engine.GetInput().FeedTouch(0, engine::TouchPhase::Began, *at);
        Frame();
        engine.GetInput().FeedTouch(0, engine::TouchPhase::Ended, *at);
        Frame();
        return true;
    }

    int CountEvents(const std::string& event, const nlohmann::json& subset = nlohmann::json::object()) {
        int n = 0;
        for (const auto& text : engine.GetTrace().Lines()) {
            auto line = nlohmann::json::parse(text);
            if (line["event"] != event) continue;
            bool match = true;
            for (auto it = subset.begin(); it != subset.end(); ++it)
                if (!line.contains(it.key()) || line[it.key()] != it.value()) match = false;
            n += match ? 1 : 0;
        }
        return n;
    }

    engine::Engine engine;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    MainGameHud built;
};

}  // namespace game::testing
