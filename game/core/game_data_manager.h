#pragma once
// The player's saved progress: every value is one int under a text key of the device
// key-value store. Nothing is cached: each get reads the store and each set writes it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/store/key_value_store.h"

namespace game {

class GameDataManager : public engine::Component {
public:
    /// Sets that belong together (a win's stars, coins and unlock; a purchase) and must
    /// land in the store all at once or not at all.
    class Writes {
    public:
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

    static GameDataManager* Instance();

    void Awake() override;

    int32_t GetSelectedChapter() const;
    void SetSelectedChapter(int32_t chapterID);
    int32_t GetSelectedLevel() const;
    void SetSelectedLevel(int32_t levelID);
    /// Global number of the highest playable level; never below 0, whatever the store holds.
    int32_t GetMaxLevelUnlocked() const;
    void SetMaxLevelUnlocked(int32_t levelID);
    int32_t GetSelectedCharacter() const;
    void SetSelectedCharacter(int32_t characterID);
    /// Character 0 is always unlocked; another is unlocked exactly when its key holds 1.
    bool GetCharacterUnlocked(int32_t characterID) const;
    void SetCharacterUnlocked(int32_t characterID);
    int32_t GetLevelStars(int32_t chapterID, int32_t levelID) const;
    void SetLevelStars(int32_t chapterID, int32_t levelID, int32_t star);
    int32_t GetCoinsCollected() const;
    void SetCoinsCollected(int32_t coinNum);
    /// True until the first-play tutorial has been completed (any non-zero value counts).
    bool IsFirstTimePlay() const;
    void SetFirstTimePlayed();
    bool IsFirstTimePlayWind() const;
    void SetFirstTimePlayedWind();

    /// Commits every set made by fill in one transaction. False, with nothing written,
    /// when there is no store or the store cannot commit.
    bool WriteTogether(const std::function<void(Writes&)>& fill);

    static std::string LevelStarsKey(int32_t chapterID, int32_t levelID);
    static std::string CharacterUnlockedKey(int32_t characterID);

private:
    engine::KeyValueStore* Store() const;
    int32_t Read(std::string_view key) const;
    void Write(std::string_view key, int32_t value);

    mutable bool warnedNoStore = false;
};

}  // namespace game
