/*
 * Builds the selection screen by hand in an empty scene, so the row, panel, popup and purchase can
 * be tested without the full game. The constructor installs the store and the managers,
 * BuildScreen then creates and wires the screen, and the next frame starts its components. Tests
 * act through fed input, the store or the row's position, and read results from the components and
 * the captured trace. A purchase runs from the panel's callback through the purchase object, which
 * is wired to the popup and the coin count. The row helpers need BuildScreen first, and Entry also
 * needs the row to have been built.
 */
#pragma once
// A bare selection-screen stage: the progress managers on an in-memory store, the character
// row with its panel and popup, run frame by frame at 1/60 s.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_purchase.h"
#include "game/characters/character_select_controller.h"
#include "game/characters/items_scrolling_screen.h"
#include "game/characters/ui_unlock_character_popup.h"
#include "game/core/game_data_manager.h"
#include "game/services/tracking_manager.h"

namespace game::testing {

class CharacterStage : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    CharacterStage() {
        // Set before the managers are created, so they find it when they start. The fixture keeps
        // its own pointer, and tests use it to write progress directly.
        engine.SetService<engine::KeyValueStore>(store);
        // Events reads these captured lines, so capture has to be on before anything worth
        // checking happens.
        engine.GetTrace().Capture(true);
        engine.SetHeadless(true);  // the analytics check reports on a fixed frame
        // The width of 1080 is part of the expected drag distances, so changing it changes how far
        // the row moves per pixel.
        engine.GetInput().SetScreenSize(1080, 720);
        // The scene registers with no content; its objects are added by hand once it is active.
        engine.Scenes().Register("Stage", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Stage");
        engine.Scenes().ActivatePending();
        scene = engine.Scenes().ActiveScene();
        scene->CreateObject("GameDataManager")->AddComponent<GameDataManager>();
        scene->CreateObject("SoundManager")->AddComponent<SoundManager>();
        scene->CreateObject("TrackingManager")->AddComponent<TrackingManager>();
        Frames(5);  // analytics ready before anything is bought
    }

    /// The row under a screen object, the large place at (0, 5), the panel's controls.
    void BuildScreen() {
        engine::GameObject* screen = scene->CreateObject("CharacterScreen");
        engine::GameObject* root = scene->CreateObject("ScrollRoot", screen);
        engine::GameObject* big = scene->CreateObject("BigPlace", screen);
        big->GetTransform().SetPosition({0, 5, 0});
        carousel = scene->CreateObject("Carousel", screen)->AddComponent<ItemsScrollingScreen>();
        carousel->scrollRoot = root;
        // Every entry gets the same two data objects, so a test can tell a locked look from a
        // normal one by comparing the skeleton's data with lockedMat or normalMat.
        auto normal = engine::GolferSkeleton();
        auto locked = engine::LockedGolferSkeleton();
        // The row may call this after BuildScreen has returned, so the local values are captured
        // by copy.
        auto makeEntry = [this, root, big, normal, locked]() {
            engine::GameObject* o = scene->CreateObject("Entry", root);
            auto* entry = o->AddComponent<ItemScrollingElement>();
            entry->targetBigPos = big;
            entry->targetBigScale = {2, 2, 1};
            entry->normalMat = normal;
            entry->lockedMat = locked;
            entry->skeleton = o->AddComponent<engine::SkeletonAnimation>();
            entry->skeleton->SetSkeletonData(normal);
            return entry;
        };
        carousel->initialItem = makeEntry();
        // The first entry is made here, and the row makes its further entries with the same
        // function, so they all share one setup.
        carousel->copyInitialItem = makeEntry;

        engine::GameObject* panelObject = scene->CreateObject("CharacterPanel", screen);
        panel = panelObject->AddComponent<CharacterSelectController>();
        panel->itemsScrolling = carousel;
        panel->lockIcon = scene->CreateObject("LockIcon", panelObject)->AddComponent<engine::Image>();
        panel->lockedArea = scene->CreateObject("LockedArea", panelObject);
        panel->unlockedArea = scene->CreateObject("UnlockedArea", panelObject);
        panel->characterCoinPrice = scene->CreateObject("Price", panel->lockedArea)->AddComponent<engine::Text>();
        panel->characterCoinBtn = scene->CreateObject("BtnUnlock", panel->lockedArea)->AddComponent<engine::Button>();

        engine::GameObject* popupObject = scene->CreateObject("UIUnlockCharacterPopup", screen);
        popup = popupObject->AddComponent<UIUnlockCharacterPopup>();
        engine::GameObject* content = scene->CreateObject("Content", popupObject);
        popup->popupContent = content->AddComponent<engine::RectTransform>();
        popup->skeleton = scene->CreateObject("Figure", content)->AddComponent<engine::SkeletonAnimation>();
        popup->skeleton->SetSkeletonData(normal);
        popup->effect = scene->CreateObject("Effect", content);
        // Starts hidden, after its content is in place, so that a purchase is what opens it.
        popupObject->SetActive(false);

        purchase.popup = popup;
        purchase.updateCoinNumber = [this](int coins) { shownCoins = coins; };
        // The panel passes on just the character's id; the purchase also needs the screen object,
        // which is captured here.
        panel->purchase = [this, screen](int id) { purchase.UnlockCharacter(id, *screen); };
    }

    void Frame() { engine.Tick(DT); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    float RowX() const { return carousel->scrollRoot->GetTransform().LocalPosition().x; }
    // Moves the row without input and leaves the scroll velocity alone, so tests that need a known
    // speed set that as well.
    void SetRowX(float x) { carousel->scrollRoot->GetTransform().SetLocalPosition({x, 0, 0}); }
    // at() throws for an index outside the row, and a negative k becomes a huge one and throws
    // too.
    ItemScrollingElement& Entry(int k) const { return *carousel->ListItems().at(static_cast<std::size_t>(k)); }

    // Parses the whole capture on each call and keeps its order, so back() is the newest event of
    // that name. The result is empty when there is none, so back() needs at least one match.
    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const auto& text : engine.GetTrace().Lines()) {
            auto line = nlohmann::json::parse(text);
            if (line["event"] == name) out.push_back(line);
        }
        return out;
    }

    engine::Engine engine;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    // The scene and its objects belong to the engine. The three component pointers below stay null
    // until BuildScreen runs.
    engine::Scene* scene = nullptr;
    ItemsScrollingScreen* carousel = nullptr;
    CharacterSelectController* panel = nullptr;
    UIUnlockCharacterPopup* popup = nullptr;
    CharacterPurchase purchase;
    // -1 means that no coin count has been reported yet, which a real count of 0 could not show.
    int shownCoins = -1;
};

}  // namespace game::testing
