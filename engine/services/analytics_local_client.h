#pragma once
// Our own analytics client: the dependency check runs on a worker thread and reports
// available (or, when asked to, unavailable, so the game's handling of a missing service can
// be tried); every event is handed to a sink with the session's settings. It sends nothing
// over the network.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/services/analytics_client.h"
#include "engine/services/analytics_sink.h"

namespace engine {

struct LocalAnalyticsOptions {
    /// The status the dependency check reports.
    AnalyticsDependencyStatus checkResult = AnalyticsDependencyStatus::Available;
};

class LocalAnalyticsClient final : public IAnalyticsClient {
public:
    /// `sink` may be null (events are then recorded nowhere); `now` gives the wall-clock time
    /// stamped on each record (seconds since the epoch, UTC).
    LocalAnalyticsClient(std::shared_ptr<IAnalyticsSink> sink, std::function<double()> now,
                         LocalAnalyticsOptions options = {});
    /// Waits for a check still running.
    ~LocalAnalyticsClient() override;
    LocalAnalyticsClient(const LocalAnalyticsClient&) = delete;
    LocalAnalyticsClient& operator=(const LocalAnalyticsClient&) = delete;

    /// A second check while one runs waits for the first to finish before starting.
    void CheckAndFixDependenciesAsync(CheckDone done) override;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view userId) override;
    void SetMinimumSessionDuration(double seconds) override;
    void SetSessionTimeoutDuration(double seconds) override;

    /// Dropped while collection is off, as a real service does. Throws AnalyticsError when
    /// the sink cannot keep the event.
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    AnalyticsSession Session() const;

private:
    std::shared_ptr<IAnalyticsSink> sink;
    std::function<double()> now;
    LocalAnalyticsOptions options;
    mutable std::mutex mutex;  // the settings may be read by a sink on any thread
    AnalyticsSession session;
    std::thread worker;
};

}  // namespace engine
