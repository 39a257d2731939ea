#pragma once
// Where the local analytics client hands each event: one record with the session's settings,
// exactly what a real service would be sent.
#include <map>
#include <string>
#include <vector>

#include "engine/services/analytics_client.h"

namespace engine {

struct AnalyticsSession {
    bool collectionEnabled = false;
    std::string userId;
    std::map<std::string, std::string> userProperties;
    double minimumSessionDurationSeconds = 10.0;
    double sessionTimeoutSeconds = 1800.0;
};

struct AnalyticsRecord {
    double time = 0.0;  ///< seconds since the Unix epoch, UTC
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    AnalyticsSession session;
};

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    /// Keeps one record. Throws AnalyticsError when it cannot.
    virtual void Write(const AnalyticsRecord& record) = 0;
};

}  // namespace engine
