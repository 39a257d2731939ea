// The rewarded-video stand-in: when a video is ready in each mode, how a showing ends, and
// that outcomes reach the handlers only from Pump, on the thread that pumps.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/services/ads_local.h"

namespace engine {
namespace {

// Subscribes to the completed and skipped events of an IRewardedAds, moves its time on by hand
// with Pump, and compares the collected texts with what the mode should give. A showing ends
// either by pumping past its length or by FinishVideo, whose outcome stays queued until the next
// Pump. The handlers hold the Recorder's own address, so it must stay where it was built and be
// alive whenever the ads are pumped. The last test uses an implementation that posts from a second
// thread, to check the hand-over itself.
struct Recorder {
    std::vector<std::string> outcomes;
    explicit Recorder(IRewardedAds& ads) {
        ads.RewardedVideoCompleted.Add([this](std::string network, std::string location) {
            outcomes.push_back("completed " + network + " " + location);
        });
        ads.RewardedVideoSkipped.Add([this](std::string, std::string) { outcomes.push_back("skipped"); });
    }
};

void PumpFor(IRewardedAds& ads, float seconds, float step = 0.1f) {
    // The small margin absorbs float rounding in the summed steps, which could otherwise add one
    // pump too many: 0.2 seconds at 0.1 gives exactly two.
    for (float t = 0; t < seconds - 1e-4f; t += step) ads.Pump(step);
}

TEST(AdsMode, ParsesTheCommandLineWords) {
    EXPECT_EQ(ParseAdsMode(""), AdsMode::Normal);
    EXPECT_EQ(ParseAdsMode("normal"), AdsMode::Normal);
    EXPECT_EQ(ParseAdsMode("never"), AdsMode::NeverReady);
    EXPECT_EQ(ParseAdsMode("always"), AdsMode::AlwaysReady);
    EXPECT_EQ(ParseAdsMode("skip"), AdsMode::AlwaysSkip);
    EXPECT_FALSE(ParseAdsMode("Always").has_value());
    for (AdsMode m : {AdsMode::Normal, AdsMode::NeverReady, AdsMode::AlwaysReady, AdsMode::AlwaysSkip})
        EXPECT_EQ(ParseAdsMode(AdsModeName(m)), m);
}

TEST(LocalRewardedAds, NormalModeIsReadyAfterTheLoadAndAgainAfterEachShowing) {
    // The load takes 2 seconds and a video lasts 5, so the pumps below stop just short of each
    // limit and then step just past it.
    LocalRewardedAds ads(AdsMode::Normal, 2.0f, 5.0f);
    Recorder rec(ads);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_FALSE(ads.ShowRewardedVideo()) << "nothing shows before the load";
    PumpFor(ads, 1.9f);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    // 1.9 + 0.2 makes 2.1 seconds, past the 2 second load.
    PumpFor(ads, 0.2f);
    ASSERT_TRUE(ads.IsRewardedVideoReady());

    ASSERT_TRUE(ads.ShowRewardedVideo());
    EXPECT_TRUE(ads.IsShowingVideo());
    EXPECT_FALSE(ads.IsRewardedVideoReady()) << "one video at a time";
    PumpFor(ads, 4.9f);
    EXPECT_TRUE(rec.outcomes.empty());
    // Brings the showing to 5.1 seconds, so it ends by itself without FinishVideo.
    PumpFor(ads, 0.2f);
    EXPECT_EQ(rec.outcomes, std::vector<std::string>{"completed local rewarded_video"}) << "watched to the end";
    EXPECT_FALSE(ads.IsShowingVideo());
    EXPECT_FALSE(ads.IsRewardedVideoReady()) << "the next one loads first";
    PumpFor(ads, 2.1f);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
}

struct ModeCase {
    AdsMode mode;
    bool readyAtOnce;
    bool finishCompleted;     // how the showing is ended
    const char* expected;     // nullptr: nothing could be shown
};

TEST(LocalRewardedAds, ModesDecideReadinessAndOutcome) {
    // A fresh Normal instance is still loading, so it behaves here like NeverReady: the showing is
    // refused and no outcome follows.
    const ModeCase cases[] = {
        {AdsMode::NeverReady, false, true, nullptr},
        {AdsMode::AlwaysReady, true, true, "completed local rewarded_video"},
        {AdsMode::AlwaysReady, true, false, "skipped"},
        {AdsMode::AlwaysSkip, true, true, "skipped"},  // even a video run to its end
        {AdsMode::AlwaysSkip, true, false, "skipped"},
        {AdsMode::Normal, false, true, nullptr},
    };
    for (const ModeCase& c : cases) {
        // Names the failing row in the output, since the checks below are shared by the whole
        // table.
        SCOPED_TRACE(std::string(AdsModeName(c.mode)) + (c.finishCompleted ? " complete" : " skip"));
        LocalRewardedAds ads(c.mode);
        Recorder rec(ads);
        EXPECT_EQ(ads.IsRewardedVideoReady(), c.readyAtOnce);
        const bool shown = ads.ShowRewardedVideo();
        EXPECT_EQ(shown, c.expected != nullptr);
        // FinishVideo returns whether a showing was there to end, so it must agree with what
        // ShowRewardedVideo returned.
        EXPECT_EQ(ads.FinishVideo(c.finishCompleted), shown);
        EXPECT_TRUE(rec.outcomes.empty()) << "outcomes wait for the pump";
        ads.Pump(0.016f);
        if (c.expected) {
            EXPECT_EQ(rec.outcomes, std::vector<std::string>{c.expected});
        } else {
            EXPECT_TRUE(rec.outcomes.empty());
        }
        EXPECT_FALSE(ads.FinishVideo(true)) << "nothing is showing any more";
        // These two modes skip the load, so the next video is ready right after the last one,
        // where Normal would have to load again.
        if (c.mode == AdsMode::AlwaysReady || c.mode == AdsMode::AlwaysSkip) {
            EXPECT_TRUE(ads.IsRewardedVideoReady());
        }
    }
}

// An SDK that reports from a thread of its own, as real ones do.
class ThreadedAds final : public IRewardedAds {
public:
    bool IsRewardedVideoReady() const override { return true; }
    bool ShowRewardedVideo() override {
        // Joining at once means the outcome is already posted when this returns. The test can then
        // tell that an empty list comes from waiting for Pump and not from a slow thread.
        std::thread([this] { Post(Outcome::Completed, "net", "loc"); }).join();
        return true;
    }
    bool IsShowingVideo() const override { return false; }
};

TEST(RewardedAds, OutcomesFromAnotherThreadReachHandlersOnThePumpingThread) {
    ThreadedAds ads;
    std::vector<std::thread::id> calledOn;
    // Records the thread that runs the handler, which must be the one calling Pump and not the one
    // that called Post.
    ads.RewardedVideoCompleted.Add([&](std::string, std::string) { calledOn.push_back(std::this_thread::get_id()); });
    ads.ShowRewardedVideo();
    EXPECT_TRUE(calledOn.empty());
    ads.Pump(0.016f);
    ASSERT_EQ(calledOn.size(), 1u);
    EXPECT_EQ(calledOn[0], std::this_thread::get_id());
    ads.Pump(0.016f);
    EXPECT_EQ(calledOn.size(), 1u) << "each outcome goes out once";
}

}  // namespace
}  // namespace engine
