#pragma once
// The game-wide wrapper around the ads service's rewarded video: readiness, showing, and a
// log line for each completed and skipped video. The first manager survives every scene
// change; it uses the service the run installed, or installs our stand-in.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/services/ads_local.h"

namespace engine {
class IRewardedAds;
}

namespace game {

class AdsManager : public engine::Component {
public:
    static AdsManager* Instance();

    /// The stand-in's mode when no service was installed before the manager woke.
    engine::AdsMode adsMode = engine::AdsMode::Normal;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsRewardBasedVideoReady() const;
    /// Shows a ready video, or writes "Reward based video ad is not ready yet".
    void ShowRewardBasedVideo();
    void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& location);

    /// The service behind the manager (null only before Awake).
    engine::IRewardedAds* Service() const;
    /// Videos this manager has started; a button compares it to know whether the video that
    /// just ended is the one it started.
    int ShownCount() const { return shownCount; }

private:
    void Report(const char* action);

    bool registered = false;
    bool subscribed = false;
    engine::Event<std::string, std::string>::HandlerId completedId = 0, skippedId = 0;
    int shownCount = 0;
};

}  // namespace game
