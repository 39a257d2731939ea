/*
 * Connects the game to the engine's rewarded video service. Awake makes sure a service exists and
 * adds the screen that delivers its events, Start subscribes to the completed and skipped events,
 * and OnDestroy takes the handlers off again. Requests to show a video and the events that come
 * back are both logged and written to the trace.
 */
#include "game/services/ads_manager.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/services/ads_rewarded.h"
#include "engine/services/ads_video_screen.h"

namespace game {

AdsManager* AdsManager::Instance() { return engine::PersistentInstance<AdsManager>::Get(); }

engine::IRewardedAds* AdsManager::Service() const { return GetEngine().GetService<engine::IRewardedAds>(); }

void AdsManager::Awake() {
    // A copy that is refused stops here with `registered` still false, so its Start subscribes to
    // nothing and its OnDestroy has nothing to remove.
    if (!engine::PersistentInstance<AdsManager>::Register(this)) return;
    registered = true;
    engine::Engine& e = GetEngine();
    // A service set earlier is kept; adsMode matters only for the local one made here.
    if (!e.GetService<engine::IRewardedAds>())
        e.SetService<engine::IRewardedAds>(std::make_shared<engine::LocalRewardedAds>(adsMode));
    // The screen delivers the service's events each frame and draws the stand-in's video;
    // it sits on this object, so it survives scene changes with the manager.
    Object()->AddComponent<engine::AdsVideoScreen>()->SetService(e.GetService<engine::IRewardedAds>());
}

void AdsManager::Start() {
    engine::IRewardedAds* ads = registered ? Service() : nullptr;
    if (!ads || subscribed) return;
    subscribed = true;
    // The handlers hold a Ref and ask it for the manager at each call, so an event arriving after
    // the manager is gone does nothing.
    engine::Ref<AdsManager> self(this);
    completedId = ads->RewardedVideoCompleted.Add([self](std::string network, std::string location) {
        if (AdsManager* m = self.Get()) m->RewardedAdCompletedHandler(network, location);
    });
    skippedId = ads->RewardedVideoSkipped.Add([self](std::string network, std::string location) {
        if (AdsManager* m = self.Get()) m->RewardedAdSkippedHandler(network, location);
    });
}

void AdsManager::OnDestroy() {
    // The service outlives the manager: leave no handler behind on it.
    if (!subscribed) return;
    // The service is looked up again and may be null by now. The stored ids take off just this
    // manager's two handlers and leave other subscribers alone.
    if (engine::IRewardedAds* ads = Service()) {
        ads->RewardedVideoCompleted.Remove(completedId);
        ads->RewardedVideoSkipped.Remove(skippedId);
    }
    subscribed = false;
}

bool AdsManager::IsRewardBasedVideoReady() const {
    engine::IRewardedAds* ads = Service();
    return ads && ads->IsRewardedVideoReady();
}

void AdsManager::ShowRewardBasedVideo() {
    engine::IRewardedAds* ads = Service();
    // The show call itself can still refuse after the ready check, and that ends in the same
    // "not_ready" report. shownCount therefore counts only the videos that the service agreed to
    // show.
    if (ads && ads->IsRewardedVideoReady() && ads->ShowRewardedVideo()) {
        ++shownCount;
        Report("show");
        return;
    }
    spdlog::info("Reward based video ad is not ready yet");
    Report("not_ready");
}

// Only logs and traces; no reward is handed out here.
void AdsManager::RewardedAdCompletedHandler(const std::string&, const std::string&) {
    spdlog::info("Rewarded ad has completed. The user should be rewarded now.");
    Report("completed");
}

void AdsManager::RewardedAdSkippedHandler(const std::string&, const std::string&) {
    spdlog::info("Rewarded ad was skipped. The user should NOT be rewarded.");
    Report("skipped");
}

void AdsManager::Report(const char* action) { GetEngine().GetTrace().Write("ad", {{"action", action}}); }

}  // namespace game
