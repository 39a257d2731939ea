// Saved values at the ends of their range, as an edited or damaged store may hold them: the
// game runs on them without overflowing and never saves a wrapped-round value.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/store/sqlite_key_value_store.h"
#include "tests/game/scenes/runner_support.h"

namespace {

// Each test writes an extreme value into a fresh progress store, runs the game headless on that
// data directory and judges it by its exit code and trace. The preset must come before the run,
// since the game reads the store for itself.
constexpr int32_t MAX = std::numeric_limits<int32_t>::max();

void Preset(const std::filesystem::path& dataDir, const char* key, int32_t value) {
    auto store = engine::SqliteKeyValueStore::Open(dataDir / "progress.db");
    // SetInt also creates the key, so a new directory needs no earlier run of the game.
    store->SetInt(key, value);
    store->SetInt("first_time_play", 1);
}

TEST(SavedExtremes, ACoinVideoAtTheMostCoinsKeepsTheMost) {
    const auto dir = runner_support::TempDir("coins-at-max");
    Preset(dir / "data", "coins_collected", MAX);
    auto run = runner_support::RunGame(
        "--scene LevelSelect --ads always --seconds 4 --data-dir " + (dir / "data").string(), dir,
        "{\"t\": 1, \"do\": \"click\", \"target\": \"CoinVideoButton\"}\n{\"t\": 2, \"do\": \"ad\", \"result\": \"complete\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.Events("ad").empty(), false);
    // Without this flag the loop would also pass a run that saved no coins. Adding the video's 50
    // to MAX does not fit an int32_t, so the saved text must still be MAX itself.
    bool saved = false;
    for (const auto& e : run.Events("store"))
        if (e.value("key", "") == "coins_collected") {
            saved = true;
            EXPECT_EQ(e.value("value", ""), std::to_string(MAX)) << "held at the most, never wrapped round";
        }
    EXPECT_TRUE(saved);
    std::filesystem::remove_all(dir);
}

TEST(SavedExtremes, TheLastCharacterIndexStillDressesTheGolfer) {
    const auto dir = runner_support::TempDir("character-at-max");
    Preset(dir / "data", "selected_character", MAX);
    auto run = runner_support::RunGame("--scene MainGame --chapter 0 --level 0 --seconds 2 --data-dir " +
                                           (dir / "data").string(),
                                       dir);
    // A clean exit and one level event show that the out-of-range index did not stop the scene
    // from opening.
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.Events("level").size(), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
