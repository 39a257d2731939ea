// The wait between actions, as the rewarded video uses it: stored time, elapsed seconds,
// and the cases where nothing sensible is stored.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/store/action_throttle.h"
#include "engine/store/memory_key_value_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

// Stores the time of an action in a key-value store, moves a fake clock, and checks how many
// seconds ActionThrottle reports and whether a period counts as passed. The throttle keeps the
// time as text under the caller's key and subtracts it from the clock when asked. Whenever that
// gives no sensible answer it reports INFINITY, so the action is allowed and a bad entry cannot
// block it for good. The last test repeats the round trip under a locale that writes decimals with
// a comma.
constexpr const char* KEY = "rewarded_video_time";
// A quarter second past a whole one: exact in binary, so elapsed times compare exactly.
constexpr double EPOCH = 1798761600.25;

class ActionThrottleTest : public ::testing::Test {
protected:
    // The throttle is built from the store and the clock, so both must be declared before it.
    MemoryKeyValueStore store;
    FakeClock clock{EPOCH};
    ActionThrottle throttle{store, clock};
};

TEST_F(ActionThrottleTest, NeverDoneActionHasAlwaysPassed) {
    EXPECT_EQ(throttle.SecondsSinceAction(KEY), INFINITY);
    EXPECT_TRUE(throttle.HasPeriodPassed(KEY, 30));
    // INFINITY exceeds even this period, so an action never done is not held back by any finite
    // wait.
    EXPECT_TRUE(throttle.HasPeriodPassed(KEY, 1e300));
}

TEST_F(ActionThrottleTest, StoresUnderTheGivenKeyAsShortestRoundTripText) {
    throttle.StoreActionTime(KEY);
    EXPECT_EQ(store.GetString(KEY), "1798761600.25");
    EXPECT_FALSE(store.HasKey("rewarded_video"));

    // 0.1 + 0.2 is not exactly 0.3 and needs 17 digits. Written any shorter, it would read back as
    // another number and the elapsed time would not be 0.
    clock.SetEpoch(0.1 + 0.2);
    throttle.StoreActionTime(KEY);
    EXPECT_EQ(store.GetString(KEY), "0.30000000000000004");
    EXPECT_EQ(throttle.SecondsSinceAction(KEY), 0.0);
}

TEST_F(ActionThrottleTest, ElapsedTimeAgainstThePeriod) {
    throttle.StoreActionTime(KEY);
    struct Case {
        double advance;
        bool passed;
    };
    const std::vector<Case> cases = {{0, false}, {10, false}, {29.5, false}, {30, true}, {30.25, true}, {86400, true}};
    double total = 0;
    for (const auto& c : cases) {
        // The table gives seconds since the action, so the clock moves only by the difference:
        // from 10 to 29.5 it advances 19.5.
        clock.Advance(c.advance - total);
        total = c.advance;
        EXPECT_EQ(throttle.SecondsSinceAction(KEY), c.advance);
        // The period is inclusive: exactly 30 seconds is enough.
        EXPECT_EQ(throttle.HasPeriodPassed(KEY, 30), c.passed) << "after " << c.advance << " s";
    }
}

TEST_F(ActionThrottleTest, TimeInTheFutureCountsAsPassed) {
    throttle.StoreActionTime(KEY);
    clock.SetEpoch(EPOCH - 3600);  // the device clock was set back an hour
    // The plain difference would be -3600, and the player would wait more than an hour for a 30
    // second period.
    EXPECT_EQ(throttle.SecondsSinceAction(KEY), INFINITY);
    EXPECT_TRUE(throttle.HasPeriodPassed(KEY, 30));
}

TEST_F(ActionThrottleTest, UnreadableStoredTimeCountsAsPassed) {
    // Among them are a decimal comma, trailing letters, a leading space, a number too large for a
    // double, and words that a lenient parser would accept as non-finite values.
    const std::vector<std::string> texts = {"",    "abc", "1798761600,25", "12abc", " 1798761600", "1e400",
                                            "nan", "inf", "-inf"};
    for (const auto& text : texts) {
        store.SetString(KEY, text);
        EXPECT_EQ(throttle.SecondsSinceAction(KEY), INFINITY) << '"' << text << '"';
        EXPECT_TRUE(throttle.HasPeriodPassed(KEY, 30)) << '"' << text << '"';
    }
}

TEST_F(ActionThrottleTest, ReadsTimesWrittenByAnyone) {
    store.SetString(KEY, "1798761590");
    EXPECT_EQ(throttle.SecondsSinceAction(KEY), 10.25);
    // A value written as an integer is readable too. Zero is a valid time and not a sign of
    // nothing stored, so the elapsed time is the whole epoch value.
    store.SetInt(KEY, 0);
    EXPECT_EQ(throttle.SecondsSinceAction(KEY), EPOCH);
}

// Switches the C locale to a comma-decimal one for its lifetime: an installed one, or one
// compiled into a private folder when the machine has the locale sources.
class CommaDecimalLocale {
public:
    // Passing nullptr only asks for the current locale. The answer is copied into a string,
    // because a later setlocale call may overwrite the returned text.
    CommaDecimalLocale() : previous(std::setlocale(LC_ALL, nullptr)) {
        if (const char* old = std::getenv("LOCPATH")) previousLocPath = old;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        }
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() +
                                    "' >/dev/null 2>&1";
        // Without localedef or its sources the locale stays as it was, and Active() reports that
        // to the test.
        if (std::system(command.c_str()) != 0) return;
        // The C library looks in LOCPATH for locale files, so it has to be set before the
        // setlocale call that needs the new folder.
        setenv("LOCPATH", folder.Path().c_str(), 1);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~CommaDecimalLocale() {
        std::setlocale(LC_ALL, previous.c_str());
        if (previousLocPath) {
            setenv("LOCPATH", previousLocPath->c_str(), 1);
        } else {
            unsetenv("LOCPATH");
        }
    }

    bool Active() const {
        // Tests the effect by printing a number, which covers both ways of getting the locale and
        // the case where neither worked.
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return std::string(text) == "1,5";
    }

private:
    std::string previous;
    // Empty when LOCPATH was not set at all, so that the destructor removes the variable instead
    // of leaving it behind with a value.
    std::optional<std::string> previousLocPath;
    store_test::TempDir folder;
};

TEST_F(ActionThrottleTest, CommaDecimalLocaleChangesNothing) {
    // Results are carried out of the inner scope, so the checks run after the earlier locale is
    // back.
    std::string text;
    double elapsed = 0;
    bool passed = true;
    {
        CommaDecimalLocale locale;
        // Skipping returns from the test, and the destructor of locale still restores the settings
        // on the way out.
        if (!locale.Active()) GTEST_SKIP() << "no comma-decimal locale available";
        throttle.StoreActionTime(KEY);
        text = store.GetString(KEY);
        clock.Advance(29.5);
        elapsed = throttle.SecondsSinceAction(KEY);
        passed = throttle.HasPeriodPassed(KEY, 30);
    }
    EXPECT_EQ(text, "1798761600.25");
    EXPECT_EQ(elapsed, 29.5);
    EXPECT_FALSE(passed);
}

}  // namespace
}  // namespace engine
