// The saved progress as the store holds it: key texts, defaults, and the readings the
// rules depend on.
#include <cstdint>
#include <functional>
#include <string>

#include "tests/game/core/play_scene_fixture.h"

#include "game/core/game_data_manager.h"

namespace game::testing {
namespace {

class SavedProgressTest : public PlaySceneTest {
protected:
    void SetUp() override {
        // The managers are available as soon as the scene is active; no frame has to run first.
        Open("LevelSelect");  // carries the run's managers
        data = GameDataManager::Instance();
        // Open's own assertion only returns from Open. This one fails SetUp itself, and GoogleTest
        // then skips the test body, so no test dereferences a null pointer.
        ASSERT_NE(data, nullptr);
    }
    // Not owned: the manager belongs to the engine's scenes and is fetched anew for each test.
    GameDataManager* data = nullptr;
};

// Nothing is stored here, so each value is a default. Character 0 is open without a key, while
// character 1 needs one.
TEST_F(SavedProgressTest, AFreshInstallReadsAsTheStartOfTheGame) {
    EXPECT_EQ(data->GetSelectedChapter(), 0);
    EXPECT_EQ(data->GetSelectedLevel(), 0);
    EXPECT_EQ(data->GetMaxLevelUnlocked(), 0);
    EXPECT_EQ(data->GetSelectedCharacter(), 0);
    EXPECT_EQ(data->GetCoinsCollected(), 0);
    EXPECT_EQ(data->GetLevelStars(0, 0), 0);
    EXPECT_TRUE(data->GetCharacterUnlocked(0));
    EXPECT_FALSE(data->GetCharacterUnlocked(1));
    EXPECT_TRUE(data->IsFirstTimePlay());
    EXPECT_TRUE(data->IsFirstTimePlayWind());
}

// Pairs a single setter call with the exact key text and the number it should leave in the store.
// Saved games depend on these texts, so a renamed key would make existing progress read as
// missing.
struct KeyCase {
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<void(GameDataManager&)> set;
    const char* key;
    int value;
};

class SavedKeyTest : public SavedProgressTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SavedKeyTest, EachSetterWritesItsOwnKeyAtOnce) {
    const KeyCase& c = GetParam();
    c.set(*data);
    // No frame or separate save runs after the setter, so the write has to be immediate. The value
    // is compared as text, and "(absent)" can't equal any number, so a wrong key fails even where
    // the expected value is small.
    EXPECT_EQ(store->GetString(c.key, "(absent)"), std::to_string(c.value));
}

// A star key holds the chapter first and then the level, so stars for chapter 12, level 3 go to
// level_stars_12_3. The underscore keeps that apart from chapter 1, level 23. Coins are stored as
// given, even -40, and unlocking a character stores 1 under its own id.
INSTANTIATE_TEST_SUITE_P(
    Keys, SavedKeyTest,
    ::testing::Values(
        KeyCase{"SelectedChapter", [](GameDataManager& d) { d.SetSelectedChapter(7); }, "selected_chapter", 7},
        KeyCase{"SelectedLevel", [](GameDataManager& d) { d.SetSelectedLevel(4); }, "selected_level", 4},
        KeyCase{"MaxLevel", [](GameDataManager& d) { d.SetMaxLevelUnlocked(10); }, "max_level_unlocked", 10},
        KeyCase{"Character", [](GameDataManager& d) { d.SetSelectedCharacter(3); }, "selected_character", 3},
        KeyCase{"StarsOfChapter12Level3", [](GameDataManager& d) { d.SetLevelStars(12, 3, 2); }, "level_stars_12_3", 2},
        KeyCase{"StarsOfChapter2Level7", [](GameDataManager& d) { d.SetLevelStars(2, 7, 3); }, "level_stars_2_7", 3},
        KeyCase{"Coins", [](GameDataManager& d) { d.SetCoinsCollected(1250); }, "coins_collected", 1250},
        KeyCase{"NoRangeCheck", [](GameDataManager& d) { d.SetCoinsCollected(-40); }, "coins_collected", -40},
        KeyCase{"CharacterUnlockStoresOne", [](GameDataManager& d) { d.SetCharacterUnlocked(4); }, "character_4", 1},
        KeyCase{"FirstPlayDone", [](GameDataManager& d) { d.SetFirstTimePlayed(); }, "first_time_play", 1},
        KeyCase{"WindTutorialSeen", [](GameDataManager& d) { d.SetFirstTimePlayedWind(); }, "first_time_play_wind", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// read returns a bool so that flags and numbers fit one table; a numeric getter is compared inside
// its lambda.
struct ReadCase {
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* key;
    int stored;
    std::function<bool(GameDataManager&)> read;
    bool expected;
};

class SavedReadTest : public SavedProgressTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SavedReadTest, StoredValuesReadAsTheRulesSay) {
    const ReadCase& c = GetParam();
    // Written straight to the store, which allows values that the setters do not produce, such as
    // 2 for a character.
    store->SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(*data), c.expected);
}

bool Character(GameDataManager& d, int id) { return d.GetCharacterUnlocked(id); }

// The two kinds of flag read differently. A character other than 0 is unlocked only by exactly 1,
// so 2 leaves it locked. A first-time flag is pending only at exactly 0, so 7 and -1 both mean
// done. The highest unlocked level is returned as stored, except that a negative value reads as 0;
// INT32_MIN checks the far end of that range.
INSTANTIATE_TEST_SUITE_P(
    Reads, SavedReadTest,
    ::testing::Values(
        ReadCase{"CharacterZeroIgnoresItsKey", "character_0", 0, [](auto& d) { return Character(d, 0); }, true},
        ReadCase{"CharacterThreeWithTwoIsLocked", "character_3", 2, [](auto& d) { return Character(d, 3); }, false},
        ReadCase{"CharacterThreeWithOneIsUnlocked", "character_3", 1, [](auto& d) { return Character(d, 3); }, true},
        ReadCase{"OtherCharactersKeysDoNotCount", "character_3", 1, [](auto& d) { return Character(d, 4); }, false},
        ReadCase{"FirstPlayZeroIsPending", "first_time_play", 0, [](auto& d) { return d.IsFirstTimePlay(); }, true},
        ReadCase{"FirstPlayOneIsDone", "first_time_play", 1, [](auto& d) { return d.IsFirstTimePlay(); }, false},
        ReadCase{"FirstPlayAnyNonZeroIsDone", "first_time_play", 7, [](auto& d) { return d.IsFirstTimePlay(); }, false},
        ReadCase{"FirstPlayNegativeIsDone", "first_time_play", -1, [](auto& d) { return d.IsFirstTimePlay(); }, false},
        ReadCase{"WindZeroIsPending", "first_time_play_wind", 0, [](auto& d) { return d.IsFirstTimePlayWind(); }, true},
        ReadCase{"WindNonZeroIsSeen", "first_time_play_wind", 3, [](auto& d) { return d.IsFirstTimePlayWind(); }, false},
        ReadCase{"MaxLevelAsStored", "max_level_unlocked", 17, [](auto& d) { return d.GetMaxLevelUnlocked() == 17; }, true},
        // A damaged store keeps the first level open.
        ReadCase{"NegativeMaxLevelOpensTheFirstLevel", "max_level_unlocked", -3,
                 [](auto& d) { return d.GetMaxLevelUnlocked() == 0; }, true},
        ReadCase{"LowestMaxLevelOpensTheFirstLevel", "max_level_unlocked", INT32_MIN,
                 [](auto& d) { return d.GetMaxLevelUnlocked() == 0; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedProgressTest, ReadsAreNeverCached) {
    // Reading before the direct write matters: a manager that cached values would hold the 0 from
    // here and miss the 75.
    EXPECT_EQ(data->GetCoinsCollected(), 0);
    store->SetInt("coins_collected", 75);  // written behind the manager's back
    EXPECT_EQ(data->GetCoinsCollected(), 75);
    EXPECT_EQ(data->GetLevelStars(3, 1), 0);
    store->SetInt("level_stars_3_1", 2);
    EXPECT_EQ(data->GetLevelStars(3, 1), 2);
    // Stars were stored for chapter 3, level 1; swapping the two numbers must not find them.
    EXPECT_EQ(data->GetLevelStars(1, 3), 0) << "chapter and level are not one number";
}

TEST_F(SavedProgressTest, WritesThatBelongTogetherLandTogetherOrNotAtAll) {
    store->SetInt("coins_collected", 600);
    // The callback collects its changes in w, and the return value tells whether they were
    // committed. This is the shape of a purchase: 600 coins less 500 leaves 100, with character 5
    // unlocked and selected in the same commit.
    ASSERT_TRUE(data->WriteTogether([](GameDataManager::Writes& w) {
        w.SetCoinsCollected(100);
        w.SetCharacterUnlocked(5);
        w.SetSelectedCharacter(5);
    }));
    EXPECT_EQ(data->GetCoinsCollected(), 100);
    EXPECT_TRUE(data->GetCharacterUnlocked(5));
    EXPECT_EQ(data->GetSelectedCharacter(), 5);

    store->SetFailWrites(true);  // a full disk
    // The failed batch would have set the coins to 0 and stored three stars. Afterwards the coins
    // still read 100 and the star key does not exist, so neither half got through.
    EXPECT_FALSE(data->WriteTogether([](GameDataManager::Writes& w) {
        w.SetCoinsCollected(0);
        w.SetLevelStars(0, 0, 3);
    }));
    store->SetFailWrites(false);
    EXPECT_EQ(data->GetCoinsCollected(), 100);
    // Checks for the key, since GetLevelStars would return 0 for a missing entry as well as for a
    // stored 0.
    EXPECT_FALSE(store->HasKey("level_stars_0_0"));
}

// A plain TEST with its own engine, because the fixture's constructor installs a store. Without
// one, setters do nothing, reads give their defaults and WriteTogether reports false, so a caller
// can tell that nothing was kept.
TEST(SavedProgressWithoutStore, ReadsAsAFreshInstallAndWritesNothing) {
    engine::Engine engine;
    RegisterScenes(engine);
    ASSERT_TRUE(engine.Scenes().LoadScene("LevelSelect"));
    engine.Scenes().ActivatePending();
    GameDataManager* data = GameDataManager::Instance();
    ASSERT_NE(data, nullptr);
    data->SetCoinsCollected(500);
    EXPECT_EQ(data->GetCoinsCollected(), 0);
    EXPECT_TRUE(data->IsFirstTimePlay());
    EXPECT_FALSE(data->WriteTogether([](GameDataManager::Writes& w) { w.SetCoinsCollected(1); }));
}

}  // namespace
}  // namespace game::testing
