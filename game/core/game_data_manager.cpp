/*
 * Reads and writes the player's progress through the engine's KeyValueStore, looked up anew for
 * each operation. Single values pass through Read and Write; sets that must land together pass
 * through WriteTogether, which hands the caller a Writes over the transaction's batch. Both routes
 * build keys with the same helpers, so they meet on the same entries. Meanwhile Update keeps
 * retrying writes the store could not take, and trouble from the observer, Start, Update or a
 * level's end ends in TellSaveProblem.
 */
#include "game/core/game_data_manager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "game/core/game_constants.h"
#include "game/ingame_ui/notice_display.h"

namespace game {

using K = GameConstants;

namespace {

constexpr float SAVE_PROBLEM_NOTICE_SECONDS = 3.0f;
// Writes held up by another program are tried again this often, each try waiting only a
// few milliseconds, so a held store costs the game almost nothing.
constexpr double RETRY_PERIOD_SECONDS = 0.25;
// Writes waiting this long are told to the player, as a failed save is.
constexpr double PENDING_TOO_LONG_SECONDS = 5.0;

// The first level is always open: a damaged store must not lock the whole game.
int32_t PlayableMaxLevel(int32_t stored) { return std::max(0, stored); }

}  // namespace

int32_t GameDataManager::Writes::GetCoinsCollected() { return batch.GetInt(K::DATA_COINS_COLLECTED, 0); }
int32_t GameDataManager::Writes::GetLevelStars(int32_t chapterID, int32_t levelID) {
    return batch.GetInt(LevelStarsKey(chapterID, levelID), 0);
}
// Held at 0 like the getter outside a transaction, so an unlock worked out in here starts from the
// same level the rest of the game sees: a stored -3 reads as 0 in both.
int32_t GameDataManager::Writes::GetMaxLevelUnlocked() {
    return PlayableMaxLevel(batch.GetInt(K::DATA_MAX_LEVEL_UNLOCKED, 0));
}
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

// When Register refuses this object it stops before touching the store, so `observing` stays false
// and its OnDestroy leaves the registered manager's observer in place.
void GameDataManager::Awake() {
    if (!engine::PersistentInstance<GameDataManager>::Register(this)) return;
    auto* store = GetEngine().GetService<engine::KeyValueStore>();
    if (!store) return;
    // The observer holds a Ref and not `this`: a report that comes after the manager is gone finds
    // null and does nothing.
    engine::Ref<GameDataManager> self(this);
    store->SetFailureObserver([self](std::string_view why) {
        if (GameDataManager* d = self.Get()) d->TellSaveProblem(why);
    });
    observing = true;
}

// Limited to the registered instance because the once-per-run flag belongs to each object; a
// duplicate would show the notice a second time.
void GameDataManager::Start() {
    // A store in memory or read-only keeps nothing: the player hears of it before playing.
    if (auto* store = GetEngine().GetService<engine::KeyValueStore>(); store && Instance() == this) {
        const std::string problem = store->SaveProblem();
        if (!problem.empty()) TellSaveProblem(problem);
    }
}

void GameDataManager::Update() {
    auto* store = GetEngine().GetService<engine::KeyValueStore>();
    if (!store || !store->HasPendingWrites()) {
        // Forgets the old wait, so the next hold-up counts its five seconds from its own
        // beginning.
        pendingSince = -1;
        return;
    }
    const double now = GetEngine().Time().realTime;
    // Set only on the first frame that finds writes waiting. Later writes joining the queue don't
    // restart the clock, and it runs on frames that skip the retry below.
    if (pendingSince < 0) pendingSince = now;
    if (now < nextRetry) return;
    nextRetry = now + RETRY_PERIOD_SECONDS;
    if (store->RetryPendingWrites() == engine::SaveStatus::Saved) return;
    // Away from a level's end (on the map, in the golfers screen) nobody else would say so.
    if (!toldSaveProblem && now - pendingSince >= PENDING_TOO_LONG_SECONDS)
        TellSaveProblem("the store has been held by another program for " +
                        std::to_string(static_cast<int>(now - pendingSince)) + " s; saves are waiting");
}

void GameDataManager::OnDestroy() {
    if (!observing) return;
    if (auto* store = GetEngine().GetService<engine::KeyValueStore>()) store->SetFailureObserver(nullptr);
}

// Tries at once, whatever Update's retry timer says, and tells the player after a single held try
// instead of after five seconds.
void GameDataManager::CheckSavedAtLevelEnd() {
    auto* store = Store();
    if (!store || !store->HasPendingWrites()) return;
    if (store->RetryPendingWrites() == engine::SaveStatus::Pending)
        TellSaveProblem("the store is held by another program; the level's progress is still waiting to be saved");
}

void GameDataManager::TellSaveProblem(std::string_view why) {
    spdlog::error("progress can't be saved: {}", why);
    if (toldSaveProblem) return;
    // Update reads this flag too: without it, a long hold-up would be logged again at every retry,
    // about four times a second.
    toldSaveProblem = true;
    NoticeDisplay::Show(GetEngine(), SAVE_PROBLEM_NOTICE, SAVE_PROBLEM_NOTICE_SECONDS);
}

engine::KeyValueStore* GameDataManager::Store() const {
    auto* store = GetEngine().GetService<engine::KeyValueStore>();
    if (!store) {
        if (!warnedNoStore) spdlog::warn("no key-value store: progress reads as a fresh install and is not saved");
        warnedNoStore = true;  // one line, not one per read
    }
    return store;
}

// A missing key and a missing store both give 0, so 0 has to be a sound starting value for
// everything saved here: no stars, no coins, the first golfer.
int32_t GameDataManager::Read(std::string_view key) const {
    auto* store = Store();
    return store ? store->GetInt(key, 0) : 0;
}

bool GameDataManager::Write(std::string_view key, int32_t value) {
    auto* store = Store();
    return store && store->SetInt(key, value).Kept();
}

// The underscore keeps pairs apart: chapter 1 level 12 ends in "1_12" and chapter 11 level 2 in
// "11_2", where both would otherwise end in "112". Changing the format would leave stars already
// saved under keys nobody reads.
std::string GameDataManager::LevelStarsKey(int32_t chapterID, int32_t levelID) {
    return std::string(K::DATA_LEVEL_STARS) + std::to_string(chapterID) + "_" + std::to_string(levelID);
}

std::string GameDataManager::CharacterUnlockedKey(int32_t characterID) {
    return std::string(K::DATA_CHARACTER_UNLOCKED) + std::to_string(characterID);
}

int32_t GameDataManager::GetSelectedChapter() const { return Read(K::DATA_SELECTED_CHAPTER); }
bool GameDataManager::SetSelectedChapter(int32_t chapterID) { return Write(K::DATA_SELECTED_CHAPTER, chapterID); }
int32_t GameDataManager::GetSelectedLevel() const { return Read(K::DATA_SELECTED_LEVEL); }
bool GameDataManager::SetSelectedLevel(int32_t levelID) { return Write(K::DATA_SELECTED_LEVEL, levelID); }
int32_t GameDataManager::GetMaxLevelUnlocked() const { return PlayableMaxLevel(Read(K::DATA_MAX_LEVEL_UNLOCKED)); }
// Overwrites without comparing: 4 written over a stored 9 leaves 4. A caller that must only raise
// the value compares first, best inside WriteTogether.
bool GameDataManager::SetMaxLevelUnlocked(int32_t levelID) { return Write(K::DATA_MAX_LEVEL_UNLOCKED, levelID); }
int32_t GameDataManager::GetSelectedCharacter() const { return Read(K::DATA_SELECTED_CHARACTER); }
bool GameDataManager::SetSelectedCharacter(int32_t characterID) {
    return Write(K::DATA_SELECTED_CHARACTER, characterID);
}

bool GameDataManager::GetCharacterUnlocked(int32_t characterID) const {
    if (characterID == 0) return true;  // the starting golfer is never locked, whatever the store says
    return Read(CharacterUnlockedKey(characterID)) == 1;
}
bool GameDataManager::SetCharacterUnlocked(int32_t characterID) { return Write(CharacterUnlockedKey(characterID), 1); }

int32_t GameDataManager::GetLevelStars(int32_t chapterID, int32_t levelID) const {
    return Read(LevelStarsKey(chapterID, levelID));
}
bool GameDataManager::SetLevelStars(int32_t chapterID, int32_t levelID, int32_t star) {
    return Write(LevelStarsKey(chapterID, levelID), star);
}

int32_t GameDataManager::GetCoinsCollected() const { return Read(K::DATA_COINS_COLLECTED); }
bool GameDataManager::SetCoinsCollected(int32_t coinNum) { return Write(K::DATA_COINS_COLLECTED, coinNum); }

// What is stored is "already played", so a fresh store's 0 means first time. With no store this
// stays true even after SetFirstTimePlayed, which then returns false.
bool GameDataManager::IsFirstTimePlay() const { return Read(K::DATA_FIRST_TIME_PLAY) == 0; }
bool GameDataManager::SetFirstTimePlayed() { return Write(K::DATA_FIRST_TIME_PLAY, 1); }
bool GameDataManager::IsFirstTimePlayWind() const { return Read(K::DATA_FIRST_TIME_PLAY_WIND) == 0; }
bool GameDataManager::SetFirstTimePlayedWind() { return Write(K::DATA_FIRST_TIME_PLAY_WIND, 1); }

engine::SaveResult GameDataManager::WriteTogether(Fill fill) {
    auto* store = Store();
    // An empty fill is turned away here, since calling an empty std::function throws.
    if (!store || !fill) return {};
    // The fill is moved into the callback, which may run again after this call has returned.
    return store->Transaction([fill = std::move(fill)](engine::KeyValueStore::Batch& batch) {
        // Made anew for each run around that run's batch, which it only refers to; a fill must not
        // keep it for later.
        Writes writes(batch);
        fill(writes);
    });
}

}  // namespace game
