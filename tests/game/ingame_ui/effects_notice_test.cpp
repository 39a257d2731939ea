// The notice display: one notice at a time for its seconds, later ones queued, a repeat of
// the same text only keeping it up, and each notice written to the trace as it appears.
#include "tests/game/ingame_ui/effects_fixture.h"

#include "engine/ui/canvas_group.h"
#include "game/ingame_ui/notice_display.h"

namespace game::testing {
namespace {

// Drives the notice display in the full play scene and compares what it shows at chosen game times
// with what the trace recorded. A test notes the game time as t0, calls the static Show, then uses
// RunTo to stop just before and just after an expected change. SetUp opens the scene first,
// because the display is reached through Instance.
class NoticeTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        store->SetInt("first_time_play", 1);
        Open();
        RunTo(0.1);
    }
    // Built from trace events in the order they were written, so its size counts appearances on
    // screen and not calls to Show.
    std::vector<std::pair<std::string, double>> Shown() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& n : Events("notice")) out.emplace_back(n["text"], n["t"].get<double>());
        return out;
    }
};

TEST_F(NoticeTest, NoticesQueueAndEachStaysForItsSeconds) {
    const double t0 = engine.Time().time;
    NoticeDisplay::Show(engine, "first", 1.5f);
    NoticeDisplay::Show(engine, "second", 2.0f);
    NoticeDisplay::Show(engine, "first", 1.5f);  // already on screen: not shown twice
    NoticeDisplay* display = NoticeDisplay::Instance();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->CurrentText(), "first");
    EXPECT_EQ(display->WaitingCount(), 1u);
    RunTo(t0 + 1.4);
    EXPECT_EQ(display->CurrentText(), "first");
    RunTo(t0 + 1.6);
    EXPECT_EQ(display->CurrentText(), "second");
    // The second notice's 2.0 s count from its appearance, not from its Show call: 1.5 + 2.0 =
    // 3.5, so 3.45 falls just before the end and 3.6 just after.
    RunTo(t0 + 3.45);
    EXPECT_EQ(display->CurrentText(), "second");
    RunTo(t0 + 3.6);
    EXPECT_FALSE(display->IsShowing());
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "first");
    EXPECT_NEAR(shown[0].second, t0, 1e-6);
    EXPECT_EQ(shown[1].first, "second");
    ExpectDelay(t0, shown[1].second, 1.5, "the second notice");
}

TEST_F(NoticeTest, RepeatingTheNoticeOnScreenKeepsItUpLonger) {
    const double t0 = engine.Time().time;
    NoticeDisplay::Show(engine, "Please wait 12 seconds for the next ad", 1.5f);
    RunTo(t0 + 1.0);
    NoticeDisplay::Show(engine, "Please wait 12 seconds for the next ad", 1.5f);
    // Past the first call's end at 1.5 but before the repeat's end at 1.0 + 1.5 = 2.5, so the
    // notice is up here only if the repeat restarted its time.
    RunTo(t0 + 2.3);
    EXPECT_TRUE(NoticeDisplay::Instance()->IsShowing()) << "1.5 s from the repeat";
    RunTo(t0 + 2.6);
    EXPECT_FALSE(NoticeDisplay::Instance()->IsShowing());
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(NoticeTest, FadesInAndOutAndNeverTakesPresses) {
    const double t0 = engine.Time().time;
    NoticeDisplay::Show(engine, "hello", 1.0f);
    NoticeDisplay* display = NoticeDisplay::Instance();
    engine::GameObject* panel = display->Object()->FindChild("NoticePanel");
    ASSERT_NE(panel, nullptr);
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());
    RunTo(t0 + 0.05);
    EXPECT_LT(group->Alpha(), 0.5f);
    RunTo(t0 + 0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // Both fades lie inside the notice's 1.0 s: at 0.95 it is already less than half visible.
    RunTo(t0 + 0.95);
    EXPECT_LT(group->Alpha(), 0.5f);
    RunTo(t0 + 1.05);
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
