/*
 * Passes outcomes from any thread to the thread that calls Pump, through a queue guarded by a
 * mutex.
 */
#include "engine/services/ads_rewarded.h"

#include <utility>

namespace engine {

void IRewardedAds::Post(Outcome outcome, std::string network, std::string location) {
    std::lock_guard<std::mutex> lock(mutex);
    pending.push_back({outcome, std::move(network), std::move(location)});
}

void IRewardedAds::Pump(float deltaSeconds) {
    // Runs before the lock is taken, since Advance may call Post, which locks the same
    // non-recursive mutex.
    Advance(deltaSeconds);
    std::vector<Report> due;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Outcomes posted by a handler land in the emptied queue and wait for the next Pump.
        due.swap(pending);
    }
    // Raised outside the lock: a handler may start the next video.
    for (Report& r : due) {
        if (r.outcome == Outcome::Completed) RewardedVideoCompleted.Invoke(r.network, r.location);
        else RewardedVideoSkipped.Invoke(r.network, r.location);
    }
}

}  // namespace engine
