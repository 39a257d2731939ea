#pragma once
// Our own stand-in for a mobile ads network: a rewarded "video" of a few seconds that the game
// draws itself (ads_video_screen.h), ready a short while after start-up and after each showing.
// A mode makes it never ready, always ready, or always end skipped, for tests and demos.
#include <optional>
#include <string_view>

#include "engine/services/ads_rewarded.h"

namespace engine {

enum class AdsMode {
    Normal,       ///< ready loadSeconds after start and after each showing
    NeverReady,   ///< no video ever (no fill, no network)
    AlwaysReady,  ///< a video whenever none is showing
    AlwaysSkip,   ///< ready like AlwaysReady, but every showing ends skipped
};

/// "" and "normal", "never", "always", "skip"; none for anything else.
std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* AdsModeName(AdsMode mode);

class LocalRewardedAds final : public IRewardedAds {
public:
    static constexpr float DEFAULT_LOAD_SECONDS = 2.0f;
    static constexpr float DEFAULT_VIDEO_SECONDS = 5.0f;
    static constexpr const char* NETWORK = "local";
    static constexpr const char* LOCATION = "rewarded_video";

    explicit LocalRewardedAds(AdsMode mode = AdsMode::Normal, float loadSeconds = DEFAULT_LOAD_SECONDS,
                              float videoSeconds = DEFAULT_VIDEO_SECONDS);

    bool IsRewardedVideoReady() const override;
    bool ShowRewardedVideo() override;
    bool IsShowingVideo() const override { return showing; }

    /// Ends the video on screen: watched to the end (completed) or closed early. The outcome
    /// goes out with the next Pump. False when no video is showing.
    bool FinishVideo(bool completed);

    AdsMode Mode() const { return mode; }
    float VideoSeconds() const { return videoSeconds; }
    /// Seconds the video on screen has played.
    float VideoElapsed() const { return elapsed; }
    /// Videos started so far.
    int ShownCount() const { return shownCount; }

protected:
    void Advance(float deltaSeconds) override;

private:
    AdsMode mode;
    float loadSeconds;
    float videoSeconds;
    float loadLeft;
    float elapsed = 0;
    bool showing = false;
    int shownCount = 0;
};

}  // namespace engine
