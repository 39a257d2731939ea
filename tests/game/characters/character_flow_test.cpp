// The character screen played through the headless runner: open it from the home screen,
// drag to a locked golfer, buy it, close the celebration, choose it and play wearing it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../scenes/runner_support.h"
#include "../core/play_scene_fixture.h"
#include "engine/core/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/aim/player_character.h"

namespace {

using GameRun = runner_support::Run;
using runner_support::RunGame;

// Later lines overwrite earlier ones, so the result is the last value the run reported for the
// key. It is empty when the run never wrote that key, which makes a missing write fail the
// comparison.
std::string StoreValue(const GameRun& run, const std::string& key) {
    std::string value;
    for (const auto& e : run.Events("store"))
        if (e["key"] == key) value = e["value"];
    return value;
}

TEST(CharacterFlow, BuyChooseAndPlayWearingTheNewGolfer) {
    auto dir = runner_support::TempDir("characters");
    // The store returned by Open is a temporary, so this handle is dropped at the end of the
    // statement, before the run opens the same directory.
    engine::SqliteKeyValueStore::Open(dir / "progress.db")->SetInt("coins_collected", 620);
    // The drag goes 170 pixels to the left in shrinking steps (50, 50, 40, 30) over 0.2 s and must
    // end on golfer 1, whose key is checked below. The gaps between the clicks leave the row, the
    // purchase and the popup time to finish: the unlock press comes 1.25 s after the release.
    const std::string script = R"({"t": 1.0, "do": "click", "target": "HomeCharactersButton"}
{"t": 2.0, "do": "down", "x": 1200, "y": 960}
{"t": 2.05, "do": "move", "x": 1150, "y": 960}
{"t": 2.1, "do": "move", "x": 1100, "y": 960}
{"t": 2.15, "do": "move", "x": 1060, "y": 960}
{"t": 2.2, "do": "move", "x": 1030, "y": 960}
{"t": 2.25, "do": "up", "x": 1030, "y": 960}
{"t": 3.5, "do": "click", "target": "BtnUnlockCharacter"}
{"t": 5.0, "do": "click", "target": "BtnCloseUnlockPopup"}
{"t": 6.0, "do": "click", "target": "BtnChooseCharacter"}
)";
    GameRun run = RunGame("--scene LevelSelect --seconds 7 --data-dir " + dir.string(), dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    // The golfer costs 500, so 620 - 500 leaves 120.
    EXPECT_EQ(StoreValue(run, "coins_collected"), "120");
    EXPECT_EQ(StoreValue(run, "character_1"), "1");
    EXPECT_EQ(StoreValue(run, "selected_character"), "1");
    std::vector<std::string> analytics;
    for (const auto& e : run.Events("analytics")) analytics.push_back(e["name"]);
    // Success is reported before the click that caused it. Comparing the whole list also catches a
    // repeated or an extra event.
    EXPECT_EQ(analytics, (std::vector<std::string>{"FB_Purchase_Character_Success", "FB_Purchase_Character_Click"}));
    // A close counts only after an open: a close line that comes first copies a false flag into
    // closed and leaves it false.
    bool opened = false, closed = false;
    for (const auto& e : run.Events("popup")) {
        if (e["name"] != "UIUnlockCharacterPopup") continue;
        if (e["open"] == true) opened = true;
        if (e["open"] == false) closed = opened;
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
    auto screens = run.Events("screen");
    ASSERT_FALSE(screens.empty());
    // Choosing leaves the character screen, so the last screen reported has to be the map.
    EXPECT_EQ(screens.back()["name"], "ChapterMap");

}

// The release of the button that opened the screen is no drag of the row: the screen opens
// on the golfer played with, and a second later it is still centred, so Choose keeps it.
TEST(CharacterFlow, TheScreenOpensOnTheGolferPlayedWith) {
    // One run of the game per case: the golfer saved beforehand, the button that opens the screen
    // and the pointer device that presses it.
    struct Case {
        int saved;
        const char* button;
        const char* device;
    };
    const Case cases[] = {{0, "HomeCharactersButton", "touch"}, {3, "HomeCharactersButton", "touch"},
                          {9, "HomeCharactersButton", "touch"}, {0, "MapCharactersButton", "touch"},
                          {3, "MapCharactersButton", "touch"},  {9, "MapCharactersButton", "touch"},
                          {3, "HomeCharactersButton", "mouse"}, {9, "MapCharactersButton", "mouse"}};
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.saved) + " " + c.button + " " + c.device;
        auto dir = runner_support::TempDir("characters-open");
        {
            // The inner block ends the store's life before the game starts on the same directory.
            auto store = engine::SqliteKeyValueStore::Open(dir / "progress.db");
            store->SetInt("selected_character", c.saved);
            // The saved golfer is also marked as owned, so that the Choose button is there to
            // press for golfers 3 and 9.
            store->SetInt("character_" + std::to_string(c.saved), 1);
            store->SetInt("max_level_unlocked", 12);
            store->SetInt("is_first_time_play", 0);
        }
        // The map's button needs the run to start with a chapter and level given; the home button
        // starts from the plain scene.
        const bool map = std::string(c.button) == "MapCharactersButton";
        // Touch cases add no device field to the script lines, so only mouse cases name their
        // device.
        const std::string device = std::string(c.device) == "mouse" ? R"(, "device": "mouse")" : "";
        // The pointer was last seen far from the button, as after a tap elsewhere.
        const std::string script = R"({"t": 0.5, "do": "down", "x": 1800, "y": 1000)" + device + "}\n" +
                                   R"({"t": 0.55, "do": "up", "x": 1800, "y": 1000)" + device + "}\n" +
                                   R"({"t": 1.0, "do": "click", "target": ")" + c.button + "\"" + device + "}\n" +
                                   R"({"t": 2.1, "do": "click", "target": "BtnChooseCharacter"})" + "\n";
        GameRun run = RunGame(std::string("--scene LevelSelect --seconds 2.5 ") + (map ? "--chapter 1 --level 0 " : "") +
                                  "--data-dir " + dir.string(),
                              dir, script);
        // The trace is already held in run, so the directory can go before the checks, whatever
        // they find.
        std::filesystem::remove_all(dir);
        // A failed run is recorded and the loop goes on, so one bad case does not hide the others.
        if (run.exitCode != 0) {
            ADD_FAILURE() << label << ": " << run.stderrText;
            continue;
        }

        // Follows the latest screen line, so panel lines count only while the character screen is
        // the current one. The limit of 2.05 s ends the sample just before the Choose press at 2.1
        // s.
        bool open = false;
        std::vector<int> shown;
        for (const auto& e : run.trace) {
            if (e.value("event", "") == "screen") open = e["name"] == "Characters";
            if (open && e.value("event", "") == "character_panel" && e["t"].get<double>() <= 2.05)
                shown.push_back(e["character"].get<int>());
        }
        // Without this check an empty list would equal the empty expected list below and the case
        // would pass having seen nothing.
        ASSERT_FALSE(shown.empty()) << label;
        // Each panel line has to name the saved golfer: for 3, the list {3, 3} passes and {3, 4}
        // fails, even if the row came back later.
        EXPECT_EQ(shown, std::vector<int>(shown.size(), c.saved)) << label;
        // The seed was written outside the run, so a value here comes from a write made by the
        // Choose press, even though the number is unchanged.
        EXPECT_EQ(StoreValue(run, "selected_character"), std::to_string(c.saved)) << label;
    }
}

// Adds nothing to the play scene fixture; it only gives the test a suite name of its own.
class ChosenGolferInPlay : public game::testing::PlaySceneTest {};

TEST_F(ChosenGolferInPlay, TheGolferWearsTheChosenSkin) {
    for (int chosen : {0, 4, 9}) {
        // Stored before Open, so that the golfer built with the scene finds the choice.
        store->SetInt("selected_character", chosen);
        Open();
        // The clock runs on from one pass to the next, so the target is relative; a fixed 0.1
        // would already be past on the second pass.
        RunTo(engine.Time().time + 0.1);
        engine::GameObject* golfer = engine.Scenes().ActiveScene()->Find("Golfer");
        ASSERT_NE(golfer, nullptr);
        auto* character = golfer->GetComponent<game::PlayerCharacter>();
        ASSERT_NE(character, nullptr);
        ASSERT_NE(character->skeleton.Get(), nullptr);
        // Golfers count from 0 in the store and skins from 1, so choice 4 wears "char5".
        EXPECT_EQ(character->skeleton->SkinName(), "char" + std::to_string(chosen + 1));
    }
}

}  // namespace
