#pragma once
// The analytics service as the game sees it. A mobile SDK can stand behind this interface;
// on the desktop our own local client does (analytics_local_client.h).
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Result of the service's start-up check of what it depends on.
enum class AnalyticsDependencyStatus : int {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// "Available", "UnavailableMissing", ...: the names logs and traces use.
std::string_view AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

/// What the service raises when it cannot take an event (its callers catch it).
class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IAnalyticsClient {
public:
    /// The service's predefined user property for how the player signed up.
    static constexpr std::string_view USER_PROPERTY_SIGN_UP_METHOD = "sign_up_method";

    using CheckDone = std::function<void(AnalyticsDependencyStatus)>;

    virtual ~IAnalyticsClient() = default;

    /// Checks (and repairs where it can) the service's dependencies. `done` is called once,
    /// on a worker thread, with the result; it must not touch game state directly.
    virtual void CheckAndFixDependenciesAsync(CheckDone done) = 0;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetMinimumSessionDuration(double seconds) = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;

    /// Logs one event with its string parameters, in order. Throws AnalyticsError when the
    /// event cannot be recorded.
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
