#pragma once
// Wall clock behind an interface: real time on a device, a fixed date plus game time in
// headless runs so traces repeat.
#include <functional>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since the Unix epoch, UTC.
    virtual double NowUtcSeconds() const = 0;
};

class SystemClock final : public IClock {
public:
    double NowUtcSeconds() const override;
};

/// Fixed epoch plus whatever the supplier of game time reports.
class FakeClock final : public IClock {
public:
    static constexpr double DEFAULT_EPOCH = 1798761600.0;  // 2027-01-01 00:00:00 UTC
    explicit FakeClock(double epochSeconds = DEFAULT_EPOCH, std::function<double()> elapsed = {})
        : epoch(epochSeconds), elapsedSeconds(std::move(elapsed)) {}
    double NowUtcSeconds() const override { return epoch + (elapsedSeconds ? elapsedSeconds() : 0.0) + offset; }
    void Advance(double seconds) { offset += seconds; }
    void SetEpoch(double seconds) { epoch = seconds; }

private:
    double epoch;
    std::function<double()> elapsedSeconds;
    double offset = 0;
};

}  // namespace engine
