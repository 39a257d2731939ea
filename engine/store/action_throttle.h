#pragma once
// Remembers when named actions last happened, in the store, so a wait between them
// (such as the pause between rewarded videos) survives a restart.
#include <string_view>

#include "engine/core/clock.h"
#include "engine/store/key_value_store.h"

namespace engine {

class ActionThrottle {
public:
    /// Both must outlive the throttle.
    ActionThrottle(KeyValueStore& store, const IClock& clock) : store(store), clock(clock) {}

    /// Stores the clock's time under the key named action, as UTC seconds in shortest
    /// round-trip decimal text.
    void StoreActionTime(std::string_view action);
    /// Seconds from the stored time to now; +infinity when no readable time is stored or the
    /// stored time lies in the future (a clock set back must not block the action for good).
    double SecondsSinceAction(std::string_view action) const;
    /// True once periodSeconds have passed since the stored time (the boundary included),
    /// and whenever SecondsSinceAction is +infinity.
    bool HasPeriodPassed(std::string_view action, double periodSeconds) const;

private:
    KeyValueStore& store;
    const IClock& clock;
};

}  // namespace engine
