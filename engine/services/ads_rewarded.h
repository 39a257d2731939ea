#pragma once
// The rewarded-video service as the game sees it. A mobile ads SDK can stand behind this
// interface; on the desktop our own stand-in does (ads_local.h). SDKs report from threads of
// their own: whatever a service reports goes through Post, and only Pump, called by the frame
// on the main thread, raises the events, so their handlers may touch game state freely.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;

    virtual bool IsRewardedVideoReady() const = 0;
    /// Starts showing a ready video; false, and nothing is shown, when none is ready.
    virtual bool ShowRewardedVideo() = 0;
    virtual bool IsShowingVideo() const = 0;

    /// Main thread, once per frame: advances the service, then raises what it reported.
    void Pump(float deltaSeconds);

    /// A video was watched to the end: (ad network, ad location).
    Event<std::string, std::string> RewardedVideoCompleted;
    /// A video was closed before its end: (ad network, ad location).
    Event<std::string, std::string> RewardedVideoSkipped;

protected:
    enum class Outcome { Completed, Skipped };
    /// Any thread: queues an outcome for the next Pump.
    void Post(Outcome outcome, std::string network, std::string location);
    /// The service's own per-frame work, on the main thread, before the events go out.
    virtual void Advance(float deltaSeconds) {}

private:
    struct Report {
        Outcome outcome;
        std::string network;
        std::string location;
    };
    std::mutex mutex;
    std::vector<Report> pending;
};

}  // namespace engine
