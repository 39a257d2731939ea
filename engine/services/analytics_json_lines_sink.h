#pragma once
// The desktop's analytics sink: every event appended as one JSON line to a file in the
// game's data folder, so a player or a data pipeline can read exactly what would be sent.
//   {"time":1798761600.5,"name":"FB_Level_Pass","parameters":{"Level":"1"},
//    "session":{"collectionEnabled":true,"userId":"...","userProperties":{...},
//               "minimumSessionDurationSeconds":10,"sessionTimeoutSeconds":1800}}
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/services/analytics_sink.h"

namespace engine {

class JsonLinesAnalyticsSink final : public IAnalyticsSink {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    /// `maxBytes` 0 lets the file grow; otherwise a file past it keeps only its newer half
    /// (whole lines), for storage that is small and shared, such as a browser's.
    explicit JsonLinesAnalyticsSink(std::filesystem::path file, std::uintmax_t maxBytes_ = 0)
        : path(std::move(file)), maxBytes(maxBytes_) {}
    const std::filesystem::path& Path() const { return path; }

    /// Opens, appends and closes, so every line is on disk when it returns and a crash loses
    /// nothing. Throws AnalyticsError when the file cannot be written.
    void Write(const AnalyticsRecord& record) override;

    /// One record as its JSON line (no newline).
    static std::string Line(const AnalyticsRecord& record);

private:
    void KeepNewerHalf() const;

    std::filesystem::path path;
    std::uintmax_t maxBytes = 0;
};

}  // namespace engine
