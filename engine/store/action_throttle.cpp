/*
 * Turns the clock's time into text under the action's key and later subtracts it from the clock
 * again. Absent, garbled and future times all become an infinite wait, so the period test then
 * passes.
 */
#include "engine/store/action_throttle.h"

#include "engine/core/float_chars.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto result = engine::FromChars(text.data(), end, value);
    // The whole text must be one finite number: "12.5x" stops before the end and is refused.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

void ActionThrottle::StoreActionTime(std::string_view action) {
    char buffer[64];
    auto result = engine::ToChars(buffer, buffer + sizeof buffer, clock.NowUtcSeconds());
    store.SetString(action, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

double ActionThrottle::SecondsSinceAction(std::string_view action) const {
    constexpr double NEVER = std::numeric_limits<double>::infinity();
    // A missing key reads as empty text, which is unreadable like any garbage.
    auto stored = ParseSeconds(store.GetString(action));
    if (!stored) return NEVER;
    double elapsed = clock.NowUtcSeconds() - *stored;
    // With 100 stored and the clock set back to 95, elapsed is -5 and becomes infinity; unchanged,
    // it would fail the period test until the clock caught up.
    return elapsed < 0 ? NEVER : elapsed;
}

bool ActionThrottle::HasPeriodPassed(std::string_view action, double periodSeconds) const {
    return SecondsSinceAction(action) >= periodSeconds;
}

}  // namespace engine
