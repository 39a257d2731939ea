#pragma once
// The component on every watch-video button. It remembers the reward of its last click,
// keeps 30 seconds between completed videos (the time of the last one is kept in the store,
// so the wait survives a restart), tells the player with a notice why a video cannot start,
// and grants its reward when the video it started is watched to the end. Every active button
// stores the completion time, but only the one whose click started the video pays: a button
// whose click found no video gets nothing from another button's video.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/e.h"

namespace game {

class RewardedVideoButton : public engine::Component {
public:
    static constexpr std::string_view ACTION_NAME = "rewarded_video";
    /// Store key of the last completed video's time (UTC seconds as exact decimal text).
    static std::string TimeKey() { return std::string(ACTION_NAME) + "_time"; }

    /// Authored: the reward's value this button's click passes (E::VideoRewardType).
    int32_t rewardType = static_cast<int32_t>(E::VideoRewardType::Coin);

    /// Binds the click of a Button on the same object to OnClick(rewardType).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnClick(int type);
    /// No video completed yet, or the 30 s since the last one have passed (an unreadable time,
    /// or one in the future after a clock change, counts as passed).
    bool IsActionAvailable() const;
    bool IsAdAvailable() const;
    bool IsAvailableToShow() const { return IsActionAvailable() && IsAdAvailable(); }
    /// Subscribes to the service's completed videos (0.1 s after the button shows).
    void AddEvents();
    void HandleRewardBasedVideoRewarded(const std::string& network, const std::string& location);

    E::VideoRewardType CurrentVideoRewardType() const { return currentVideoRewardType; }
    bool IsSubscribed() const { return subscribed; }
    /// The number the wait notice shows: whole seconds left, 0..30.
    int SecondsToWait() const;
    static std::string WaitMessage(int seconds);

private:
    void RemoveEvents();
    void GrantCoins();
    void GrantExtraBall();

    E::VideoRewardType currentVideoRewardType = E::VideoRewardType::None;
    int startedVideo = 0;  // the ads manager's video number this button's click started; 0: none
    bool subscribed = false;
    engine::Event<std::string, std::string>::HandlerId handlerId = 0;
    int enableCount = 0;  // a late subscription from an earlier showing must not land
};

}  // namespace game
