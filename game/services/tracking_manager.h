#pragma once
// Reports level, video and character events to the analytics service. The service checks
// its dependencies once at start; until that check has come back available and the session
// settings are applied, events are dropped, not queued. Each forwarded event is also
// written to the trace as `analytics` {name, key, value}.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/services/analytics_client.h"

namespace game {

class TrackingManager : public engine::Component {
public:
    // Session settings applied once the service is available.
    static constexpr std::string_view SIGN_UP_METHOD = "Google";
    static constexpr std::string_view USER_ID = "uber_user_510";
    static constexpr double MINIMUM_SESSION_DURATION_SECONDS = 10.0;
    static constexpr double SESSION_TIMEOUT_SECONDS = 30.0 * 60.0;
    /// The check's result is taken this many frames after the start (waiting for the worker
    /// if need be), so every headless run's trace is the same.
    static constexpr uint64_t CHECK_RESULT_FRAMES = 2;

    static TrackingManager* Instance();

    /// Unavailable until the check reports.
    engine::AnalyticsDependencyStatus dependencyStatus = engine::AnalyticsDependencyStatus::UnavailableOther;
    /// Written and read on the main thread only now that the check's result is handed over;
    /// kept atomic (release/acquire) so a sender on any thread sees a finished set-up.
    std::atomic<bool> analyticsInitialized{false};

    void Awake() override;
    void Start() override;
    void Update() override;

    /// One event with one string parameter.
    void SendEvent(std::string_view eventName, std::string_view key, std::string_view value);
    /// One event with keys[i] = values[i]; sends nothing if either list is missing or empty
    /// or their lengths differ.
    void SendEventWithMoreParam(std::string_view eventName, const std::vector<std::string>* keys,
                                const std::vector<std::string>* values);
    void InitializeAnalytics();

private:
    // Where the worker thread leaves the check's result for the main thread.
    struct CheckResult {
        std::mutex mutex;
        std::optional<engine::AnalyticsDependencyStatus> status;
        std::condition_variable arrived;
        std::atomic<bool> ready{false};
    };

    void ApplyCheckResult(engine::AnalyticsDependencyStatus status);
    void Log(std::string_view eventName, const std::vector<engine::AnalyticsParameter>& parameters);

    std::shared_ptr<engine::IAnalyticsClient> ownClient;  // only when the run supplies none
    engine::IAnalyticsClient* client = nullptr;
    std::shared_ptr<CheckResult> pendingCheck;
    uint64_t startFrame = 0;
    bool waitedForCheck = false;
    bool registered = false;
};

}  // namespace game
