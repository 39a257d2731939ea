#pragma once
// The selection scene run frame by frame at 1/60 s on an in-memory store, with touches fed at
// the screen points of map objects, read back through the scene's objects and its trace.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/ui/event_system.h"
#include "game/characters/character_selection_controller.h"
#include "game/core/game_data_manager.h"
#include "game/level/levels_manager.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/ui_chapter_item.h"
#include "game/level_select/ui_level_item.h"
#include "game/scenes/scene_setup.h"
#include "game/scenes/scenes.h"

namespace game::testing {

using Json = nlohmann::json;

class MapSceneTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    MapSceneTest() {
        engine.SetHeadless(true);
        engine.SetService<engine::KeyValueStore>(store);
        auto setup = std::make_shared<SceneSetup>();
        setup->assetsDir = FLICKMOOR_ASSETS_DIR;
        engine.SetService(setup);
        engine.GetTrace().Capture(true);
        RegisterScenes(engine);
    }

    /// Saved progress as a player would have it before the scene opens.
    void Save(std::string_view key, int value) { store->SetInt(std::string(key), value); }

    /// Opens the selection scene; `afterWin` is what the play scene leaves after a win that
    /// unlocked a level (the way back opens the map).
    void Open(bool toMap = true, bool afterWin = false) {
        ASSERT_TRUE(engine.Scenes().LoadScene("LevelSelect"));
        engine.Scenes().ActivatePending();
        if (LevelsManager* levels = LevelsManager::Instance()) {
            levels->openHomeScene = toMap;
            levels->goNextLevel = afterWin;
        }
        Run(1);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(DT);
    }
    void RunSeconds(float s) { Run(static_cast<int>(s * 60 + 0.5f)); }

    LevelSelectController& Map() { return *LevelSelectController::Instance(); }
    /// The home screen's golfer showcase (a test failure, and a stand-in, when the scene has none).
    CharacterSelectionController& Showcase() {
        std::vector<engine::Component*> all;
        engine.CollectComponents(all);
        for (engine::Component* c : all)
            if (auto* s = dynamic_cast<CharacterSelectionController*>(c)) return *s;
        ADD_FAILURE() << "no showcase";
        static CharacterSelectionController none;
        return none;
    }
    UIChapterItem& Current() { return *Map().currentChapterItem.Get(); }
    UILevelItem& Node(int levelID) { return *Current().LevelBtn(levelID); }

    /// Device pixels (y down) of a world point.
    engine::Vec2 Device(engine::Vec3 world) { return engine::Camera::Main()->WorldToDevicePoint(world); }
    engine::Vec2 DeviceOf(UILevelItem& node) { return Device(node.GetTransform().Position()); }
    engine::Vec2 DeviceOf(const std::string& uiName) {
        auto c = engine::EventSystem::Current(engine)->TargetCenter(uiName);
        EXPECT_TRUE(c.has_value()) << uiName;
        return c.value_or(engine::Vec2{});
    }

    /// A finger down at `from`, moved to `to` over a few frames, and lifted.
    void Touch(engine::Vec2 from, engine::Vec2 to, bool mouse = false) {
        engine::Input& in = engine.GetInput();
        if (mouse) in.FeedMouseButton(0, true, from);
        else in.FeedTouch(0, engine::TouchPhase::Began, from);
        Run(1);
        for (int i = 1; i <= 3; ++i) {
            engine::Vec2 p = from + (to - from) * (i / 3.0f);
            if (mouse) in.FeedMouseMove(p);
            else in.FeedTouch(0, engine::TouchPhase::Moved, p);
            Run(1);
        }
        if (mouse) in.FeedMouseButton(0, false, to);
        else in.FeedTouch(0, engine::TouchPhase::Ended, to);
        Run(1);
    }
    void Tap(engine::Vec2 at, bool mouse = false) { Touch(at, at, mouse); }
    void SwipeLeft() { Touch({1400, 540}, {600, 560}); }
    void SwipeRight() { Touch({600, 540}, {1400, 560}); }

    std::vector<Json> Events(std::string_view event) {
        std::vector<Json> out;
        for (const auto& text : engine.GetTrace().Lines()) {
            Json line = Json::parse(text);
            if (line["event"] == event) out.push_back(std::move(line));
        }
        return out;
    }

    engine::Engine engine;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
};

}  // namespace game::testing
