#pragma once
// A play scene run frame by frame at 1/60 s on an in-memory store, read back through the
// trace it writes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "game/scenes/scene_setup.h"
#include "game/scenes/scenes.h"

namespace game::testing {

using Json = nlohmann::json;

/// An action done between two frames, once the frame at `t` has run.
struct TimedAction {
    double t;
    std::function<void()> act;
};

class PlaySceneTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr double FRAME = 1.0 / 60.0;

    PlaySceneTest() {
        // As the headless runner runs: services that answer from a worker (the analytics
        // check) hand their result over at a fixed frame, so traces repeat.
        engine.SetHeadless(true);
        auto setup = std::make_shared<SceneSetup>();
        setup->assetsDir = FLICKMOOR_ASSETS_DIR;  // the packaged levels
        engine.SetService(setup);
        engine.SetService<engine::KeyValueStore>(store);
        engine.GetTrace().Capture(true);
        RegisterScenes(engine);
    }

    void Open(const std::string& scene = "MainGame") {
        ASSERT_TRUE(engine.Scenes().LoadScene(scene));
        engine.Scenes().ActivatePending();
    }

    /// Runs frames until the last one run started at `t` or later.
    void RunTo(double t) {
        while (framesRun == 0 || engine.Time().time < t - 1e-6) {
            engine.Tick(DT);
            ++framesRun;
        }
    }

    /// Runs to each action's time in turn, doing the action there, then on to `end`.
    void Play(std::vector<TimedAction> actions, double end) {
        for (auto& a : actions) {
            RunTo(a.t);
            a.act();
        }
        RunTo(end);
    }

    /// Every trace line of `event` whose fields include `subset`.
    std::vector<Json> Events(std::string_view event, const Json& subset = Json::object()) const {
        std::vector<Json> out;
        for (const auto& text : engine.GetTrace().Lines()) {
            Json line = Json::parse(text);
            if (line["event"] != event) continue;
            bool match = true;
            for (auto it = subset.begin(); it != subset.end(); ++it)
                if (!line.contains(it.key()) || line[it.key()] != it.value()) match = false;
            if (match) out.push_back(std::move(line));
        }
        return out;
    }

    /// Time of the first matching line at or after `from`; -1 when there is none.
    double FirstAt(std::string_view event, const Json& subset = Json::object(), double from = -1) const {
        for (const auto& line : Events(event, subset))
            if (line["t"].get<double>() >= from - 1e-6) return line["t"].get<double>();
        return -1;
    }

    /// The game state written last at or before `t`.
    std::string StateAt(double t) const {
        std::string value = "(none)";
        for (const auto& line : Events("state"))
            if (line["t"].get<double>() <= t + 1e-6) value = line["value"];
        return value;
    }

    /// The state lines as (value, time) pairs.
    std::vector<std::pair<std::string, double>> States() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& line : Events("state")) out.emplace_back(line["value"], line["t"].get<double>());
        return out;
    }

    /// A step made `delay` after `start` runs in the first frame at or after that moment.
    static void ExpectDelay(double start, double actual, double delay, const char* what) {
        ASSERT_GE(start, 0) << what << ": its earlier step never happened";
        ASSERT_GE(actual, 0) << what << ": never happened";
        EXPECT_GE(actual - start, delay - 1e-3) << what;
        EXPECT_LE(actual - start, delay + FRAME + 1e-3) << what;
    }

    // Mutable: the engine hands out its trace only through a non-const accessor.
    mutable engine::Engine engine;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    int framesRun = 0;
};

}  // namespace game::testing
