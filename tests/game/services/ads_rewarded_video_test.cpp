// Watch-video buttons in the play scene: the 30 s wait and its notice numbers, the coin and
// extra-ball rewards, a skipped video, and several buttons at once.
#include "tests/game/ingame_ui/effects_fixture.h"

#include <charconv>

#include "engine/core/automation.h"
#include "engine/services/ads_local.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/rewarded_video_button.h"

namespace game::testing {
namespace {

// These tests drive the watch-video button from press to reward against a local ad service, a fake
// wall clock and an automation hook, all installed by the base fixture before a scene opens. A
// press either starts a video or shows a notice; FinishVideo then ends the video, and its outcome
// reaches the subscribed buttons a frame later. What follows is read from the trace, the store and
// the scene's own texts. Game time moves through RunTo and the wait between videos through the
// clock, so each can pass without the other.
constexpr int COIN = static_cast<int>(E::VideoRewardType::Coin);
constexpr int SAVE_ME = static_cast<int>(E::VideoRewardType::SaveMe);
constexpr double EPOCH = 1798761600.0;

// Derived fixtures differ in the ads mode they hand to the constructor. The mode is fixed there
// because the services must be in place before a test opens its scene.
class RewardedVideoTest : public EffectsSceneTest {
protected:
    explicit RewardedVideoTest(engine::AdsMode mode = engine::AdsMode::AlwaysReady) {
        // A wall clock the test moves by exact amounts, apart from game time.
        auto c = std::make_unique<engine::FakeClock>(EPOCH);
        // The raw pointer is taken before the move, which leaves c null. It does not own the clock
        // and must not be used after the engine lets the clock go.
        clock = c.get();
        engine.SetClock(std::move(c));
        ads = std::make_shared<engine::LocalRewardedAds>(mode);
        engine.SetService<engine::IRewardedAds>(ads);
        engine.SetService(automation);
    }

    void OpenLevel() {
        store->SetInt("first_time_play", 1);
        Open();
        RunTo(0.2);
    }

    /// A watch-video button of the test's own, shown and subscribed.
    RewardedVideoButton* MakeButton(const char* name, int type = COIN) {
        engine::GameObject* o = engine.Scenes().ActiveScene()->CreateObject(name);
        auto* b = o->AddComponent<RewardedVideoButton>();
        b->rewardType = type;
        // A button subscribes 0.1 s after it shows, so 0.15 s of game time passes before it is
        // handed out. A video ended sooner would find it not listening.
        RunTo(engine.Time().time + 0.15);
        EXPECT_TRUE(b->IsSubscribed());
        return b;
    }

    /// Ends the video on screen as the runner's `ad` action does; the outcome arrives in the next frame.
    void FinishVideo(bool completed) {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its
        // own checks. The hook is tested first because calling an empty one would throw.
        ASSERT_TRUE(automation->finishAd) << "the video screen answers the hook";
        ASSERT_TRUE(automation->finishAd(completed));
        RunTo(engine.Time().time + 0.05);
    }

    // Holds every notice traced so far, oldest first, so a test that compares the whole list also
    // proves that no other notice appeared.
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (const auto& n : Events("notice")) out.push_back(n["text"]);
        return out;
    }
    int Coins() const { return GameDataManager::Instance()->GetCoinsCollected(); }
    bool TimeStored() const { return !store->GetString(RewardedVideoButton::TimeKey()).empty(); }
    // A running total since the start of the test; a test with several videos compares it with a
    // count taken earlier.
    std::size_t Shown() const { return Events("ad", {{"action", "show"}}).size(); }

    engine::FakeClock* clock = nullptr;
    std::shared_ptr<engine::LocalRewardedAds> ads;
    std::shared_ptr<engine::Automation> automation = std::make_shared<engine::Automation>();
};

TEST_F(RewardedVideoTest, WaitNoticeCountsDownTheThirtySecondsAfterACompletedVideo) {
    OpenLevel();
    RewardedVideoButton* button = MakeButton("WatchButton");
    EXPECT_TRUE(button->IsActionAvailable()) << "no video was ever completed";
    button->OnClick(COIN);
    ASSERT_EQ(Shown(), 1u);
    FinishVideo(true);
    ASSERT_TRUE(TimeStored());

    struct Step {
        double after;          // seconds of wall clock since the completion
        const char* notice;    // nullptr: the video starts instead
    };
    // The remaining time is cut down to whole seconds, not rounded: after 10.5 s, 19.5 s are left
    // and the notice says 19; after 29.5 s it says 0 although the button is still blocked. At
    // exactly 30 s the wait is over.
    const Step steps[] = {{10, "Please wait 20 seconds for the next ad"},
                          {10.5, "Please wait 19 seconds for the next ad"},
                          {29.5, "Please wait 0 seconds for the next ad"},
                          {30, nullptr}};
    double clockAt = 0;
    for (const Step& s : steps) {
        // The steps hold times since the completion while Advance takes a difference, so the clock
        // moves by 10, 0.5, 19 and 0.5 s.
        clock->Advance(s.after - clockAt);
        clockAt = s.after;
        const std::size_t noticesBefore = Notices().size(), shownBefore = Shown();
        button->OnClick(COIN);
        RunTo(engine.Time().time + 2.0);  // each notice has the screen to itself
        if (s.notice) {
            ASSERT_EQ(Notices().size(), noticesBefore + 1) << s.after;
            EXPECT_EQ(Notices().back(), s.notice);
            EXPECT_EQ(Shown(), shownBefore);
        } else {
            EXPECT_EQ(Notices().size(), noticesBefore);
            EXPECT_EQ(Shown(), shownBefore + 1) << "available again from 30 s on";
        }
    }
}

TEST_F(RewardedVideoTest, CompletionTimeIsExactUtcTextAndBadOrFutureTimesDoNotBlock) {
    OpenLevel();
    RewardedVideoButton* button = MakeButton("WatchButton");
    // An eighth of a second has an exact binary form, and added to EPOCH it still fits a double
    // without rounding. The check for equality below can therefore be strict, and a time stored in
    // whole seconds would fail it.
    clock->Advance(0.125);
    button->OnClick(COIN);
    FinishVideo(true);
    const std::string text = store->GetString(RewardedVideoButton::TimeKey());
    double back = 0;
    // from_chars ignores the locale, so a decimal comma would end the number early and lose the
    // fraction.
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc());
    EXPECT_EQ(back, EPOCH + 0.125) << text;
    EXPECT_EQ(text.find(','), std::string::npos);
    EXPECT_FALSE(button->IsActionAvailable());
    EXPECT_EQ(button->SecondsToWait(), 30);

    // Some of these get past a careless parser: from_chars reads the digits before the comma and
    // reports success, and it accepts nan and inf as numbers. The digits before the comma equal
    // EPOCH, only 0.125 s ago, so taking them as a time would block the button.
    for (const char* stored : {"", "not a time", "1798761600,5", "nan", "inf"}) {
        store->SetString(RewardedVideoButton::TimeKey(), stored);
        EXPECT_TRUE(button->IsActionAvailable()) << "'" << stored << "' reads as no video";
    }
    char future[64];
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    auto end = std::to_chars(future, future + sizeof future, EPOCH + 3600).ptr;
    store->SetString(RewardedVideoButton::TimeKey(), std::string(future, end));
    EXPECT_TRUE(button->IsActionAvailable()) << "a clock set back must not block the videos for good";
    EXPECT_EQ(button->SecondsToWait(), 0);
}

TEST_F(RewardedVideoTest, CoinVideoPaysFiftyAndEveryCounterShowsTheNewTotal) {
    OpenLevel();
    GameDataManager::Instance()->SetCoinsCollected(120);
    UIInGameManager& hud = *UIInGameManager::Instance();
    hud.OpenPopupWinLose(true, 3);
    // Leaves time for the popup's button to subscribe, which takes 0.1 s from when it shows.
    RunTo(engine.Time().time + 0.3);
    engine::GameObject* coinButton = hud.uIPopupWin->Object()->FindChild("Panel/BtnWinCoinVideo");
    ASSERT_NE(coinButton, nullptr);
    ASSERT_TRUE(coinButton->GetComponent<RewardedVideoButton>()->IsSubscribed());
    // Invoking the button's own event, not OnClick, also checks that the scene has wired the press
    // to the video button and passes the Coin type.
    coinButton->GetComponent<engine::Button>()->onClick.Invoke();  // the player's press
    EXPECT_EQ(Shown(), 1u);
    EXPECT_EQ(Coins(), 120) << "nothing before the video has been watched";
    FinishVideo(true);

    EXPECT_EQ(Coins(), 170);
    EXPECT_EQ(hud.coinNumTxt->GetText(), "170");
    EXPECT_EQ(hud.uIPopupWin->CoinText(), "170");
    EXPECT_EQ(hud.uIPopupLose->CoinText(), "170") << "also the closed lose popup";
    EXPECT_EQ(Notices(), std::vector<std::string>{"You've received 50 coins"});
    EXPECT_EQ(Events("analytics", {{"name", "FB_View_Video"}, {"key", "Type"}, {"value", "Coin"}}).size(), 1u);
    EXPECT_EQ(Events("ad", {{"action", "completed"}}).size(), 1u);
}

// The coins of a video the store could not keep (a full disk, or a purse it failed to read)
// are neither shown nor announced nor reported; the player is told progress is not saved.
TEST_F(RewardedVideoTest, CoinsTheStoreCouldNotKeepAreNeitherShownNorAnnounced) {
    for (const bool failReads : {false, true}) {
        SCOPED_TRACE(failReads ? "reads fail" : "writes fail");
        // Written straight to the store before the scene opens, so each pass starts from 100 coins
        // whatever the pass before left.
        store->SetInt("coins_collected", 100);
        OpenLevel();
        UIInGameManager& hud = *UIInGameManager::Instance();
        hud.OpenPopupWinLose(true, 3);
        RunTo(engine.Time().time + 0.3);
        engine::GameObject* coinButton = hud.uIPopupWin->Object()->FindChild("Panel/BtnWinCoinVideo");
        ASSERT_NE(coinButton, nullptr);
        coinButton->GetComponent<engine::Button>()->onClick.Invoke();
        // The fault begins only once the video is running, so opening the scene and the press work
        // normally and the reward alone meets it.
        if (failReads) {
            store->SetFailReads(true);
        } else {
            store->SetFailWrites(true);
        }
        FinishVideo(true);
        // Both faults are lifted before the checks, because Coins would otherwise read through a
        // failing store.
        store->SetFailReads(false);
        store->SetFailWrites(false);

        EXPECT_EQ(Coins(), 100);
        EXPECT_EQ(hud.coinNumTxt->GetText(), "100");
        EXPECT_EQ(hud.uIPopupWin->CoinText(), "100");
        // Told once in the run: the second failure, in a reloaded scene, says nothing more.
        EXPECT_EQ(Notices(), std::vector<std::string>{"Progress can't be saved right now"});
        EXPECT_TRUE(Events("analytics", {{"name", "FB_View_Video"}}).empty());
        clock->Advance(31);  // past the wait between videos
    }
}

TEST_F(RewardedVideoTest, CoinVideoInTheSelectionSceneUpdatesItsCoinDisplay) {
    Open("LevelSelect");
    RunTo(0.2);
    UILevelSelectManager* levelSelect = UILevelSelectManager::Instance();
    ASSERT_NE(levelSelect, nullptr);
    ASSERT_NE(levelSelect->coinNumTxt.Get(), nullptr);
    // Set after the scene has opened, so the display must follow a change made while it is up: 500
    // and the 50 of the video give 550.
    GameDataManager::Instance()->SetCoinsCollected(500);
    MakeButton("ShopVideoButton")->OnClick(COIN);
    FinishVideo(true);
    EXPECT_EQ(Coins(), 550);
    EXPECT_EQ(levelSelect->coinNumTxt->GetText(), "550");
}

TEST_F(RewardedVideoTest, TheVideoCoversTheScreenAndItsSkipControlEndsItWithoutReward) {
    OpenLevel();
    RewardedVideoButton* button = MakeButton("WatchButton");
    const int coinsBefore = Coins();
    button->OnClick(COIN);
    RunTo(engine.Time().time + 0.1);
    ASSERT_TRUE(ads->IsShowingVideo());
    ASSERT_TRUE(automation->uiTargetCenter);
    EXPECT_TRUE(automation->uiTargetCenter("AdVideoFrame").has_value()) << "the video covers the screen";
    EXPECT_FALSE(automation->uiTargetCenter("BtnPause").has_value()) << "nothing behind it can be pressed";
    const auto skip = automation->uiTargetCenter("AdSkipButton");
    ASSERT_TRUE(skip.has_value());
    // Press and release are fed at the same point with frames run between them, so the screen sees
    // a touch begin and end as a real tap does.
    engine.GetInput().FeedTouch(0, engine::TouchPhase::Began, *skip);
    RunTo(engine.Time().time + 0.05);
    engine.GetInput().FeedTouch(0, engine::TouchPhase::Ended, *skip);
    RunTo(engine.Time().time + 0.1);
    EXPECT_FALSE(ads->IsShowingVideo());
    EXPECT_EQ(Events("ad", {{"action", "skipped"}}).size(), 1u);
    EXPECT_EQ(Coins(), coinsBefore);
    EXPECT_FALSE(TimeStored());
    EXPECT_FALSE(automation->uiTargetCenter("AdVideoFrame").has_value()) << "and the screen is gone";
}

class NoVideoTest : public RewardedVideoTest {
protected:
    NoVideoTest() : RewardedVideoTest(engine::AdsMode::NeverReady) {}
};

TEST_F(NoVideoTest, AskingForAVideoThatIsNotThereShowsNothing) {
    OpenLevel();
    AdsManager* manager = AdsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->IsRewardBasedVideoReady());
    // Asked directly, the manager traces not_ready. The button further down checks for a video
    // first and shows a notice, so the two paths leave different marks.
    manager->ShowRewardBasedVideo();
    EXPECT_EQ(Events("ad", {{"action", "not_ready"}}).size(), 1u);
    EXPECT_FALSE(ads->IsShowingVideo());
    EXPECT_FALSE(automation->finishAd(true)) << "the runner's ad action finds no video";
    RewardedVideoButton* button = MakeButton("WatchButton", SAVE_ME);
    button->OnClick(SAVE_ME);
    RunTo(engine.Time().time + 0.1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Ad is not available now, please wait.."});
    EXPECT_EQ(button->CurrentVideoRewardType(), E::VideoRewardType::SaveMe) << "the click is remembered";
}

class ExtraBallVideoTest : public RewardedVideoTest {
protected:
    /// Loses the three balls; the extra-ball offer is open afterwards.
    UIPopupRetrieveLife& LoseAllBalls() {
        // Raises the ball-lost event directly, so the loss depends on no shot or physics.
        auto lose = [] { GameController::Instance()->OnBallDead.Invoke(); };
        Play({{2.5, lose}, {4.0, lose}, {5.5, lose}}, 6.3);
        UIPopupRetrieveLife* offer = UIInGameManager::Instance()->uIPopupRetrieveLife.Get();
        EXPECT_TRUE(offer->isOpening);
        return *offer;
    }
    // Returns null when the offer has no such child or the child lacks the component.
    RewardedVideoButton* SaveMeButton(UIPopupRetrieveLife& offer) {
        engine::GameObject* b = offer.Object()->FindChild("Content/BtnWatchVideo");
        return b ? b->GetComponent<RewardedVideoButton>() : nullptr;
    }
};

TEST_F(ExtraBallVideoTest, WatchedVideoClosesTheOfferAndTheLevelGoesOnWithOneBall) {
    OpenLevel();
    UIPopupRetrieveLife& offer = LoseAllBalls();
    RewardedVideoButton* watch = SaveMeButton(offer);
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(watch->IsSubscribed());
    watch->Object()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(watch->CurrentVideoRewardType(), E::VideoRewardType::SaveMe);
    // Taken before FinishVideo, which itself runs 0.05 s, so the times below count from the moment
    // the video is ended. The check at 0.45 s leaves 0.1 s beyond the closing movement.
    const double done = engine.Time().time;
    FinishVideo(true);
    EXPECT_TRUE(GameController::Instance()->IsExtraLifeRetrieved());
    EXPECT_EQ(Notices(), std::vector<std::string>{"You've received 1 life"});
    RunTo(done + 0.45);
    EXPECT_FALSE(offer.isOpening) << "closed by its 0.35 s movement";
    RunTo(done + 2.0);
    EXPECT_EQ(GameController::Instance()->CurrentBallCount(), 1);
    EXPECT_EQ(GameController::Instance()->State(), E::GameStates::Playing);
    EXPECT_EQ(Events("analytics", {{"name", "FB_View_Video"}, {"value", "Life"}}).size(), 1u);
    EXPECT_TRUE(TimeStored());
}

TEST_F(ExtraBallVideoTest, SkippedVideoGrantsNothingAndLeavesTheOfferOpen) {
    OpenLevel();
    UIPopupRetrieveLife& offer = LoseAllBalls();
    SaveMeButton(offer)->OnClick(SAVE_ME);
    FinishVideo(false);
    // Well past the 0.35 s closing movement, so an offer that had wrongly begun to close would be
    // shut by now.
    RunTo(engine.Time().time + 1.0);
    EXPECT_FALSE(GameController::Instance()->IsExtraLifeRetrieved());
    EXPECT_TRUE(offer.isOpening);
    EXPECT_FALSE(TimeStored()) << "a skipped video starts no wait";
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(Events("ad", {{"action", "skipped"}}).size(), 1u);
    EXPECT_EQ(GameController::Instance()->State(), E::GameStates::GameOver);
}

class TwoButtonsTest : public RewardedVideoTest {
protected:
    TwoButtonsTest() : RewardedVideoTest(engine::AdsMode::Normal) {}  // the first video loads in 2 s
};

TEST_F(TwoButtonsTest, OnlyTheButtonThatStartedTheVideoPaysButBothStartTheWait) {
    OpenLevel();
    GameDataManager::Instance()->SetCoinsCollected(0);
    RewardedVideoButton* early = MakeButton("EarlyButton");
    RewardedVideoButton* late = MakeButton("LateButton");
    // Opening the level and making two buttons take about 0.5 s of game time, well short of the 2
    // s load, so the early press finds no video.
    ASSERT_FALSE(ads->IsRewardedVideoReady());
    early->OnClick(COIN);  // finds no video: remembers Coin, shows the notice
    RunTo(2.5);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Ad is not available now, please wait.."});
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    late->OnClick(COIN);
    FinishVideo(true);
    // Both buttons hear the completion and both have Coin remembered, so paying by the remembered
    // type alone would give 100.
    EXPECT_EQ(Coins(), 50) << "one reward, not one per button";
    EXPECT_FALSE(early->IsActionAvailable());
    EXPECT_FALSE(late->IsActionAvailable());
    // The notice of the early press and a single one for the reward.
    EXPECT_EQ(Notices().size(), 2u);
}

TEST_F(TwoButtonsTest, AHiddenOrDestroyedButtonNoLongerHearsVideos) {
    OpenLevel();
    GameDataManager::Instance()->SetCoinsCollected(0);
    RunTo(2.5);
    RewardedVideoButton* hidden = MakeButton("HiddenButton");
    RewardedVideoButton* gone = MakeButton("GoneButton");
    hidden->OnClick(COIN);  // starts the video, then goes away before it ends
    // Hiding unsubscribes at once, while destroying the other button is given 0.1 s of frames to
    // take effect before the video ends.
    hidden->Object()->SetActive(false);
    EXPECT_FALSE(hidden->IsSubscribed());
    engine.Destroy(gone->Object());
    RunTo(engine.Time().time + 0.1);
    FinishVideo(true);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(TimeStored()) << "no button was listening";
    hidden->Object()->SetActive(true);
    // Checks both sides of the 0.1 s delay: at 0.05 s the button is not yet subscribed, at 0.15 s
    // it is.
    RunTo(engine.Time().time + 0.05);
    EXPECT_FALSE(hidden->IsSubscribed()) << "subscribed only 0.1 s after it shows";
    RunTo(engine.Time().time + 0.1);
    EXPECT_TRUE(hidden->IsSubscribed());
}

}  // namespace
}  // namespace game::testing
