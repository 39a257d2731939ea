#pragma once
// An analytics service that records what the game asks of it, whose dependency check the
// test completes (on a worker thread, as a real one does) when it chooses.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/services/analytics_client.h"

namespace game::testing {

class FakeAnalyticsClient final : public engine::IAnalyticsClient {
public:
    struct Event {
        std::string name;
        std::vector<engine::AnalyticsParameter> parameters;
    };

    /// When set, the check reports this status at once from its worker; otherwise it waits
    /// for Complete().
    bool completeAtOnce = true;
    engine::AnalyticsDependencyStatus status = engine::AnalyticsDependencyStatus::Available;
    /// How long the worker takes before it reports.
    std::chrono::milliseconds checkTime{0};
    bool failLogging = false;

    ~FakeAnalyticsClient() override {
        if (worker.joinable()) worker.join();
    }

    void CheckAndFixDependenciesAsync(CheckDone done) override {
        ++checks;
        pending = std::move(done);
        if (completeAtOnce) Complete(status, false);
    }
    /// Reports `s` from a worker thread; with `wait`, returns once it has been reported.
    void Complete(engine::AnalyticsDependencyStatus s, bool wait = true) {
        if (worker.joinable()) worker.join();
        worker = std::thread([done = pending, s, delay = checkTime] {
            std::this_thread::sleep_for(delay);
            done(s);
        });
        if (wait) worker.join();
    }

    void SetAnalyticsCollectionEnabled(bool enabled) override { Record("collection", enabled ? "on" : "off"); }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        Record("property:" + std::string(name), std::string(value));
    }
    void SetUserId(std::string_view userId) override { Record("userId", std::string(userId)); }
    void SetMinimumSessionDuration(double seconds) override { Record("minimumSession", std::to_string(seconds)); }
    void SetSessionTimeoutDuration(double seconds) override { Record("sessionTimeout", std::to_string(seconds)); }

    void LogEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& parameters) override {
        if (failLogging) throw engine::AnalyticsError("the service refused the event");
        events.push_back({std::string(name), parameters});
    }

    /// Events named `name` with their single parameter as "key=value".
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.name == name)
                for (const auto& p : e.parameters) out.push_back(p.name + "=" + p.value);
        return out;
    }

    std::map<std::string, std::string> settings;
    std::vector<std::thread::id> settingThreads;
    std::vector<Event> events;
    int checks = 0;

private:
    void Record(const std::string& key, const std::string& value) {
        settings[key] = value;
        settingThreads.push_back(std::this_thread::get_id());
    }

    CheckDone pending;
    std::thread worker;
};

/// Keeps every log line written while it lives.
class LogCapture {
public:
    LogCapture() : previous(spdlog::default_logger()) {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
        spdlog::set_level(spdlog::level::info);
    }
    ~LogCapture() { spdlog::set_default_logger(previous); }
    /// Lines at error level or above that contain `text`.
    int Errors(const std::string& text) const {
        int n = 0;
        for (const auto& msg : sink->last_raw())
            if (msg.level >= spdlog::level::err &&
                std::string(msg.payload.data(), msg.payload.size()).find(text) != std::string::npos)
                ++n;
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    std::shared_ptr<spdlog::logger> previous;
};

}  // namespace game::testing
