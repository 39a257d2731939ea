/*
 * Connects the level-select data, the saved progress and the three chapter pages. Start parses the
 * data file and fills the pages before it opens a screen, because opening the map falls back to
 * the home screen while dataLoaded is false. The pages are reused in rotation: a page move changes
 * which object counts as previous, current and next, then refills them from levelSelectData. The
 * marker is one object re-parented from node to node, so currentChapterID, the chapter it belongs
 * to, can differ from the chapter being viewed. LevelsManager::goNextLevel asks for the move after
 * a win, and either InitChapterUI or the marker routine uses it up.
 */
#include "game/level_select/level_select_controller.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/resources/resources.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_select_controller.h"
#include "game/core/game_constants.h"
#include "game/core/game_data_manager.h"
#include "game/level/levels_manager.h"
#include "game/look/text_wrap.h"
#include "game/level_select/ui_chapter_item.h"
#include "game/level_select/ui_level_item.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/level_select/ui_loading_screen.h"
#include "game/level_select/ui_popup_options.h"
#include "game/level_select/ui_popup_select_level.h"

namespace game {

namespace {

// With 16 chapters of 10 levels, a level's overall number is chapter * 10 + level, and 160 is the
// first number past the map.
constexpr int32_t CHAPTERS = GameConstants::MAX_CHAPTER_COUNT;
constexpr int32_t LEVELS = GameConstants::LEVEL_PER_CHAPTER;

// A reference that is not set is skipped, so a scene may leave out optional objects such as the
// all-clear sign.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

bool ActiveInScene(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.Get();
    return o && o->ActiveInHierarchy();
}

}  // namespace

LevelSelectController* LevelSelectController::Instance() { return engine::SceneInstance<LevelSelectController>::Get(); }

void LevelSelectController::Awake() { engine::SceneInstance<LevelSelectController>::Register(this); }

// A failed data load does not stop the start: the pages stay unfilled, but a screen still opens
// and swipes are still subscribed to.
void LevelSelectController::Start() {
    if (InitLevelSelectData()) InitChapterUI();
    LevelsManager* levels = LevelsManager::Instance();
    // The flag reads the other way round from its name: true means the home screen has already
    // been shown, so this entry goes to the map. The first entry shows home and sets it for the
    // next one.
    if (levels && levels->openHomeScene) {
        OpenChapterSelectionUI(true);
    } else {
        OpenHomeUI(true);
        if (levels) levels->openHomeScene = true;
    }
    // The subscription lasts for the whole scene, not just while the map is up, so OnSwipeDetected
    // checks the screen itself. The handler holds the life token because `this` must not be
    // touched once the component is gone.
    swipeSubscription = SwipeManager::AddOnSwipeDetected(
        [life = Life(), this](Swipe direction, engine::Vec2 velocity) {
            if (life->alive) OnSwipeDetected(direction, velocity);
        });
}

void LevelSelectController::OnDestroy() {
    if (swipeSubscription) SwipeManager::RemoveOnSwipeDetected(*swipeSubscription);
    swipeSubscription.reset();
}

// Reports one failure in three places: the log, the trace and the error panel. The panel is
// switched on even when it has no text object to fill.
void LevelSelectController::ShowDataError(const std::string& message) {
    spdlog::error("chapter map: {}", message);
    GetEngine().GetTrace().Write("error", {{"message", message}});
    if (auto* text = dataErrorText.Get()) {
        // Broken into lines to fit its panel, smaller only if it must.
        auto* box = text->Object()->GetComponent<engine::RectTransform>();
        // Without a RectTransform the limit is a box of 1e6 by 1e6, which in practice leaves the
        // size free. The font may shrink to 70% of its current size, for example from 40 to 28.
        const FittedText fitted = FitText(engine::UiTextMeasurer(GetEngine()), "The chapter map could not be read.\n" + message,
                                          box ? box->Size() : engine::Vec2{1e6f, 1e6f}, text->FontSize(),
                                          text->FontSize() * 0.7f, text->Bold());
        text->SetText(fitted.text);
        text->SetFontSize(fitted.size);
    }
    SetActive(dataErrorObj, true);
}

bool LevelSelectController::InitLevelSelectData() {
    // Cleared first, so a reload that fails closes the map. levelSelectData itself is replaced
    // only after a successful parse and is never half filled.
    dataLoaded = false;
    engine::Resources& resources = engine::Resources::Ensure(GetEngine(), assetsRoot);
    engine::Result<std::string> text = resources.LoadText(LEVEL_SELECT_DATA_PATH);
    if (!text) {
        ShowDataError(text.Error());
        return false;
    }
    engine::Result<LevelSelectData> parsed = ParseLevelSelectData(text.Value());
    if (!parsed) {
        ShowDataError(parsed.Error());
        return false;
    }
    levelSelectData = std::move(parsed.Value());
    dataLoaded = true;
    return true;
}

// The ID doubles as the index, which holds because the parser refuses a chapter whose ID differs
// from its place. The pointer leads into levelSelectData and is valid until the data is loaded
// again.
const ChapterItemInfo* LevelSelectController::GetChapterInfo(int chapterID) const {
    if (chapterID < 0 || static_cast<std::size_t>(chapterID) >= levelSelectData.chapterItemInfos.size()) return nullptr;
    return &levelSelectData.chapterItemInfos[static_cast<std::size_t>(chapterID)];
}

const LevelItemInfo* LevelSelectController::GetLevelInfo(int chapterID, int levelID) const {
    const ChapterItemInfo* chapter = GetChapterInfo(chapterID);
    if (!chapter || levelID < 0 || static_cast<std::size_t>(levelID) >= chapter->levelItemInfos.size()) return nullptr;
    return &chapter->levelItemInfos[static_cast<std::size_t>(levelID)];
}

// The unlock value counts from 0 across the whole map, so 159 means the last level is open but not
// yet won, and 160 means it is won. Without saved data the answer is false.
bool LevelSelectController::AllLevelsWon() const {
    GameDataManager* data = GameDataManager::Instance();
    return data && data->GetMaxLevelUnlocked() >= CHAPTERS * LEVELS;
}

// Needs levelSelectData to be loaded. Chooses the starting chapter and level, fills the three
// pages around that chapter and hides the arrow at either end of the map.
void LevelSelectController::InitChapterUI() {
    GameDataManager* data = GameDataManager::Instance();
    LevelsManager* levels = LevelsManager::Instance();
    // Saved values may be anything a store holds; the map only has chapters 0-15, levels 0-9.
    currentChapterID = std::clamp(data ? data->GetSelectedChapter() : 0, 0, CHAPTERS - 1);
    currentLevelID = std::clamp(data ? data->GetSelectedLevel() : 0, 0, LEVELS - 1);
    if (levels && levels->goNextLevel && data) {
        // After the very last level the unlock is one past the map (160): stay on the last chapter.
        const int32_t reached = std::clamp(data->GetMaxLevelUnlocked() / LEVELS, 0, CHAPTERS - 1);
        // A win that opened a new chapter jumps straight there. With chapter 2 selected and an
        // unlock of 30, reached is 3, so chapter 3, level 0 is selected. Clearing the flag keeps
        // MoveSelectedLevelIcon below from moving the marker on to level 1. When the chapter stays
        // the same, the flag is left set for that call to act on.
        if (currentChapterID < reached) {
            data->SetSelectedChapter(reached);
            data->SetSelectedLevel(0);
            currentChapterID = reached;
            currentLevelID = 0;
            levels->goNextLevel = false;
        }
    }
    // The slots are fixed at scene start: 0 left, 1 centre, 2 right. After the first page move
    // only the three role references tell which page is which.
    currentChapterItem = uIChapterItems[1];
    if (auto* page = currentChapterItem.Get()) page->InitUI(GetChapterInfo(currentChapterID));
    nextChapterItem = uIChapterItems[2];
    if (currentChapterID + 1 >= CHAPTERS) {
        if (auto* page = nextChapterItem.Get()) page->InitUI(nullptr);
        SetActive(nextChapterBtn, false);
    } else if (auto* page = nextChapterItem.Get()) {
        page->InitUI(GetChapterInfo(currentChapterID + 1));
    }
    previousChapterItem = uIChapterItems[0];
    if (currentChapterID - 1 < 0) {
        if (auto* page = previousChapterItem.Get()) page->InitUI(nullptr);
        SetActive(previousChapterBtn, false);
    } else if (auto* page = previousChapterItem.Get()) {
        page->InitUI(GetChapterInfo(currentChapterID - 1));
    }
    // Must come after the pages are filled and currentChapterItem is set, because the marker is
    // attached to a node of that page.
    MoveSelectedLevelIcon(currentLevelID);
    ActiveSelectedLevelIcon(currentChapterID);
    ActiveAllClear(currentChapterID);
    GetEngine().GetTrace().Write("chapter_map", {{"chapter", currentChapterID}, {"level", currentLevelID}});
}

void LevelSelectController::Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
}

// Takes the choice from LevelsManager, which must therefore hold the chosen records before this is
// called. The choice is stored as the selection so that the map opens on it next time.
void LevelSelectController::StartPlayGame() {
    LevelsManager* levels = LevelsManager::Instance();
    if (GameDataManager* data = GameDataManager::Instance(); data && levels) {
        data->SetSelectedChapter(levels->currentChapterItemInfo.chapterID);
        data->SetSelectedLevel(levels->currentLevelItemInfo.levelID);
    }
    if (auto* screen = loadingScreen.Get()) screen->StartLoad(LoadingType::MainGame);
}

void LevelSelectController::OpenChaptersWithLoading() {
    Click();
    if (!dataLoaded) {
        // Without the map's data there is neither a first level nor a map to open.
        ShowDataError("there is no chapter map to open");
        return;
    }
    GameDataManager* data = GameDataManager::Instance();
    // A first-time player skips the map and goes straight into chapter 0, level 0. Both the saved
    // selection and the LevelsManager records are set, since the play scene gets its level from
    // the latter.
    if (data && data->IsFirstTimePlay()) {
        const ChapterItemInfo* chapter = GetChapterInfo(0);
        const LevelItemInfo* level = GetLevelInfo(0, 0);
        if (!chapter || !level) {
            // No map data: there is no first level to go to either.
            ShowDataError("no first level to start");
            return;
        }
        data->SetSelectedChapter(0);
        data->SetSelectedLevel(0);
        if (LevelsManager* levels = LevelsManager::Instance()) {
            levels->currentChapterItemInfo = *chapter;
            levels->currentLevelItemInfo = *level;
        }
        if (auto* screen = loadingScreen.Get()) screen->StartLoad(LoadingType::MainGame);
        return;
    }
    if (auto* screen = loadingScreen.Get()) screen->StartLoad(LoadingType::LevelSelect);
}

// Each of the three Open functions passes `open` to its own screen and the opposite to the other
// two, so true leaves exactly one screen showing.
void LevelSelectController::OpenHomeUI(bool open) {
    ActiveHomeUI(open);
    ActiveCharacterSelection(!open);
    ActiveChapterSelection(!open);
}

void LevelSelectController::OpenChapterSelectionUI(bool open) {
    if (open && !dataLoaded) {
        // An unread map would be an empty sky with pickable nodes that lead nowhere; the home
        // screen keeps showing why.
        OpenHomeUI(true);
        return;
    }
    ActiveChapterSelection(open);
    ActiveCharacterSelection(!open);
    ActiveHomeUI(!open);
}

void LevelSelectController::OpenCharacterSelectionUI(bool open) {
    ActiveCharacterSelection(open);
    ActiveChapterSelection(!open);
    ActiveHomeUI(!open);
}

void LevelSelectController::ActiveHomeUI(bool open) {
    SetActive(homeObj, open);
    SetActive(homeUI, open);
    if (open) GetEngine().GetTrace().Write("screen", {{"name", "Home"}});
    if (!open) return;
    GameDataManager* data = GameDataManager::Instance();
    engine::SkeletonAnimation* golfer = characterAnim.Get();
    if (!data || !golfer) return;
    // Skin names count from 1 while characters count from 0: character 0 wears "char1". The sum is
    // done in 64 bits so that even the largest stored value cannot overflow. Setting the skin on
    // each opening picks up a character chosen since the last one.
    golfer->SetSkin("char" + std::to_string(int64_t{data->GetSelectedCharacter()} + 1));
    golfer->Initialize();
}

void LevelSelectController::ActiveChapterSelection(bool open) {
    SetActive(chapterSelectionObj, open);
    SetActive(chapterSelectionUI, open);
    if (open) GetEngine().GetTrace().Write("screen", {{"name", "ChapterMap"}});
}

void LevelSelectController::ActiveCharacterSelection(bool open) {
    SetActive(characterSelectionObj, open);
    SetActive(bigPos, open);
    SetActive(characterSelectionUI, open);
    if (!open) return;
    GetEngine().GetTrace().Write("screen", {{"name", "Characters"}});
    // The character carousel may not be in this build of the scene.
    CharacterSelectController* carousel = CharacterSelectController::Instance();
    GameDataManager* data = GameDataManager::Instance();
    // Puts the carousel on the saved character each time the screen opens.
    if (carousel && data) carousel->SetActiveItem(data->GetSelectedCharacter());
}

void LevelSelectController::OnCharacterBtnClick() {
    // Screen changes are refused while the marker travels between nodes, from the start of the
    // shrink to the end of the grow.
    if (movingIcon) return;
    Click();
    OpenCharacterSelectionUI(true);
}

void LevelSelectController::OnChapterBtnClick() {
    if (movingIcon) return;
    Click();
    OpenChapterSelectionUI(true);
}

// Only the horizontal part of a swipe counts, so diagonals page too. A swipe to the left pulls in
// the page on the right, which is the next chapter.
void LevelSelectController::OnSwipeDetected(Swipe direction, engine::Vec2) {
    if (!ActiveInScene(chapterSelectionObj)) return;
    switch (direction) {
        case Swipe::Left:
        case Swipe::UpLeft:
        case Swipe::DownLeft:
            MoveToNextChapter();
            break;
        case Swipe::Right:
        case Swipe::UpRight:
        case Swipe::DownRight:
            MoveToPreviousChapter();
            break;
        default:
            break;  // None, Up, Down and values outside the nine
    }
}

// Tells whether the level popup or the options popup is showing. Both page moves ask this, so
// neither swipes nor arrow buttons can turn the map behind an open popup.
bool LevelSelectController::PopupOpen() const {
    UILevelSelectManager* ui = UILevelSelectManager::Instance();
    if (!ui) return false;
    if (auto* p = ui->popupSelectLevel.Get(); p && p->Object()->ActiveInHierarchy()) return true;
    if (auto* p = ui->uIPopupOptions.Get(); p && p->Object()->ActiveInHierarchy()) return true;
    return false;
}

// Slides one chapter forward by rotating the three pages. With chapters 2, 3, 4 on the pages, the
// page of 2 goes to the right and is refilled with 5, giving 3, 4, 5.
void LevelSelectController::MoveToNextChapter() {
    UIChapterItem* current = currentChapterItem.Get();
    UIChapterItem* next = nextChapterItem.Get();
    UIChapterItem* previous = previousChapterItem.Get();
    if (PopupOpen() || !canMoveChapterUI || !current || !next || !previous) return;
    if (current->ChapterID() >= LAST_CHAPTER) return;
    Click();
    // Blocks further moves until the slide ends. A second move during the slide would start new
    // tweens on pages that are still between slots.
    canMoveChapterUI = false;
    engine::Tweener& tweens = GetEngine().Tweens();
    // The outgoing left page jumps to the right slot without a tween, while the other two slide
    // left by one slot each.
    previous->GetTransform().SetLocalPosition(chapterItemsPos[2]);
    tweens.LocalMove(current->GetTransform(), chapterItemsPos[0], chapterMoveTime);
    tweens.LocalMove(next->GetTransform(), chapterItemsPos[1], chapterMoveTime).OnComplete([life = Life(), this] {
        if (life->alive) canMoveChapterUI = true;
    });
    const int c = next->ChapterID();
    // From here on the roles shift: next becomes current, current becomes previous, and the page
    // that jumped becomes next. The local pointers still name the old roles.
    currentChapterItem = next;
    next->InitUI(GetChapterInfo(c));
    previousChapterItem = current;
    current->InitUI(GetChapterInfo(current->ChapterID()));
    nextChapterItem = previous;
    // On reaching chapter 15 there is nothing to put on the right, so the spare page keeps its old
    // content. It is not paged to, because a move from the last chapter is refused above; going
    // back refills it.
    if (c + 1 <= LAST_CHAPTER) previous->InitUI(GetChapterInfo(c + 1));
    SetActive(nextChapterBtn, c + 1 <= LAST_CHAPTER);
    SetActive(previousChapterBtn, true);
    ActiveSelectedLevelIcon(c);
    ActiveLockedArea(c);
    ActiveAllClear(c);
    GetEngine().GetTrace().Write("chapter_page", {{"chapter", c}});
}

// The mirror image of MoveToNextChapter: the right page jumps to the left slot and is refilled.
// From 2, 3, 4 the pages become 1, 2, 3.
void LevelSelectController::MoveToPreviousChapter() {
    UIChapterItem* current = currentChapterItem.Get();
    UIChapterItem* next = nextChapterItem.Get();
    UIChapterItem* previous = previousChapterItem.Get();
    if (PopupOpen() || !canMoveChapterUI || !current || !next || !previous) return;
    if (current->ChapterID() <= 0) return;
    Click();
    canMoveChapterUI = false;
    engine::Tweener& tweens = GetEngine().Tweens();
    next->GetTransform().SetLocalPosition(chapterItemsPos[0]);
    tweens.LocalMove(current->GetTransform(), chapterItemsPos[2], chapterMoveTime);
    tweens.LocalMove(previous->GetTransform(), chapterItemsPos[1], chapterMoveTime).OnComplete([life = Life(), this] {
        if (life->alive) canMoveChapterUI = true;
    });
    const int c = previous->ChapterID();
    currentChapterItem = previous;
    previous->InitUI(GetChapterInfo(c));
    previousChapterItem = next;
    // On reaching chapter 0 the spare page on the left keeps its old content, and the arrow to it
    // is hidden below.
    if (c - 1 >= 0) next->InitUI(GetChapterInfo(c - 1));
    nextChapterItem = current;
    current->InitUI(GetChapterInfo(current->ChapterID()));
    SetActive(previousChapterBtn, c - 1 >= 0);
    SetActive(nextChapterBtn, true);
    ActiveSelectedLevelIcon(c);
    ActiveLockedArea(c);
    ActiveAllClear(c);
    GetEngine().GetTrace().Write("chapter_page", {{"chapter", c}});
}

// A chapter is locked until its first level is unlocked: chapter 3 needs an unlock of 30, so 29
// still shows the cover. Without saved data the unlock counts as 0, which leaves only chapter 0
// open.
void LevelSelectController::ActiveLockedArea(int chapterID) {
    GameDataManager* data = GameDataManager::Instance();
    const int32_t unlocked = data ? data->GetMaxLevelUnlocked() : 0;
    SetActive(chapterLockedArea, int64_t{unlocked} < int64_t{chapterID} * LEVELS);
}

void LevelSelectController::ActiveAllClear(int chapterID) {
    SetActive(allClearObj, chapterID == LAST_CHAPTER && AllLevelsWon());
}

// The marker hangs on a node of a page object that is refilled with other chapters. It is hidden
// on those, or it would seem to mark the same level number in the wrong chapter.
void LevelSelectController::ActiveSelectedLevelIcon(int tempChapterID) {
    SetActive(levelSelectionIcon, tempChapterID == currentChapterID);
}

// The chapter is stored first because the marker's visibility is judged against currentChapterID.
// The marker goes onto the current page, so the chosen level must belong to the chapter being
// viewed.
void LevelSelectController::OnSelectLevel(int levelID, int chapteriD) {
    currentChapterID = chapteriD;
    currentLevelID = levelID;
    ActiveSelectedLevelIcon(chapteriD);
    MoveSelectedLevelIcon(levelID);
}

// Does nothing when the page, the node or the marker is missing, which leaves the marker where it
// was.
void LevelSelectController::PutMarkerOn(UIChapterItem* page, int levelID) {
    engine::GameObject* marker = levelSelectionIcon.Get();
    UILevelItem* node = page ? page->LevelBtn(levelID) : nullptr;
    if (!marker || !node) return;
    marker->SetParent(node->Object(), true);
    // The position is set after the re-parenting, since zero means the node's own origin only once
    // the node is the parent.
    marker->GetTransform().SetLocalPosition({0, 0, 0});
}

// Places the marker on the level at once. After a win it then starts the move to the following
// node: with level 4 selected, it sits on 4 and travels to 5.
void LevelSelectController::MoveSelectedLevelIcon(int levelID) {
    PutMarkerOn(currentChapterItem.Get(), levelID);
    LevelsManager* levels = LevelsManager::Instance();
    if (levels && levels->goNextLevel) StartCoroutine(MovingSelectedLevelIcon(levelID + 1));
}

UIChapterItem* LevelSelectController::PageShowing(int chapterID) const {
    for (const auto& page : uIChapterItems)
        if (page.Get() && page->ChapterID() == chapterID) return page.Get();
    return nullptr;
}

// Moves the marker in three steps: shrink for 0.5 s, re-parent at 0.65 s once it is surely
// invisible, then grow for 0.5 s. movingIcon is true throughout, about 1.15 s.
engine::Routine LevelSelectController::MovingSelectedLevelIcon(int nextLevelID) {
    LevelsManager* levels = LevelsManager::Instance();
    if (nextLevelID > LAST_LEVEL) {
        // The last level of the last chapter: there is no next node to move to.
        if (levels) levels->goNextLevel = false;
        co_return;
    }
    movingIcon = true;
    // The new level is stored and the flag cleared before the wait, so leaving the scene midway
    // neither loses the step nor repeats it on return.
    if (GameDataManager* data = GameDataManager::Instance()) data->SetSelectedLevel(nextLevelID);
    if (levels) levels->goNextLevel = false;
    engine::Engine& engine = GetEngine();
    engine::GameObject* marker = levelSelectionIcon.Get();
    if (marker) engine.Tweens().Scale(marker->GetTransform(), 0.0f, MARKER_SHRINK_TIME);
    engine.GetTrace().Write("marker", {{"action", "shrink"}, {"level", nextLevelID - 1}});
    co_await engine::WaitForSeconds{MARKER_SWITCH_TIME};
    // The page of the selected chapter, even if the player paged away meanwhile. Two quick
    // page moves leave no page showing it; the page object the marker sits on is the one that
    // shows that chapter again when the player comes back (the three pages rotate).
    currentLevelID = nextLevelID;
    UIChapterItem* page = PageShowing(currentChapterID);
    if (engine::GameObject* m = levelSelectionIcon.Get(); !page && m && m->Parent())
        page = m->Parent()->GetComponentInParent<UIChapterItem>();
    PutMarkerOn(page, nextLevelID);
    engine.GetTrace().Write("marker", {{"action", "grow"}, {"level", nextLevelID}});
    // Looked up again because the marker may have been destroyed during the wait. Without it no
    // tween would end the move, so movingIcon is reset here to free the screen buttons.
    marker = levelSelectionIcon.Get();
    if (!marker) {
        movingIcon = false;
        co_return;
    }
    engine.Tweens().Scale(marker->GetTransform(), 1.0f, MARKER_GROW_TIME).OnComplete([life = Life(), this] {
        if (!life->alive) return;
        movingIcon = false;
        GetEngine().GetTrace().Write("marker", {{"action", "still"}, {"level", currentLevelID}});
    });
}

}  // namespace game
