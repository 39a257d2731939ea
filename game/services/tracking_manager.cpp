/*
 * Gates game events behind the analytics service's dependency check and then forwards them. Start
 * launches the check, whose callback leaves its status in a shared CheckResult; Update collects it
 * on the main thread and ApplyCheckResult sets up the session if the service is available.
 * InitializeAnalytics sets analyticsInitialized last, and the two send methods test that flag
 * before they touch the client. Each event goes to the trace first and to the client second.
 */
#include "game/services/tracking_manager.h"

#include <chrono>
#include <exception>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/services/analytics_local_client.h"

namespace game {

TrackingManager* TrackingManager::Instance() { return engine::PersistentInstance<TrackingManager>::Get(); }

void TrackingManager::Awake() {
    registered = engine::PersistentInstance<TrackingManager>::Register(this);
    // An instance that was not registered keeps a null client. Start then leaves pendingCheck
    // empty, so Update does nothing, and the unset analyticsInitialized keeps the send methods
    // away from the client.
    if (!registered) return;
    client = GetEngine().GetService<engine::IAnalyticsClient>();
    if (!client) {
        // A run with no analytics service configured still reports to the trace.
        engine::Engine* e = &GetEngine();
        // ownClient keeps the fallback alive for as long as the manager; client is just a plain
        // pointer to whichever client is in use.
        ownClient = std::make_shared<engine::LocalAnalyticsClient>(nullptr, [e] { return e->Clock().NowUtcSeconds(); });
        client = ownClient.get();
    }
}

void TrackingManager::Start() {
    if (!registered) return;
    startFrame = GetEngine().Time().frameCount;
    // The worker only hands the status over; everything it leads to runs on the main thread.
    auto result = std::make_shared<CheckResult>();
    // The manager and the callback share ownership of the result, so a callback that comes after
    // the manager is gone still writes to live memory. That is why it captures result and not
    // this.
    pendingCheck = result;
    client->CheckAndFixDependenciesAsync([result](engine::AnalyticsDependencyStatus status) {
        {
            // Writing under the mutex that Update waits with keeps the wake-up from being lost
            // between its test of status and its going to sleep.
            std::lock_guard lock(result->mutex);
            result->status = status;
        }
        result->ready.store(true, std::memory_order_release);
        result->arrived.notify_all();
    });
}

void TrackingManager::Update() {
    if (!pendingCheck) return;
    engine::Engine& e = GetEngine();
    // The result is taken at a fixed frame, so runs repeat; a check that is late there is
    // waited for (briefly in a window, where a slow service must not hold the game up), and
    // taken when it comes if the wait runs out.
    if (e.Time().frameCount < startFrame + CHECK_RESULT_FRAMES) return;
    // First reached two frames after Start, so frame 102 for a start at frame 100. The flag limits
    // the blocking wait to one; later frames just look whether the result has come.
    if (!waitedForCheck) {
        waitedForCheck = true;
        const auto limit = e.IsHeadless() ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(250);
        std::unique_lock lock(pendingCheck->mutex);
        // wait_for gives up the mutex while it sleeps, so the callback can store the status. The
        // predicate returns at once if the status is already there and ignores spurious wake-ups.
        if (!pendingCheck->arrived.wait_for(lock, limit, [this] { return pendingCheck->status.has_value(); }))
            spdlog::warn("TrackingManager: the analytics check is late; its result will be taken when it comes");
    }
    if (!pendingCheck->ready.load(std::memory_order_acquire)) return;
    std::optional<engine::AnalyticsDependencyStatus> status;
    {
        // The status is copied out in its own scope so that the mutex is unlocked before
        // pendingCheck is reset, which may destroy that mutex.
        std::lock_guard lock(pendingCheck->mutex);
        status = pendingCheck->status;
    }
    if (!status) return;
    // Dropping the result first makes Update return at its first line from now on, so the status
    // is applied once.
    pendingCheck.reset();
    ApplyCheckResult(*status);
}

void TrackingManager::ApplyCheckResult(engine::AnalyticsDependencyStatus status) {
    dependencyStatus = status;
    GetEngine().GetTrace().Write("analytics_check", {{"status", engine::AnalyticsDependencyStatusName(status)}});
    // With any other status analyticsInitialized is not set here, so events go on being dropped.
    if (status == engine::AnalyticsDependencyStatus::Available) {
        InitializeAnalytics();
    } else {
        spdlog::error("Could not resolve all analytics dependencies: {}",
                      engine::AnalyticsDependencyStatusName(status));
    }
}

void TrackingManager::InitializeAnalytics() {
    spdlog::info("Enabling data collection.");
    client->SetAnalyticsCollectionEnabled(true);
    spdlog::info("Set user properties.");
    client->SetUserProperty(engine::IAnalyticsClient::USER_PROPERTY_SIGN_UP_METHOD, SIGN_UP_METHOD);
    client->SetUserId(USER_ID);
    client->SetMinimumSessionDuration(MINIMUM_SESSION_DURATION_SECONDS);
    client->SetSessionTimeoutDuration(SESSION_TIMEOUT_SECONDS);
    // Must stay last: the release store pairs with the acquire loads in the send methods, so a
    // thread that sees true also sees the settings made above.
    analyticsInitialized.store(true, std::memory_order_release);
}

void TrackingManager::Log(std::string_view eventName, const std::vector<engine::AnalyticsParameter>& parameters) {
    // A std::exception from the client ends here as an error line, so a failed event does not
    // interrupt the game code that sent it.
    try {
        client->LogEvent(eventName, parameters);
    } catch (const std::exception& error) {
        spdlog::error("TrackingManager ({}): exception while logging '{}': {}", Object()->Name(),
                      std::string(eventName), error.what());
    }
}

void TrackingManager::SendEvent(std::string_view eventName, std::string_view key, std::string_view value) {
    if (!analyticsInitialized.load(std::memory_order_acquire)) return;
    // Written before the client is called, so the trace holds the event even if logging it throws.
    GetEngine().GetTrace().Write("analytics", {{"name", eventName}, {"key", key}, {"value", value}});
    Log(eventName, {{std::string(key), std::string(value)}});
}

void TrackingManager::SendEventWithMoreParam(std::string_view eventName, const std::vector<std::string>* keys,
                                             const std::vector<std::string>* values) {
    if (!keys || !values || !analyticsInitialized.load(std::memory_order_acquire)) return;
    // Equal sizes are what makes indexing values with a position from keys valid below.
    if (keys->empty() || values->size() != keys->size()) return;
    std::vector<engine::AnalyticsParameter> parameters;
    // The ordered object keeps the pairs in the caller's order. A repeated key differs between the
    // two outputs: keys a, a with values 1, 2 send two parameters, but the trace keeps one a with
    // the value 2.
    nlohmann::ordered_json traced = nlohmann::ordered_json::object();
    for (size_t i = 0; i < keys->size(); ++i) {
        parameters.push_back({(*keys)[i], (*values)[i]});
        traced[(*keys)[i]] = (*values)[i];
    }
    GetEngine().GetTrace().Write("analytics", {{"name", eventName}, {"params", traced}});
    Log(eventName, parameters);
}

}  // namespace game
