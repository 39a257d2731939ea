// The chapter map as a player meets it: which chapter and node it opens on, the marker's move
// after a win, paging by swipe and button, the locked overlay, node numbers, stars and locks.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/game_constants.h"
#include "game/level_select/map_sprite.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/level_select/ui_popup_options.h"
#include "game/level_select/ui_popup_select_level.h"
#include "map_fixture.h"

namespace game::testing {
namespace {

using K = GameConstants;

class ChapterMapTest : public MapSceneTest {
protected:
    engine::GameObject* Marker() { return Map().levelSelectionIcon.Get(); }
    /// The level node the marker sits on, or -1.
    int MarkerNode() {
        // The marker is a child of the node it marks, so its place is read from the hierarchy.
        // Marker() must not be null here, so this is for use after the map has been opened.
        engine::GameObject* parent = Marker()->Parent();
        auto* node = parent ? parent->GetComponent<UILevelItem>() : nullptr;
        return node ? node->levelItemInfo.levelID : -1;
    }
    int Saved(std::string_view key) { return store->GetInt(std::string(key)); }
    // Asks for the state in the hierarchy, so an object that is active itself but sits under a
    // hidden parent counts as not shown, as does an unset reference.
    bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get() && o->ActiveInHierarchy(); }
};

TEST_F(ChapterMapTest, AfterAWinTheMarkerShrinksMovesOnAtTheSwitchAndGrows) {
    // Progress counts levels across chapters: chapter 2, node 4 is 2 * 10 + 4 = 24. A maximum of
    // 25 is therefore the state just after winning it, with the next node newly open.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 25);
    Save(K::DATA_SELECTED_CHAPTER, 2);
    Save(K::DATA_SELECTED_LEVEL, 4);
    Open(true, true);
    EXPECT_EQ(Current().ChapterID(), 2);
    EXPECT_EQ(MarkerNode(), 4);
    EXPECT_TRUE(Map().movingIcon);
    EXPECT_EQ(Saved(K::DATA_SELECTED_LEVEL), 5);  // saved as the move starts
    // The request to move on is already spent when the move starts, while movingIcon carries the
    // rest of it.
    EXPECT_FALSE(LevelsManager::Instance()->goNextLevel);
    RunSeconds(0.5f);
    // The marker has shrunk to nothing by 0.5 s but changes node only at 0.65 s, so between the
    // two it must still belong to node 4.
    EXPECT_NEAR(Marker()->GetTransform().LocalScale().x, 0, 1e-3);
    EXPECT_EQ(MarkerNode(), 4);
    RunSeconds(0.17f);  // past 0.65 s
    EXPECT_EQ(MarkerNode(), 5);
    EXPECT_TRUE(Map().movingIcon);
    RunSeconds(0.5f);  // past 1.15 s
    EXPECT_NEAR(Marker()->GetTransform().LocalScale().x, 1, 1e-3);
    EXPECT_FALSE(Map().movingIcon);
}

TEST_F(ChapterMapTest, WinningAnOlderLevelAgainLeavesTheMarkerStill) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 25);
    Save(K::DATA_SELECTED_CHAPTER, 2);
    // Chapter 2, node 1 is level 21, well below the 25 already open, and the second argument of
    // Open is false here, unlike in the test above.
    Save(K::DATA_SELECTED_LEVEL, 1);
    Open(true, false);
    // Longer than the whole 1.15 s move, so a move that started late would show up as well.
    RunSeconds(1.2f);
    EXPECT_EQ(MarkerNode(), 1);
    EXPECT_FALSE(Map().movingIcon);
    EXPECT_EQ(Saved(K::DATA_SELECTED_LEVEL), 1);
}

TEST_F(ChapterMapTest, ALevelWonThatOpensANewChapterJumpsThereWithoutTheMove) {
    // The level won is 0 * 10 + 9 = 9 and the next is 10, which is chapter 10 / 10 = 1, node 10 %
    // 10 = 0. The marker would have to cross to another page, so the map opens there directly, and
    // the checks need no waiting.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 10);
    Save(K::DATA_SELECTED_CHAPTER, 0);
    Save(K::DATA_SELECTED_LEVEL, 9);
    Open(true, true);
    EXPECT_EQ(Current().ChapterID(), 1);
    EXPECT_EQ(MarkerNode(), 0);
    EXPECT_FALSE(Map().movingIcon);
    EXPECT_EQ(Saved(K::DATA_SELECTED_CHAPTER), 1);
    EXPECT_EQ(Saved(K::DATA_SELECTED_LEVEL), 0);
    EXPECT_TRUE(Shown(Map().previousChapterBtn));
}

TEST_F(ChapterMapTest, WinningTheVeryLastLevelStaysOnTheLastNodeAndCelebrates) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 160);  // one past the map, kept as stored
    // Chapter 15, node 9 is level 159, the last of 16 * 10. The next would be 160, which has no
    // node, so the selection must stay while the request to move on is still cleared.
    Save(K::DATA_SELECTED_CHAPTER, 15);
    Save(K::DATA_SELECTED_LEVEL, 9);
    Open(true, true);
    RunSeconds(1.2f);
    EXPECT_EQ(Current().ChapterID(), 15);
    EXPECT_EQ(MarkerNode(), 9);
    EXPECT_FALSE(Map().movingIcon);
    EXPECT_FALSE(LevelsManager::Instance()->goNextLevel);
    EXPECT_EQ(Saved(K::DATA_SELECTED_CHAPTER), 15);
    EXPECT_EQ(Saved(K::DATA_SELECTED_LEVEL), 9);
    EXPECT_EQ(Saved(K::DATA_MAX_LEVEL_UNLOCKED), 160);
    EXPECT_TRUE(Shown(Map().allClearObj));
    EXPECT_FALSE(Shown(Map().nextChapterBtn));
}

// The saved chapter and node, followed by the ones the map should open on.
struct SavedPlace {
    int chapter, level, wantChapter, wantLevel;
};

// Takes WithParamInterface and not TestWithParam, since the latter would bring in a second
// ::testing::Test base beside the one from ChapterMapTest.
class SavedPlaceTest : public ChapterMapTest, public ::testing::WithParamInterface<SavedPlace> {};

TEST_P(SavedPlaceTest, SavedSelectionsOutsideTheMapAreReadAsTheNearestPlace) {
    const SavedPlace c = GetParam();
    // With everything unlocked, the place reached depends on the saved selection alone and not on
    // locks.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 160);
    Save(K::DATA_SELECTED_CHAPTER, c.chapter);
    Save(K::DATA_SELECTED_LEVEL, c.level);
    Open();
    EXPECT_EQ(Current().ChapterID(), c.wantChapter);
    EXPECT_EQ(MarkerNode(), c.wantLevel);
    EXPECT_TRUE(Shown(Map().levelSelectionIcon));
}

// Chapter and node are limited separately: {16, 10} is too high in both and gives 15 and 9, {-3,
// -1} gives 0 and 0, and {99, 4} corrects the chapter to 15 but keeps node 4.
INSTANTIATE_TEST_SUITE_P(OutOfRange, SavedPlaceTest,
                         ::testing::Values(SavedPlace{16, 10, 15, 9}, SavedPlace{-3, -1, 0, 0}, SavedPlace{99, 4, 15, 4}));

TEST_F(ChapterMapTest, NodesShowNumbersStarsAndLocksFromTheSavedProgress) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 12);
    Save(K::DATA_SELECTED_CHAPTER, 1);
    // Stars are stored by chapter and node, so these two belong to the nodes numbered 11 and 12.
    Save(GameDataManager::LevelStarsKey(1, 0), 2);
    Save(GameDataManager::LevelStarsKey(1, 1), 3);
    Open();
    auto& btn = Map().levelBtnSprites;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        UILevelItem& node = Node(i);
        EXPECT_EQ(node.levelNumTxt->text, std::to_string(11 + i));
        // The maximum of 12 is itself playable and counts from zero: chapter 1 holds levels 10 to
        // 19, so nodes 0, 1 and 2 are open.
        EXPECT_EQ(node.btnSpr->sprite, i <= 2 ? btn[0] : btn[1]);  // 11-13 playable, 14 on locked
        const int stars = i == 0 ? 2 : i == 1 ? 3 : 0;
        // Stars light from the first one up: with 2 earned, s = 0 and s = 1 are active and s = 2
        // is not.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(node.stars[s]->ActiveSelf(), s < stars);
    }
    // The previous page shows chapter 0, all playable.
    UILevelItem* first = Map().previousChapterItem->LevelBtn(9);
    EXPECT_EQ(first->levelNumTxt->text, "10");
    EXPECT_EQ(first->btnSpr->sprite, btn[0]);
}

TEST_F(ChapterMapTest, TappingALockedNodeDoesNothingAndAPlayableOneOpensItsPopupOnce) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 12);
    Save(K::DATA_SELECTED_CHAPTER, 1);
    Open();
    Tap(DeviceOf(Node(3)));  // #14, locked
    // A popup follows its tap after about a tenth of a second, so the wait makes sure nothing
    // opens late.
    RunSeconds(0.3f);
    EXPECT_TRUE(Events("level_node").empty());
    EXPECT_FALSE(UILevelSelectManager::Instance()->popupSelectLevel->Object()->ActiveSelf());
    Tap(DeviceOf(Node(2)));  // #13
    RunSeconds(0.3f);
    ASSERT_EQ(Events("level_node").size(), 1u);
    EXPECT_EQ(Events("level_node")[0]["number"], 13);
    auto& popup = *UILevelSelectManager::Instance()->popupSelectLevel.Get();
    EXPECT_TRUE(popup.Object()->ActiveSelf());
    EXPECT_EQ(popup.levelTxt->GetText(), "#13");
    EXPECT_EQ(MarkerNode(), 2);
    // The stored ID counts from zero, 1 * 10 + 2 = 12, while the player sees one more, #13.
    EXPECT_EQ(LevelsManager::Instance()->currentLevelItemInfo.levelDataID, 12);
    EXPECT_EQ(LevelsManager::Instance()->currentChapterItemInfo.chapterID, 1);
}

TEST_F(ChapterMapTest, AChosenNodeSwellsAndReturnsAndItsPopupFollowsATenthOfASecondLater) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 5);
    Open();
    UILevelItem& node = Node(3);
    auto& popup = *UILevelSelectManager::Instance()->popupSelectLevel.Get();
    Tap(DeviceOf(node));
    // The choice is logged at the tap itself, ahead of the popup.
    ASSERT_EQ(Events("level_node").size(), 1u);
    EXPECT_FALSE(popup.Object()->ActiveSelf());
    float largest = node.GetTransform().LocalScale().x;
    bool popupBy005 = popup.Object()->ActiveSelf();
    for (int f = 0; f < 15; ++f) {  // 0.25 s
        Run(1);
        // The scale is sampled on each frame because the node is back at 1 by the end; a single
        // look after the loop would miss the peak.
        largest = std::max(largest, node.GetTransform().LocalScale().x);
        // The third frame is 3 / 60 = 0.05 s after the tap, halfway through the popup's delay, so
        // it must still be closed.
        if (f == 2) popupBy005 = popup.Object()->ActiveSelf();
    }
    EXPECT_FALSE(popupBy005);
    EXPECT_TRUE(popup.Object()->ActiveSelf());
    EXPECT_NEAR(largest, 1.75f, 0.05f);
    EXPECT_NEAR(node.GetTransform().LocalScale().x, 1, 1e-3);
}

TEST_F(ChapterMapTest, TwoQuickTapsLeaveTheMarkerItsOwnSize) {
    // The second tap lands while the first node is still swollen, before its popup covers the map.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 5);
    Open();
    Tap(DeviceOf(Node(1)));
    Tap(DeviceOf(Node(2)));
    ASSERT_EQ(Events("level_node").size(), 2u);
    // The marker is a child of its node, so leaving a node that is still swollen could carry that
    // scale over into its own. Once both animations have ended, marker and first node must each be
    // back at 1.
    RunSeconds(0.5f);
    EXPECT_EQ(MarkerNode(), 2);
    EXPECT_NEAR(Marker()->GetTransform().LocalScale().x, 1, 1e-3);
    EXPECT_NEAR(Node(1).GetTransform().LocalScale().x, 1, 1e-3);
}

TEST_F(ChapterMapTest, PressOnOneNodeAndReleaseOnAnotherChoosesNothing) {
    // Both nodes are playable with 9 unlocked, so a lock cannot be the reason that nothing is
    // chosen.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 9);
    Open();
    Touch(DeviceOf(Node(1)), DeviceOf(Node(2)));
    RunSeconds(0.3f);
    EXPECT_TRUE(Events("level_node").empty());
}

TEST_F(ChapterMapTest, TapsDuringTheMarkerMoveAreIgnored) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 1);
    Open(true, true);
    ASSERT_TRUE(Map().movingIcon);
    Tap(DeviceOf(Node(0)));
    RunSeconds(0.2f);
    EXPECT_TRUE(Events("level_node").empty());
    RunSeconds(1.2f);
    // The same tap is repeated once the waits add up to 1.4 s, beyond the 1.15 s move. It now
    // counts, which shows that the first was dropped because of the move and not because it missed
    // the node.
    Tap(DeviceOf(Node(0)));
    RunSeconds(0.2f);
    EXPECT_EQ(Events("level_node").size(), 1u);
}

TEST_F(ChapterMapTest, PagingStopsAtTheFirstAndLastChapters) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 160);
    Open();
    EXPECT_FALSE(Shown(Map().previousChapterBtn));
    SwipeRight();
    RunSeconds(0.4f);
    EXPECT_EQ(Current().ChapterID(), 0);
    for (int c = 1; c <= 15; ++c) {
        SwipeLeft();
        // A swipe made while the page still moves is ignored, so each one has to finish before the
        // next.
        RunSeconds(0.3f);
        ASSERT_EQ(Current().ChapterID(), c);
    }
    EXPECT_FALSE(Shown(Map().nextChapterBtn));
    EXPECT_TRUE(Shown(Map().previousChapterBtn));
    SwipeLeft();
    RunSeconds(0.4f);
    EXPECT_EQ(Current().ChapterID(), 15);
    // Up and down do not page.
    Touch({900, 800}, {920, 200});
    // Like the drag before it, this one goes 20 to the right and 600 along the screen. From the
    // last chapter only a page back is possible, so the small sideways part runs in the direction
    // that could still turn one.
    Touch({900, 200}, {920, 800});
    RunSeconds(0.4f);
    EXPECT_EQ(Current().ChapterID(), 15);
    // The page object that showed chapter 15 sits in the centre slot.
    EXPECT_EQ(Current().GetTransform().LocalPosition(), Map().chapterItemsPos[1]);
}

TEST_F(ChapterMapTest, ASecondSwipeWhileThePageMovesIsIgnored) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 160);
    Open();
    Map().MoveToNextChapter();
    Run(2);
    EXPECT_FALSE(Map().canMoveChapterUI);
    Map().MoveToNextChapter();
    // Current() changes when a move starts, not when it ends: the first call already made it 1,
    // and the second call, made two frames later, must not add another step.
    EXPECT_EQ(Current().ChapterID(), 1);
    RunSeconds(0.3f);
    EXPECT_TRUE(Map().canMoveChapterUI);
    Map().MoveToNextChapter();
    // Read without waiting, for the same reason.
    EXPECT_EQ(Current().ChapterID(), 2);
}

TEST_F(ChapterMapTest, SwipesAreIgnoredUnderAPopupAndOnTheHomeScreen) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 160);
    Open();
    UILevelSelectManager::Instance()->OpenOptionsPopup();
    Run(2);
    SwipeLeft();
    RunSeconds(0.4f);
    EXPECT_EQ(Current().ChapterID(), 0);
    // The popup is closed first, so that the next swipe is held back by the home screen alone.
    UILevelSelectManager::Instance()->uIPopupOptions->Object()->SetActive(false);
    Map().OpenHomeUI(true);
    SwipeLeft();
    RunSeconds(0.4f);
    EXPECT_EQ(Current().ChapterID(), 0);
    Map().OpenChapterSelectionUI(true);
    // With the popup closed and the chapters shown again, the same swipe works, which proves that
    // the earlier ones were blocked and not badly formed.
    SwipeLeft();
    RunSeconds(0.4f);
    EXPECT_EQ(Current().ChapterID(), 1);
}

TEST_F(ChapterMapTest, LockedOverlayCoversChaptersNotReachedYet) {
    // Level 19 is the last of chapter 1, so chapter 2 is locked by a single level.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 19);
    Save(K::DATA_SELECTED_CHAPTER, 1);
    Open();
    EXPECT_FALSE(Shown(Map().chapterLockedArea));
    Map().MoveToNextChapter();  // chapter 2 starts at 20
    EXPECT_TRUE(Shown(Map().chapterLockedArea));
    // The page must come to rest here, or the step back would be ignored. The overlay itself is
    // checked right after each call, as it does not wait for the page.
    RunSeconds(0.3f);
    Map().MoveToPreviousChapter();
    EXPECT_FALSE(Shown(Map().chapterLockedArea));
}

TEST_F(ChapterMapTest, TheMarkerShowsOnlyOnThePageOfTheSelectedChapter) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 160);
    Save(K::DATA_SELECTED_CHAPTER, 5);
    Save(K::DATA_SELECTED_LEVEL, 3);
    Open();
    EXPECT_TRUE(Shown(Map().levelSelectionIcon));
    Map().MoveToNextChapter();
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown(Map().levelSelectionIcon));
    // Going two chapters away matters: at chapter 7 the neighbours are 6 and 8, so no page shows
    // chapter 5 any more, and the marker must find its node again on the way back.
    Map().MoveToNextChapter();
    RunSeconds(0.3f);
    Map().MoveToPreviousChapter();
    RunSeconds(0.3f);
    Map().MoveToPreviousChapter();
    RunSeconds(0.3f);
    EXPECT_EQ(Current().ChapterID(), 5);
    EXPECT_TRUE(Shown(Map().levelSelectionIcon));
    EXPECT_EQ(MarkerNode(), 3);
}

TEST_F(ChapterMapTest, PagingAwayDuringTheMarkerMoveKeepsItOnTheSelectedChapter) {
    // The level just won is 4 * 10 + 3 = 43, so 44, node 4 of the same chapter, is the marker's
    // goal.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 44);
    Save(K::DATA_SELECTED_CHAPTER, 4);
    Save(K::DATA_SELECTED_LEVEL, 3);
    Open(true, true);
    Map().MoveToNextChapter();  // paging is not blocked by the move
    RunSeconds(0.8f);
    // The switch happened while chapter 5 was the current page.
    UIChapterItem* page = Map().levelSelectionIcon->Parent()->GetComponentInParent<UIChapterItem>();
    ASSERT_NE(page, nullptr);
    // The marker's own page is found by climbing from its node. It is the neighbour showing
    // chapter 4, not Current(), so the switch must follow the selected chapter and not the visible
    // page.
    EXPECT_EQ(page->ChapterID(), 4);
    EXPECT_EQ(MarkerNode(), 4);
    EXPECT_FALSE(Shown(Map().levelSelectionIcon));
    // Brings the total to 1.3 s, so the marker's move is over before the page turns back.
    RunSeconds(0.5f);
    Map().MoveToPreviousChapter();
    RunSeconds(0.3f);
    EXPECT_TRUE(Shown(Map().levelSelectionIcon));
}

TEST_F(ChapterMapTest, PagingTwoChaptersAwayDuringTheMarkerMoveStillMovesItOn) {
    // Two page moves fit in the 0.65 s wait; then no page shows the selected chapter at the
    // switch, and the marker must still reach the next node once that chapter comes back.
    struct Case {
        bool forward;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.forward ? "forward" : "back");
        // Progress is written again for each direction, because the first pass leaves 4 as the
        // saved level.
        Save(K::DATA_MAX_LEVEL_UNLOCKED, 74);
        Save(K::DATA_SELECTED_CHAPTER, 7);
        Save(K::DATA_SELECTED_LEVEL, 3);
        Open(true, true);
        ASSERT_TRUE(Map().movingIcon);
        auto away = [&] { c.forward ? Map().MoveToNextChapter() : Map().MoveToPreviousChapter(); };
        auto back = [&] { c.forward ? Map().MoveToPreviousChapter() : Map().MoveToNextChapter(); };
        away();
        // Long enough for one page move to end, and short enough for the second to start at 0.27 s
        // and finish before the switch at 0.65 s.
        RunSeconds(0.27f);
        away();
        RunSeconds(1.0f);
        // Two steps from chapter 7, which is 7 + 2 = 9 forward or 7 - 2 = 5 back.
        ASSERT_EQ(Current().ChapterID(), c.forward ? 9 : 5);
        EXPECT_FALSE(Map().movingIcon);
        back();
        RunSeconds(0.27f);
        back();
        RunSeconds(0.27f);
        ASSERT_EQ(Current().ChapterID(), 7);
        EXPECT_TRUE(Shown(Map().levelSelectionIcon));
        // Compares the object and not the node's ID, since a node 4 exists on the pages of other
        // chapters too.
        EXPECT_EQ(Map().levelSelectionIcon->Parent(), Node(4).Object());
        EXPECT_NEAR(Marker()->GetTransform().LocalScale().x, 1, 1e-3);
        EXPECT_EQ(Saved(K::DATA_SELECTED_LEVEL), 4);
    }
}

TEST_F(ChapterMapTest, WithoutItsDataFileTheMapNeverOpensEmpty) {
    // A player who has played before, then a build whose map file cannot be read.
    const auto assets = std::filesystem::temp_directory_path() / ("flickmoor-no-map-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets);
    // Set before Open, so both entries look for the map file in the new, empty directory.
    engine.GetService<SceneSetup>()->assetsDir = assets.string();
    Save(K::DATA_FIRST_TIME_PLAY, 1);
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 3);
    struct Case {
        const char* name;
        bool comingBackFromALevel;
    };
    for (Case c : {Case{"first entry", false}, Case{"back from a level", true}}) {
        SCOPED_TRACE(c.name);
        Open(c.comingBackFromALevel);
        EXPECT_TRUE(Shown(Map().homeUI));
        EXPECT_FALSE(Shown(Map().chapterSelectionObj));
        Map().OpenChaptersWithLoading();  // the home screen's play button
        // Leaves time for a delayed change of screen, so that staying on the home screen is a
        // lasting result and not one read too early.
        RunSeconds(2.5f);
        EXPECT_TRUE(Shown(Map().homeUI));
        EXPECT_FALSE(Shown(Map().chapterSelectionObj));
        EXPECT_TRUE(Events("loading").empty());
        EXPECT_TRUE(Shown(Map().dataErrorObj));
    }
    std::filesystem::remove_all(assets);
}

TEST_F(ChapterMapTest, APageGivenNoRecordKeepsWhatItShows) {
    Save(K::DATA_SELECTED_CHAPTER, 3);
    Open();
    UIChapterItem& page = Current();
    const MapSprite background = page.background->sprite;
    const std::string first = page.LevelBtn(0)->levelNumTxt->text;
    // The values above are copies taken before this call, so the checks below notice a page that
    // was cleared or filled anew.
    page.InitUI(nullptr);
    EXPECT_EQ(page.ChapterID(), 3);
    EXPECT_EQ(page.background->sprite, background);
    // Comparing with the map's own table shows that the page was properly filled to begin with;
    // two equal but empty pictures would satisfy the check before it.
    EXPECT_EQ(page.background->sprite, Map().chapterBgs[3]);
    EXPECT_EQ(page.wayLine->sprite, Map().wayLines[1]);  // odd chapters take the second path
    EXPECT_EQ(page.wayLine->color, Map().wayLinesColor[3]);
    EXPECT_EQ(page.LevelBtn(0)->levelNumTxt->text, first);
    // Chapter 3, node 0 is level 30, shown as 31.
    EXPECT_EQ(first, "31");
}

TEST_F(ChapterMapTest, TheCharacterScreenOpensFromTheMapAndLeadsBack) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 1);
    Open(true, true);
    Map().OnCharacterBtnClick();  // ignored while the marker moves
    EXPECT_TRUE(Shown(Map().chapterSelectionObj));
    // Outlasts the marker's move, which would otherwise block the button as it blocked the call
    // above.
    RunSeconds(1.2f);
    Tap(DeviceOf("MapCharactersButton"));
    EXPECT_TRUE(Shown(Map().characterSelectionUI));
    EXPECT_TRUE(Shown(Map().bigPos));
    EXPECT_FALSE(Shown(Map().chapterSelectionObj));
    EXPECT_FALSE(Shown(Map().homeUI));
    // Leads back to the chapter page and not to the home screen, although both are hidden while
    // the characters are shown.
    Tap(DeviceOf("ChapterMapButton"));
    EXPECT_TRUE(Shown(Map().chapterSelectionObj));
    EXPECT_TRUE(Shown(Map().chapterSelectionUI));
    EXPECT_FALSE(Shown(Map().characterSelectionUI));
}

}  // namespace
}  // namespace game::testing
