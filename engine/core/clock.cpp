/*
 * Reads the system's wall clock as fractional seconds since its epoch.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace engine {

double SystemClock::NowUtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
