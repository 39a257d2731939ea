// The selection scene's interface: the coin counter's fit, the options popup's switches and
// links, and the level popup's number and stars.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/link_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_constants.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/level_select_links.h"
#include "game/level_select/swipe_manager.h"
#include "game/level_select/ui_loading_screen.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/level_select/ui_popup_options.h"
#include "game/level_select/ui_popup_select_level.h"
#include "map_fixture.h"

namespace game::testing {
namespace {

using K = GameConstants;

class LevelSelectUiTest : public MapSceneTest {
protected:
    // Dereferenced without a check, so a test must call Open before using this or Options.
    UILevelSelectManager& Ui() { return *UILevelSelectManager::Instance(); }
    UIPopupOptions& Options() { return *Ui().uIPopupOptions.Get(); }
};

TEST_F(LevelSelectUiTest, CoinCounterMovesItsIconAndWidensItsPlateWithTheNumber) {
    Open();
    EXPECT_EQ(Ui().coinNumTxt->GetText(), "0");
    // Starts below any real width so that the first count passes; after that each longer number
    // must be wider than the last.
    float lastWidth = -1;
    for (int coins : {7, 45, 450, 12345}) {
        SCOPED_TRACE(coins);
        Ui().UpdateCoinNumber(coins);
        const float w = Ui().coinNumTxt->GetRectTransform()->Size().x;
        EXPECT_EQ(Ui().coinNumTxt->GetText(), std::to_string(coins));
        EXPECT_GT(w, lastWidth);
        // Both follow from the number's width alone. At a width of 45 the icon sits at -50 - 45 =
        // -95 and the plate is (45 + 75) / 0.6 = 200 wide.
        EXPECT_FLOAT_EQ(Ui().coinIcon->AnchoredPosition().x, -50 - w);
        EXPECT_FLOAT_EQ(Ui().coinBG->Size().x, (w + 75) / 0.6f);
        lastWidth = w;
    }
}

TEST_F(LevelSelectUiTest, CoinCounterShowsTheSavedCoinsWhenTheSceneOpens) {
    // Saved before Open, because the counter takes its first value while the scene is being
    // opened.
    Save(K::DATA_COINS_COLLECTED, 830);
    Open();
    EXPECT_EQ(Ui().coinNumTxt->GetText(), "830");
}

TEST_F(LevelSelectUiTest, MusicSwitchedOffStaysOffWhenThePopupOpensAgain) {
    Open();
    SoundManager& sound = *SoundManager::Instance();
    ASSERT_TRUE(sound.isMusicOn);
    Ui().OpenOptionsPopup();
    // Gives the popup time to finish opening, so the tap lands on the switch where it comes to
    // rest.
    RunSeconds(0.4f);
    EXPECT_TRUE(Options().bgmToggle->IsOn());
    Tap(DeviceOf("MusicToggle"));
    EXPECT_FALSE(sound.isMusicOn);
    EXPECT_TRUE(sound.isSfxOn);
    // The default of -1 keeps a missing key from passing as the stored 0.
    EXPECT_EQ(store->GetInt(std::string(K::DATA_MUSIC_ONOFF), -1), 0);
    Tap(DeviceOf("OptionsClose"));
    RunSeconds(0.4f);
    EXPECT_FALSE(Options().Object()->ActiveSelf());
    Ui().OpenOptionsPopup();
    RunSeconds(0.4f);
    // The switch is set from the saved value on reopening. Sound effects were left alone and must
    // still be on.
    EXPECT_FALSE(Options().bgmToggle->IsOn());
    EXPECT_TRUE(Options().sfxToggle->IsOn());
    EXPECT_FALSE(sound.isMusicOn);  // showing the setting did not flip it again
}

TEST_F(LevelSelectUiTest, TheOptionsButtonWaitsForTheMarker) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 1);
    Open(true, true);
    // The request is refused while the marker travels and is not queued: the popup appears only
    // when asked for again after the 1.2 s.
    ASSERT_TRUE(Map().movingIcon);
    Ui().OpenOptionsPopup();
    Run(1);
    EXPECT_FALSE(Options().Object()->ActiveSelf());
    RunSeconds(1.2f);
    Ui().OpenOptionsPopup();
    Run(1);
    EXPECT_TRUE(Options().Object()->ActiveSelf());
}

TEST_F(LevelSelectUiTest, LevelPopupShowsTheNumberAndTheSavedStars) {
    Save(GameDataManager::LevelStarsKey(3, 6), 2);
    Open();
    auto& popup = *Ui().popupSelectLevel.Get();
    struct Case {
        int chapter, level;
        const char* text;
        int stars;
    };
    // The number shown is chapter x 10 + level + 1, as both indices count from 0: 3 x 10 + 6 + 1 =
    // 37 and 15 x 10 + 9 + 1 = 160. Levels without a saved result show no stars.
    for (Case c : {Case{3, 6, "#37", 2}, Case{0, 0, "#1", 0}, Case{15, 9, "#160", 0}}) {
        SCOPED_TRACE(c.text);
        LevelItemInfo level(c.level, 0, {});
        ChapterItemInfo chapter;
        chapter.chapterID = c.chapter;
        popup.RefreshUI(level, chapter);
        EXPECT_EQ(popup.levelTxt->GetText(), c.text);
        // Stars fill from the first: with two earned, indices 0 and 1 are on and 2 is off.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(popup.stars[s]->ActiveSelf(), s < c.stars);
    }
}

TEST_F(LevelSelectUiTest, LevelPopupSlidesInWithAnOvershootAndOutBeforeHiding) {
    Open();
    auto& popup = *Ui().popupSelectLevel.Get();
    engine::RectTransform& panel = *popup.popupContent.Get();
    engine::Image& backdrop = *popup.bg.Get();
    popup.OpenPopup(LevelItemInfo(0, 0, {}), ChapterItemInfo{});
    EXPECT_TRUE(popup.Object()->ActiveSelf());
    // Checked before any frame runs: opening itself must place the panel 600 below its rest and
    // clear the backdrop, or the first frame would flash the finished popup.
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, -600);
    EXPECT_FLOAT_EQ(backdrop.Alpha(), 0);
    float highest = -600;
    for (int f = 0; f < 30; ++f) {  // 0.5 s, past the 0.35 s slide
        Run(1);
        // Sampled on every frame, since the overshoot is gone again by the time the slide ends.
        highest = std::max(highest, panel.AnchoredPosition().y);
    }
    EXPECT_GT(highest, 1.0f);  // the panel springs past its place and settles
    EXPECT_NEAR(panel.AnchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(backdrop.Alpha(), 0.6f, 1e-3);

    popup.OnCloseBtnClick();
    float lowest = 0;
    for (int f = 0; f < 12; ++f) {  // 0.2 s: still on its way out
        Run(1);
        lowest = std::min(lowest, panel.AnchoredPosition().y);
    }
    EXPECT_LT(lowest, -1.0f);  // it draws back before it leaves upwards
    // The object stays active during the slide, because hiding it at once would cut the animation
    // off.
    EXPECT_TRUE(popup.Object()->ActiveSelf());
    // Now 0.45 s after the close, the slide is over. The panel ends 600 above its place, opposite
    // to where it came in.
    RunSeconds(0.25f);
    EXPECT_FALSE(popup.Object()->ActiveSelf());
    EXPECT_NEAR(panel.AnchoredPosition().y, 600, 1e-3);
    EXPECT_NEAR(backdrop.Alpha(), 0, 1e-3);
}

TEST_F(LevelSelectUiTest, EitherPopupOpenStopsThePaging) {
    // Everything is unlocked, so a locked chapter cannot be the reason the page stays put.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 160);
    Open();
    auto openLevel = [&] { Ui().popupSelectLevel->OpenPopup(LevelItemInfo(0, 0, {}), ChapterItemInfo{}); };
    auto openOptions = [&] { Ui().OpenOptionsPopup(); };
    // Each lambda has its own type; wrapping them in std::function lets one list hold both.
    for (auto open : {std::function<void()>(openLevel), std::function<void()>(openOptions)}) {
        // Read afresh for each popup, because every round ends one chapter further on.
        const int before = Map().currentChapterItem->ChapterID();
        open();
        Run(2);
        // The swipe and the direct call are separate ways to turn the page, and an open popup has
        // to stop both.
        Map().OnSwipeDetected(Swipe::Left, {});
        Map().MoveToNextChapter();
        RunSeconds(0.3f);
        EXPECT_EQ(Map().currentChapterItem->ChapterID(), before);
        // Switched off directly, without the closing animation. Both are hidden, whichever one
        // this round opened.
        Ui().popupSelectLevel->Object()->SetActive(false);
        Ui().uIPopupOptions->Object()->SetActive(false);
        // The same swipe now works, which shows that the popup was what held the page.
        Map().OnSwipeDetected(Swipe::Left, {});
        RunSeconds(0.3f);
        EXPECT_EQ(Map().currentChapterItem->ChapterID(), before + 1);
    }
}

TEST_F(LevelSelectUiTest, PlayHidesTheLevelPopupAtOnceAndStartsTheLoading) {
    Open();
    auto& popup = *Ui().popupSelectLevel.Get();
    popup.OpenPopup(LevelItemInfo(0, 0, {}), ChapterItemInfo{});
    RunSeconds(0.4f);
    popup.OnPlayBtnClick();
    // No frame runs after the click, so the popup must vanish within the call and not slide out as
    // it does when closed.
    EXPECT_FALSE(popup.Object()->ActiveSelf());
    EXPECT_TRUE(Map().loadingScreen->Object()->ActiveInHierarchy());
    auto loads = Events("loading");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["type"], "MainGame");
}

TEST_F(LevelSelectUiTest, LinkButtonsOpenOnlyWebAddressesThatAreSet) {
    Open();
    std::vector<std::string> opened;
    // Stands in for the browser: it records the address and reports success.
    Ui().openLink = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Ui().links = ParseLevelSelectLinks(R"J({"rateUs": "https://store.example/app", "socialPage": "javascript:alert(1)"})J");
    Options().OnRateUsClick();
    Options().OnFacebookLikeClick();  // refused when read
    Ui().OnMoreGameClick();           // not set
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app"}));
    auto links = Events("link_button");
    // Each click is logged, including those that open nothing; the opened flag tells them apart.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0]["opened"], true);
    EXPECT_EQ(links[1]["opened"], false);
    EXPECT_EQ(links[2]["opened"], false);
}

// A browser may open a link only from the release's own handler, before the game hears of the
// release: the press on a link button tells the platform the address and where the button is.
TEST_F(LevelSelectUiTest, APressOnALinkButtonArmsItsAddressAndPlaceUntilTheRelease) {
    auto opener = std::make_shared<engine::RecordingLinkOpener>();
    // Put in place before Open, so the scene's buttons meet the recorder from the start.
    engine.SetService<engine::ILinkOpener>(opener);
    Open(false);
    RunSeconds(1);
    const std::string url = "https://store.example/maker";
    Ui().links = ParseLevelSelectLinks(R"J({"moreGames": "https://store.example/maker"})J");
    const engine::Vec2 at = DeviceOf("MoreGamesButton");
    engine::Input& in = engine.GetInput();

    in.FeedTouch(0, engine::TouchPhase::Began, at);
    Run(2);
    ASSERT_EQ(opener->armed.size(), 1u) << "armed at the press, before any release";
    EXPECT_EQ(opener->armed[0].first, url);
    const engine::Rect place = opener->armed[0].second;
    // The rectangle handed over must contain the press but be narrower than a third of the screen,
    // so a touch elsewhere does not count as the button.
    EXPECT_TRUE(place.Contains(at));
    EXPECT_LT(place.width, engine.GetInput().ScreenWidth() / 3.0f) << "the button's own rectangle";
    EXPECT_TRUE(opener->opened.empty());

    in.FeedTouch(0, engine::TouchPhase::Ended, at);
    Run(1);
    // The release adds a second entry that ends the first, and the link itself is opened just
    // once.
    ASSERT_EQ(opener->armed.size(), 2u);
    EXPECT_EQ(opener->armed[1].first, "") << "the release ends it";
    EXPECT_EQ(opener->opened, std::vector<std::string>{url}) << "the click opens it once";
}

TEST_F(LevelSelectUiTest, PressesThatOpenNoLinkArmNothingAndASlideOffOpensNothing) {
    const std::string url = "https://store.example/maker";
    struct Case {
        const char* what;
        const char* settings;
        const char* button;
        bool slideOff;
        bool mouse;
        // The addresses expected in order. A press on a link arms it and the release ends that,
        // even when the finger slid off; where no link applies there is no entry at all.
        std::vector<std::string> armed;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"tapped by the mouse", R"({"moreGames": "https://store.example/maker"})", "MoreGamesButton", false, true, {url, ""}, {url}},
        {"slid off before the release", R"({"moreGames": "https://store.example/maker"})", "MoreGamesButton", true, false,
         {url, ""}, {}},
        {"no address set", R"({"rateUs": "https://store.example/maker"})", "MoreGamesButton", false, false, {}, {}},
        {"a button with no link", R"({"moreGames": "https://store.example/maker"})", "HomeOptionsButton", false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, so nothing recorded earlier is counted again.
        auto opener = std::make_shared<engine::RecordingLinkOpener>();
        engine.SetService<engine::ILinkOpener>(opener);
        Open(false);
        RunSeconds(1);
        Ui().links = ParseLevelSelectLinks(c.settings);
        const engine::Vec2 at = DeviceOf(c.button);
        // A point in the middle of the width and at a tenth of the height, meant to lie off the
        // button so that the release there is no click.
        const engine::Vec2 off{engine.GetInput().ScreenWidth() * 0.5f, engine.GetInput().ScreenHeight() * 0.1f};
        Touch(at, c.slideOff ? off : at, c.mouse);
        std::vector<std::string> armed;
        // Only the addresses are compared here; the test above covers the rectangle.
        for (const auto& [address, place] : opener->armed) armed.push_back(address);
        EXPECT_EQ(armed, c.armed);
        EXPECT_EQ(opener->opened, c.opened);
    }
}

TEST_F(LevelSelectUiTest, TheShippedBuildHasNoLinkAddresses) {
    Open();
    // Nothing is put into the links first, so these are the values the scene opens with.
    EXPECT_TRUE(Ui().links.rateUs.empty());
    EXPECT_TRUE(Ui().links.moreGames.empty());
    EXPECT_TRUE(Ui().links.socialPage.empty());
}

}  // namespace
}  // namespace game::testing
