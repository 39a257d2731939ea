/*
 * Simulates a rewarded-video network with two timers, one counting down to readiness and one
 * counting up through the running video. Showing needs a ready video, and each end, by time or by
 * request, goes through FinishVideo, which queues the outcome and restarts the load timer.
 */
#include "engine/services/ads_local.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text.empty() || text == "normal") return AdsMode::Normal;
    if (text == "never") return AdsMode::NeverReady;
    if (text == "always") return AdsMode::AlwaysReady;
    if (text == "skip") return AdsMode::AlwaysSkip;
    return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Normal: return "normal";
        case AdsMode::NeverReady: return "never";
        case AdsMode::AlwaysReady: return "always";
        case AdsMode::AlwaysSkip: return "skip";
    }
    return "normal";
}

namespace {
// Negative, infinite and NaN values all give the fallback.
float NonNegative(float v, float fallback) { return std::isfinite(v) && v >= 0 ? v : fallback; }
}  // namespace

// loadLeft reads this->loadSeconds, the checked member, because the plain name would be the raw
// argument. A video lasts at least 0.1 seconds, which keeps the length usable as a divisor.
LocalRewardedAds::LocalRewardedAds(AdsMode mode, float loadSeconds, float videoSeconds)
    : mode(mode),
      loadSeconds(NonNegative(loadSeconds, DEFAULT_LOAD_SECONDS)),
      videoSeconds(std::max(0.1f, NonNegative(videoSeconds, DEFAULT_VIDEO_SECONDS))),
      loadLeft(this->loadSeconds) {}

bool LocalRewardedAds::IsRewardedVideoReady() const {
    if (showing) return false;
    switch (mode) {
        case AdsMode::Normal: return loadLeft <= 0;
        case AdsMode::NeverReady: return false;
        case AdsMode::AlwaysReady:
        case AdsMode::AlwaysSkip: return true;
    }
    return false;
}

bool LocalRewardedAds::ShowRewardedVideo() {
    if (!IsRewardedVideoReady()) return false;
    showing = true;
    elapsed = 0;
    ++shownCount;
    return true;
}

// Only queues the outcome. A video that runs out inside Advance is reported by the same Pump,
// while one ended from elsewhere waits for the next.
bool LocalRewardedAds::FinishVideo(bool completed) {
    if (!showing) return false;
    showing = false;
    loadLeft = loadSeconds;  // the next video loads after this one
    const bool watched = completed && mode != AdsMode::AlwaysSkip;
    Post(watched ? Outcome::Completed : Outcome::Skipped, NETWORK, LOCATION);
    return true;
}

void LocalRewardedAds::Advance(float deltaSeconds) {
    // The negated test also rejects NaN, for which every comparison is false.
    if (!(deltaSeconds > 0) || !std::isfinite(deltaSeconds)) return;
    if (showing) {
        elapsed += deltaSeconds;
        // Time beyond the end is dropped, not taken off the next load.
        if (elapsed >= videoSeconds) FinishVideo(true);  // watched to the end
    } else if (loadLeft > 0) {
        loadLeft = std::max(0.0f, loadLeft - deltaSeconds);
    }
}

}  // namespace engine
