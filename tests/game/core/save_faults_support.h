#pragma once
// A win and a purchase as the game makes them, each in an engine of its own on a store file,
// and what the player was shown of them; for the failing-disk and kill tests.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/characters/character_purchase.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level/levels_manager.h"
#include "game/scenes/scene_setup.h"
#include "game/scenes/scenes.h"

namespace game::testing::save_faults {

using Json = nlohmann::json;

/// The progress keys a win or a purchase touches, as text; "-" for an absent key.
struct Progress {
    std::string coins, stars, maxLevel, character, selected;
    bool operator==(const Progress&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Progress& p) {
        return os << "coins " << p.coins << ", stars " << p.stars << ", max " << p.maxLevel << ", character_3 "
                  << p.character << ", selected " << p.selected;
    }
};

inline Progress ReadProgress(engine::KeyValueStore& store) {
    return {store.GetString("coins_collected", "-"), store.GetString("level_stars_0_0", "-"),
            store.GetString("max_level_unlocked", "-"), store.GetString("character_3", "-"),
            store.GetString("selected_character", "-")};
}

// Before: 620 coins, level 0 never won. A plain first-ball win of it pays 10, gives 3 stars
// and unlocks level 1; buying golfer 3 costs 500 and chooses him.
const Progress BEFORE{"620", "-", "0", "-", "0"};
const Progress AFTER_WIN{"630", "3", "1", "-", "0"};
const Progress AFTER_PURCHASE{"120", "-", "0", "1", "3"};

inline void Seed(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove_all(file.parent_path(), ec);
    auto store = engine::SqliteKeyValueStore::Open(file);
    store->SetInt("coins_collected", 620);
    store->SetInt("max_level_unlocked", 0);
    store->SetInt("selected_character", 0);
    store->SetInt("first_time_play", 1);
    store->SetInt("first_time_play_wind", 1);
}

/// One engine on the store at `file`, its trace captured.
class SaveRun {
public:
    explicit SaveRun(const std::filesystem::path& file) : store(engine::SqliteKeyValueStore::Open(file)) {
        engine.SetHeadless(true);
        auto setup = std::make_shared<SceneSetup>();
        setup->assetsDir = FLICKMOOR_ASSETS_DIR;
        engine.SetService(setup);
        engine::Trace* trace = &engine.GetTrace();
        store->SetObserver([trace](std::string_view key, std::string_view value) {
            trace->Write("store", {{"key", key}, {"value", value}});
        });
        engine.SetService<engine::KeyValueStore>(store);
        engine.GetTrace().Capture(true);
        RegisterScenes(engine);
    }

    /// Opens level 0 of chapter 0 and runs its first frames.
    void OpenLevel() {
        engine.Scenes().LoadScene("MainGame");
        engine.Scenes().ActivatePending();
        LevelsManager::Instance()->currentChapterItemInfo.chapterID = 0;
        LevelsManager::Instance()->currentLevelItemInfo.levelID = 0;
        LevelsManager::Instance()->currentLevelItemInfo.levelDataID = 0;
        Frames(3);
    }
    /// The ball is holed with the first ball; the save happens within this call.
    void Win() { GameController::Instance()->OnBallWin.Invoke(false); }
    /// On to the win popup.
    void FinishLevel() { Frames(200); }

    /// A selection-screen stage with the progress manager, ready to buy.
    void OpenShop() {
        engine.Scenes().Register("Shop", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Shop");
        engine.Scenes().ActivatePending();
        shopOwner = engine.Scenes().ActiveScene()->CreateObject("GameDataManager");
        shopOwner->AddComponent<GameDataManager>();
        purchase.updateCoinNumber = [this](int coins) { shownCoins = coins; };
        Frames(2);
    }
    bool Buy() { return purchase.UnlockCharacter(3, *shopOwner); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }

    std::vector<Json> Events(const std::string& name) const {
        std::vector<Json> out;
        for (const auto& text : engine.GetTrace().Lines()) {
            Json line = Json::parse(text);
            if (line["event"] == name) out.push_back(std::move(line));
        }
        return out;
    }
    bool Told() const {
        for (const auto& e : Events("notice"))
            if (e["text"] == GameDataManager::SAVE_PROBLEM_NOTICE) return true;
        return false;
    }
    bool ShownCoins(int coins) const {
        for (const auto& e : Events("coins"))
            if (e["value"] == coins) return true;
        return false;
    }
    std::size_t Analytics(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : Events("analytics")) n += e["name"] == name;
        return n;
    }

    mutable engine::Engine engine;
    std::shared_ptr<engine::SqliteKeyValueStore> store;
    CharacterPurchase purchase;
    engine::GameObject* shopOwner = nullptr;
    int shownCoins = -1;
};

}  // namespace game::testing::save_faults
