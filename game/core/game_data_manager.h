#pragma once
// The player's saved progress: every value is one int under a text key of the device
// key-value store. Nothing is cached: each get reads the store and each set writes it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/store/key_value_store.h"

namespace game {

class GameDataManager : public engine::Component {
public:
    /// The notice a player gets, once per run, when progress is not being kept.
    static constexpr const char* SAVE_PROBLEM_NOTICE = "Progress can't be saved right now";

    /// Reads and sets that belong together (a win's stars, coins and unlock; a purchase):
    /// the reads are made inside the transaction, and the sets land all at once or not at all.
    class Writes {
    public:
        int32_t GetCoinsCollected();
        int32_t GetLevelStars(int32_t chapterID, int32_t levelID);
        int32_t GetMaxLevelUnlocked();
        void SetSelectedCharacter(int32_t characterID);
        void SetCharacterUnlocked(int32_t characterID);
        void SetLevelStars(int32_t chapterID, int32_t levelID, int32_t star);
        void SetCoinsCollected(int32_t coinNum);
        void SetMaxLevelUnlocked(int32_t levelID);

    private:
        friend class GameDataManager;
        explicit Writes(engine::KeyValueStore::Batch& batch) : batch(batch) {}
        engine::KeyValueStore::Batch& batch;
    };
    /// May run again on a later frame while the store is held by another program: it must
    /// own what it captures.
    using Fill = std::function<void(Writes&)>;

    static GameDataManager* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Each setter is true when the value is saved, or waits for the store and will be.
    int32_t GetSelectedChapter() const;
    bool SetSelectedChapter(int32_t chapterID);
    int32_t GetSelectedLevel() const;
    bool SetSelectedLevel(int32_t levelID);
    /// Global number of the highest playable level; never below 0, whatever the store holds.
    int32_t GetMaxLevelUnlocked() const;
    bool SetMaxLevelUnlocked(int32_t levelID);
    int32_t GetSelectedCharacter() const;
    bool SetSelectedCharacter(int32_t characterID);
    /// Character 0 is always unlocked; another is unlocked exactly when its key holds 1.
    bool GetCharacterUnlocked(int32_t characterID) const;
    bool SetCharacterUnlocked(int32_t characterID);
    int32_t GetLevelStars(int32_t chapterID, int32_t levelID) const;
    bool SetLevelStars(int32_t chapterID, int32_t levelID, int32_t star);
    int32_t GetCoinsCollected() const;
    bool SetCoinsCollected(int32_t coinNum);
    /// True until the first-play tutorial has been completed (any non-zero value counts).
    bool IsFirstTimePlay() const;
    bool SetFirstTimePlayed();
    bool IsFirstTimePlayWind() const;
    bool SetFirstTimePlayedWind();

    /// Runs fill in one transaction. Failed, with nothing written, when there is no store,
    /// a read fails or the store cannot commit; the result holds the values written.
    engine::SaveResult WriteTogether(Fill fill);

    /// For the end of a level: writes still waiting for the store are told to the player.
    void CheckSavedAtLevelEnd();
    /// Logs why, and tells the player once per run that progress is not being kept.
    void TellSaveProblem(std::string_view why);

    static std::string LevelStarsKey(int32_t chapterID, int32_t levelID);
    static std::string CharacterUnlockedKey(int32_t characterID);

private:
    engine::KeyValueStore* Store() const;
    int32_t Read(std::string_view key) const;
    bool Write(std::string_view key, int32_t value);

    mutable bool warnedNoStore = false;
    bool toldSaveProblem = false;
    bool observing = false;
    double nextRetry = 0;
    double pendingSince = -1;  // real time the oldest waiting write began waiting; -1: none
};

}  // namespace game
