#pragma once
// Runs the selection scene: the home screen, the chapter map and the character screen; reads
// the level-select data; pages the three chapter pages on swipes and buttons; keeps the
// selection marker on the chosen level and moves it on after a win; starts a level behind the
// loading screen.
#include <array>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/level_select/level_select_data.h"
#include "game/level_select/map_sprite.h"
#include "game/level_select/swipe_manager.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace game {

class UIChapterItem;
class UILoadingScreen;

class LevelSelectController : public engine::Component {
public:
    static LevelSelectController* Instance();

    /// Marker timing: shrink, wait until the re-parent, grow.
    static constexpr float MARKER_SHRINK_TIME = 0.5f;
    static constexpr float MARKER_SWITCH_TIME = 0.65f;
    static constexpr float MARKER_GROW_TIME = 0.5f;
    static constexpr int LAST_CHAPTER = 15;
    static constexpr int LAST_LEVEL = 9;

    std::array<MapSprite, 16> chapterBgs;
    std::array<MapSprite, 2> wayLines;
    std::array<engine::Color, 16> wayLinesColor;
    std::array<MapSprite, 2> levelBtnSprites;
    /// Previous (0), current (1), next (2), as authored in their slots.
    std::array<engine::Ref<UIChapterItem>, 3> uIChapterItems;
    std::array<engine::Vec3, 3> chapterItemsPos{};
    float chapterMoveTime = 0.25f;
    engine::Ref<UIChapterItem> currentChapterItem, nextChapterItem, previousChapterItem;
    bool canMoveChapterUI = true;
    engine::Ref<engine::GameObject> homeObj, homeUI;
    engine::Ref<engine::SkeletonAnimation> characterAnim;
    engine::Ref<engine::GameObject> chapterSelectionObj, chapterSelectionUI;
    engine::Ref<engine::GameObject> nextChapterBtn, previousChapterBtn;
    engine::Ref<engine::GameObject> levelSelectionIcon;
    engine::Ref<engine::GameObject> chapterLockedArea;
    bool movingIcon = false;
    int32_t currentChapterID = 0, currentLevelID = 0;
    engine::Ref<engine::GameObject> characterSelectionObj, characterSelectionUI;
    engine::Ref<engine::GameObject> bigPos;
    engine::Ref<UILoadingScreen> loadingScreen;
    LevelSelectData levelSelectData;

    // Besides the fields above, the scene gives:
    /// Where the packaged resources are (the data file is read from there).
    std::string assetsRoot = "assets";
    /// Shown over the last page once every level has been won.
    engine::Ref<engine::GameObject> allClearObj;
    /// Shown, with the reason in `dataErrorText`, when the data file cannot be used.
    engine::Ref<engine::GameObject> dataErrorObj;
    engine::Ref<engine::Text> dataErrorText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Loads and checks the data file; false (with the reason logged, traced and shown) when the
    /// map cannot use it.
    bool InitLevelSelectData();
    void InitChapterUI();
    /// Null outside the data.
    const ChapterItemInfo* GetChapterInfo(int chapterID) const;
    const LevelItemInfo* GetLevelInfo(int chapterID, int levelID) const;
    bool HasData() const { return dataLoaded; }

    void StartPlayGame();
    void OpenChaptersWithLoading();
    void OpenHomeUI(bool open);
    void OpenChapterSelectionUI(bool open);
    void OpenCharacterSelectionUI(bool open);
    void ActiveHomeUI(bool open);
    void ActiveChapterSelection(bool open);
    void ActiveCharacterSelection(bool open);
    void OnCharacterBtnClick();
    void OnChapterBtnClick();
    void OnSelectLevel(int levelID, int chapteriD);
    void MoveToNextChapter();
    void MoveToPreviousChapter();
    void OnSwipeDetected(Swipe direction, engine::Vec2 swipeVelocity);
    bool PopupOpen() const;
    void MoveSelectedLevelIcon(int levelID);
    void ActiveSelectedLevelIcon(int tempChapterID);
    void ActiveLockedArea(int chapterID);
    engine::Routine MovingSelectedLevelIcon(int nextLevelID);

    /// Whether every level of the map has been won (the highest unlock is past the last level).
    bool AllLevelsWon() const;

private:
    void Click();
    void ActiveAllClear(int chapterID);
    void ShowDataError(const std::string& message);
    UIChapterItem* PageShowing(int chapterID) const;
    void PutMarkerOn(UIChapterItem* page, int levelID);

    bool dataLoaded = false;
    std::optional<engine::Event<Swipe, engine::Vec2>::HandlerId> swipeSubscription;
};

}  // namespace game
