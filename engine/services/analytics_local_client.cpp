/*
 * Keeps the analytics session settings and passes each event, with a snapshot of them, to a sink.
 * One mutex guards the session, while a single worker thread delivers the result of the dependency
 * check. Collection starts disabled, so it must be switched on before LogEvent lets events
 * through.
 */
#include "engine/services/analytics_local_client.h"

#include <cmath>

namespace engine {

std::string_view AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
    switch (status) {
        case AnalyticsDependencyStatus::Available: return "Available";
        case AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case AnalyticsDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case AnalyticsDependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case AnalyticsDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case AnalyticsDependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "UnavailableOther";
}

LocalAnalyticsClient::LocalAnalyticsClient(std::shared_ptr<IAnalyticsSink> sink_, std::function<double()> now_,
                                           LocalAnalyticsOptions options_)
    : sink(std::move(sink_)), now(std::move(now_)), options(options_) {}

LocalAnalyticsClient::~LocalAnalyticsClient() {
    // Destroying a std::thread that is still joinable ends the process.
    if (worker.joinable()) worker.join();
}

void LocalAnalyticsClient::CheckAndFixDependenciesAsync(CheckDone done) {
    // Assigning over a joinable thread would also end the process. The caller blocks here until
    // the earlier callback has returned, so a callback must not start another check itself: its
    // thread would be joining itself.
    if (worker.joinable()) worker.join();
    const AnalyticsDependencyStatus result = options.checkResult;
#ifdef __EMSCRIPTEN__
    // A page without worker threads: the check is instant here, and `done` posts its result
    // to the main thread's queue just as it does from the worker.
    if (done) done(result);
#else
    // The lambda holds its own copies of the callback and the status, so the worker reads no
    // member of the client.
    worker = std::thread([done = std::move(done), result] {
        if (done) done(result);
    });
#endif
}

void LocalAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex);
    session.collectionEnabled = enabled;
}

void LocalAnalyticsClient::SetUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex);
    session.userProperties[std::string(name)] = std::string(value);
}

void LocalAnalyticsClient::SetUserId(std::string_view userId) {
    std::lock_guard lock(mutex);
    session.userId = std::string(userId);
}

void LocalAnalyticsClient::SetMinimumSessionDuration(double seconds) {
    // NaN is not less than 0, so the finite test is needed to catch it. A refused value leaves the
    // earlier setting in place.
    if (!std::isfinite(seconds) || seconds < 0) return;
    std::lock_guard lock(mutex);
    session.minimumSessionDurationSeconds = seconds;
}

void LocalAnalyticsClient::SetSessionTimeoutDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    std::lock_guard lock(mutex);
    session.sessionTimeoutSeconds = seconds;
}

// Returns a copy made under the lock, so the caller can read it while setters go on changing the
// original.
AnalyticsSession LocalAnalyticsClient::Session() const {
    std::lock_guard lock(mutex);
    return session;
}

void LocalAnalyticsClient::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    AnalyticsRecord record;
    // The lock is released again once the copy is made. The clock and the sink therefore run
    // without it, and a sink may call Session() without a deadlock. A setting changed after this
    // point affects only later events.
    record.session = Session();
    if (!record.session.collectionEnabled) return;
    // Without a clock the record is stamped 0.
    record.time = now ? now() : 0.0;
    record.name = std::string(name);
    record.parameters = parameters;
    if (sink) sink->Write(record);
}

}  // namespace engine
