/*
 * Carries a click through to a reward in two separate steps. The click checks the wait and the ad,
 * asks AdsManager to show a video and notes that video's number. Later the ads service's
 * completion event reaches each subscribed button, which compares its noted number with the
 * manager's count, pays on a match and stores the time the next click is checked against.
 * Subscriptions follow the object's enabling and disabling, and callbacks hold a Ref, so one that
 * outlives its button does nothing.
 */
#include "game/services/rewarded_video_button.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services/ads_rewarded.h"
#include "engine/store/action_throttle.h"
#include "engine/ui/button.h"
#include "game/core/game_constants.h"
#include "game/core/saved_numbers.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/notice_display.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {
constexpr float SUBSCRIBE_DELAY = 0.1f;
constexpr float CLICK_NOTICE_SECONDS = 1.5f;
constexpr float REWARD_NOTICE_SECONDS = 2.0f;
}  // namespace

void RewardedVideoButton::Awake() {
    if (auto* button = Object()->GetComponent<engine::Button>()) {
        engine::Ref<RewardedVideoButton> self(this);
        button->onClick.Add([self] {
            // The reward type is read at the click, not when the handler is bound, so a value set
            // after Awake still counts.
            if (RewardedVideoButton* b = self.Get()) b->OnClick(b->rewardType);
        });
    }
}

void RewardedVideoButton::OnEnable() {
    // The delayed call keeps the count of its own showing. Shown, hidden and shown again within
    // 0.1 s, the count goes 1, 2, 3: the first call holds 1, finds 3 and drops out, and only the
    // second subscribes.
    const int showing = ++enableCount;
    engine::Ref<RewardedVideoButton> self(this);
    GetEngine().Tweens().DelayedCall(*Object(), SUBSCRIBE_DELAY, [self, showing] {
        RewardedVideoButton* b = self.Get();
        if (b && b->enableCount == showing && b->IsActiveAndEnabled()) b->AddEvents();
    });
}

void RewardedVideoButton::OnDisable() {
    // Hiding also moves the count on, which makes a subscription still waiting for its delay
    // stale.
    ++enableCount;
    RemoveEvents();
}

void RewardedVideoButton::OnDestroy() { RemoveEvents(); }

void RewardedVideoButton::AddEvents() {
    // A second handler would overwrite handlerId, and the first could then no longer be removed.
    if (subscribed) return;
    auto* ads = GetEngine().GetService<engine::IRewardedAds>();
    // With no service yet the button stays unsubscribed, and the next enabling tries again.
    if (!ads) return;
    engine::Ref<RewardedVideoButton> self(this);
    handlerId = ads->RewardedVideoCompleted.Add([self](std::string network, std::string location) {
        if (RewardedVideoButton* b = self.Get()) b->HandleRewardBasedVideoRewarded(network, location);
    });
    subscribed = true;
}

void RewardedVideoButton::RemoveEvents() {
    // Disabling and destroying both come here; the flag makes the second call do nothing.
    if (!subscribed) return;
    if (auto* ads = GetEngine().GetService<engine::IRewardedAds>()) ads->RewardedVideoCompleted.Remove(handlerId);
    subscribed = false;
}

bool RewardedVideoButton::IsActionAvailable() const {
    auto* store = GetEngine().GetService<engine::KeyValueStore>();
    // Without a store no completion time can be known, so there is no wait to enforce.
    if (!store) return true;
    const engine::ActionThrottle throttle(*store, GetEngine().Clock());
    return throttle.HasPeriodPassed(TimeKey(), GameConstants::REWARDED_VIDEO_PERIOD);
}

bool RewardedVideoButton::IsAdAvailable() const {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsRewardBasedVideoReady();
}

int RewardedVideoButton::SecondsToWait() const {
    auto* store = GetEngine().GetService<engine::KeyValueStore>();
    if (!store) return 0;
    const engine::ActionThrottle throttle(*store, GetEngine().Clock());
    const double since = throttle.SecondsSinceAction(TimeKey());
    // A time that is not finite gives nothing to count down, and a NaN would pass through the
    // clamp into the int cast.
    if (!std::isfinite(since)) return 0;
    // Fractions are dropped: 12.4 s after a video, 17.6 s are left and the result is 17. The clamp
    // holds a time in the future, say 5 s ahead, to 30 rather than 35.
    const double left = std::trunc(GameConstants::REWARDED_VIDEO_PERIOD - since);
    return static_cast<int>(std::clamp(left, 0.0, static_cast<double>(GameConstants::REWARDED_VIDEO_PERIOD)));
}

std::string RewardedVideoButton::WaitMessage(int seconds) {
    return "Please wait " + std::to_string(seconds) + " seconds for the next ad";
}

void RewardedVideoButton::OnClick(int type) {
    currentVideoRewardType = static_cast<E::VideoRewardType>(type);
    engine::Engine& e = GetEngine();
    if (IsActionAvailable() && IsAdAvailable()) {
        AdsManager* ads = AdsManager::Instance();
        // The manager's count shows whether a video really started: 4 before and 5 after notes
        // video 5, while 4 after notes nothing.
        const int before = ads->ShownCount();
        ads->ShowRewardBasedVideo();
        if (ads->ShownCount() != before) startedVideo = ads->ShownCount();
    } else if (IsActionAvailable()) {
        // The wait is over but no video is ready. While the wait still runs, the countdown below
        // is shown instead, whether or not a video is ready.
        NoticeDisplay::Show(e, "Ad is not available now, please wait..", CLICK_NOTICE_SECONDS);
    } else {
        NoticeDisplay::Show(e, WaitMessage(SecondsToWait()), CLICK_NOTICE_SECONDS);
    }
}

void RewardedVideoButton::HandleRewardBasedVideoRewarded(const std::string&, const std::string&) {
    AdsManager* ads = AdsManager::Instance();
    // A button that noted video 5 is paid while the count is still 5, but not once another click
    // has made it 6. Zero means no video was noted and never matches.
    const bool mine = startedVideo != 0 && ads && startedVideo == ads->ShownCount();
    // Cleared whether or not it matched, so a repeated completion event cannot pay twice.
    startedVideo = 0;
    if (mine) {
        switch (currentVideoRewardType) {
            case E::VideoRewardType::SaveMe: GrantExtraBall(); break;
            case E::VideoRewardType::Coin: GrantCoins(); break;
            default: break;  // None (or a value no reward has): nothing to grant
        }
    }
    // Every button starts the wait, so none offers a video again within the period.
    if (auto* store = GetEngine().GetService<engine::KeyValueStore>())
        engine::ActionThrottle(*store, GetEngine().Clock()).StoreActionTime(TimeKey());
}

void RewardedVideoButton::GrantExtraBall() {
    // The flag is set before the offer closes, so code run by the closing already finds the life
    // granted.
    if (auto* controller = GameController::Instance()) controller->SetIsExtraLifeRetrieved(true);
    if (auto* hud = UIInGameManager::Instance())
        if (auto* offer = hud->uIPopupRetrieveLife.Get()) offer->OnCloseBtnClick();
    NoticeDisplay::Show(GetEngine(), "You've received " + std::to_string(1) + " life", REWARD_NOTICE_SECONDS);
    if (auto* tracking = TrackingManager::Instance())
        tracking->SendEvent(GameConstants::FB_EVENT_VIEW_VIDEO, "Type", "Life");
}

void RewardedVideoButton::GrantCoins() {
    engine::Engine& e = GetEngine();
    auto* data = GameDataManager::Instance();
    if (!data) return;
    const engine::SaveResult saved = data->WriteTogether([](GameDataManager::Writes& w) {
        w.SetCoinsCollected(SaturatingAdd(w.GetCoinsCollected(), GameConstants::COINS_PER_VIDEO));
    });
    // Coins that were not saved are neither shown nor announced; the player hears why instead.
    const auto coins = saved.WrittenInt(GameConstants::DATA_COINS_COLLECTED);
    // Leaving here also skips the tracking event, so only saved coins are reported.
    if (!coins) return;
    // The play scene shows the balance on the HUD and on its win and lose popups, so each is given
    // the number just written; in other scenes the level selection gets it, if there is one.
    if (e.Scenes().ActiveSceneName() == GameConstants::SCENE_MAIN_GAME) {
        if (auto* hud = UIInGameManager::Instance()) {
            hud->UpdateCoinNumber(*coins);
            if (auto* win = hud->uIPopupWin.Get()) win->UpdateCoinNumber(*coins);
            if (auto* lose = hud->uIPopupLose.Get()) lose->UpdateCoinNumber(*coins);
        }
    } else if (auto* levelSelect = UILevelSelectManager::Instance()) {
        levelSelect->UpdateCoinNumber(*coins);
    }
    NoticeDisplay::Show(e, "You've received " + std::to_string(GameConstants::COINS_PER_VIDEO) + " coins",
                        REWARD_NOTICE_SECONDS);
    if (auto* tracking = TrackingManager::Instance())
        tracking->SendEvent(GameConstants::FB_EVENT_VIEW_VIDEO, "Type", "Coin");
}

}  // namespace game
