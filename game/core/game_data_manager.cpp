/*
 * Turns typed progress values into integer entries of the engine's key-value store and back.
 * Single gets and sets pass through Read and Write, which ask Store for the service on each call;
 * WriteTogether collects several sets in one transaction through a Writes object. Both ways build
 * their keys from the same constants and helpers, so a value written by one is found by the other.
 * Without a store, reads give 0 and writes are dropped.
 */
#include "game/core/game_data_manager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "game/core/game_constants.h"

namespace game {

using K = GameConstants;

// The setters of Writes only fill the batch; the values reach the store when the transaction in
// WriteTogether commits.
void GameDataManager::Writes::SetSelectedCharacter(int32_t characterID) {
    batch.SetInt(K::DATA_SELECTED_CHARACTER, characterID);
}
void GameDataManager::Writes::SetCharacterUnlocked(int32_t characterID) {
    batch.SetInt(CharacterUnlockedKey(characterID), 1);
}
void GameDataManager::Writes::SetLevelStars(int32_t chapterID, int32_t levelID, int32_t star) {
    batch.SetInt(LevelStarsKey(chapterID, levelID), star);
}
void GameDataManager::Writes::SetCoinsCollected(int32_t coinNum) { batch.SetInt(K::DATA_COINS_COLLECTED, coinNum); }
void GameDataManager::Writes::SetMaxLevelUnlocked(int32_t levelID) {
    batch.SetInt(K::DATA_MAX_LEVEL_UNLOCKED, levelID);
}

GameDataManager* GameDataManager::Instance() { return engine::PersistentInstance<GameDataManager>::Get(); }

void GameDataManager::Awake() { engine::PersistentInstance<GameDataManager>::Register(this); }

engine::KeyValueStore* GameDataManager::Store() const {
    auto* store = GetEngine().GetService<engine::KeyValueStore>();
    if (!store) {
        // The flag is mutable because reads are const and still have to remember that the warning
        // was given.
        if (!warnedNoStore) spdlog::warn("no key-value store: progress reads as a fresh install and is not saved");
        warnedNoStore = true;  // one line, not one per read
    }
    return store;
}

int32_t GameDataManager::Read(std::string_view key) const {
    auto* store = Store();
    // A key that was never written reads as 0, so 0 has to mean a fresh start for each value: no
    // stars, no coins, tutorials not yet played.
    return store ? store->GetInt(key, 0) : 0;
}

void GameDataManager::Write(std::string_view key, int32_t value) {
    if (auto* store = Store()) store->SetInt(key, value);
}

std::string GameDataManager::LevelStarsKey(int32_t chapterID, int32_t levelID) {
    // Chapter 2, level 7 gives "level_stars_2_7". The separator keeps pairs apart: without it, 1
    // and 11 would share a key with 11 and 1.
    return std::string(K::DATA_LEVEL_STARS) + std::to_string(chapterID) + "_" + std::to_string(levelID);
}

std::string GameDataManager::CharacterUnlockedKey(int32_t characterID) {
    return std::string(K::DATA_CHARACTER_UNLOCKED) + std::to_string(characterID);
}

int32_t GameDataManager::GetSelectedChapter() const { return Read(K::DATA_SELECTED_CHAPTER); }
void GameDataManager::SetSelectedChapter(int32_t chapterID) { Write(K::DATA_SELECTED_CHAPTER, chapterID); }
int32_t GameDataManager::GetSelectedLevel() const { return Read(K::DATA_SELECTED_LEVEL); }
void GameDataManager::SetSelectedLevel(int32_t levelID) { Write(K::DATA_SELECTED_LEVEL, levelID); }
int32_t GameDataManager::GetMaxLevelUnlocked() const {
    // The first level is always open: a damaged store must not lock the whole game.
    return std::max(0, Read(K::DATA_MAX_LEVEL_UNLOCKED));
}
void GameDataManager::SetMaxLevelUnlocked(int32_t levelID) { Write(K::DATA_MAX_LEVEL_UNLOCKED, levelID); }
int32_t GameDataManager::GetSelectedCharacter() const { return Read(K::DATA_SELECTED_CHARACTER); }
void GameDataManager::SetSelectedCharacter(int32_t characterID) { Write(K::DATA_SELECTED_CHARACTER, characterID); }

bool GameDataManager::GetCharacterUnlocked(int32_t characterID) const {
    if (characterID == 0) return true;  // the starting golfer is never locked, whatever the store says
    // Any value other than 1 counts as locked, including the 0 of a missing key.
    return Read(CharacterUnlockedKey(characterID)) == 1;
}
void GameDataManager::SetCharacterUnlocked(int32_t characterID) { Write(CharacterUnlockedKey(characterID), 1); }

int32_t GameDataManager::GetLevelStars(int32_t chapterID, int32_t levelID) const {
    return Read(LevelStarsKey(chapterID, levelID));
}
// Overwrites without comparing; a caller that must not lower the count checks first, as
// GameController::StoreWin does.
void GameDataManager::SetLevelStars(int32_t chapterID, int32_t levelID, int32_t star) {
    Write(LevelStarsKey(chapterID, levelID), star);
}

int32_t GameDataManager::GetCoinsCollected() const { return Read(K::DATA_COINS_COLLECTED); }
void GameDataManager::SetCoinsCollected(int32_t coinNum) { Write(K::DATA_COINS_COLLECTED, coinNum); }

bool GameDataManager::IsFirstTimePlay() const { return Read(K::DATA_FIRST_TIME_PLAY) == 0; }
void GameDataManager::SetFirstTimePlayed() { Write(K::DATA_FIRST_TIME_PLAY, 1); }
bool GameDataManager::IsFirstTimePlayWind() const { return Read(K::DATA_FIRST_TIME_PLAY_WIND) == 0; }
void GameDataManager::SetFirstTimePlayedWind() { Write(K::DATA_FIRST_TIME_PLAY_WIND, 1); }

bool GameDataManager::WriteTogether(const std::function<void(Writes&)>& fill) {
    auto* store = Store();
    // fill is not run at all in this case, so it should hold nothing but the sets.
    if (!store) return false;
    return store->Transaction([&fill](engine::KeyValueStore::Batch& batch) {
        // Writes refers to the batch and does not own it, so fill must not keep it beyond this
        // call.
        Writes writes(batch);
        fill(writes);
    });
}

}  // namespace game
