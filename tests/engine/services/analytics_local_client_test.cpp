// The local analytics client: its start-up check, its session settings and how events reach
// the sink and the file a data pipeline reads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/services/analytics_json_lines_sink.h"
#include "engine/services/analytics_local_client.h"

using namespace engine;

namespace {

// Stands in for a real sink: it keeps a copy of each record in arrival order, so a test can look
// at what the client passed on.
struct RecordingSink : IAnalyticsSink {
    std::vector<AnalyticsRecord> records;
    bool fail = false;
    void Write(const AnalyticsRecord& record) override {
        // Throws before the record is stored, so a failed write leaves `records` as it was.
        if (fail) throw AnalyticsError("disk full");
        records.push_back(record);
    }
};

struct CheckOutcome {
    AnalyticsDependencyStatus status;
    // The thread the callback ran on, taken inside the callback itself.
    std::thread::id thread;
};

// Turns the asynchronous check into a plain call. The callback fills a promise with the status and
// its own thread id, and the future hands both back to the test thread.
CheckOutcome RunCheck(LocalAnalyticsClient& client) {
    std::promise<CheckOutcome> promise;
    auto future = promise.get_future();
    // The callback refers to the local promise, so this function has to stay on the stack until
    // the value has been set; get() below sees to that. A second call of the callback would make
    // set_value throw.
    client.CheckAndFixDependenciesAsync([&promise](AnalyticsDependencyStatus status) {
        promise.set_value({status, std::this_thread::get_id()});
    });
    EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    return future.get();
}

std::filesystem::path FreshDir(const char* name) {
    // The test's name keeps tests of one process apart, and the process id keeps test processes
    // that run at the same time apart.
    auto dir = std::filesystem::temp_directory_path() / ("flickmoor_analytics_" + std::string(name) + "_" +
                                                         std::to_string(::getpid()));
    // Process ids come round again, so a folder of the same name may be left from an earlier run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    // parse throws on a line that is not complete JSON, so reading the file back also proves that
    // each line stands on its own. A missing file gives an empty list.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(AnalyticsLocalClient, TheCheckReportsOnAWorkerThread) {
    struct Case {
        LocalAnalyticsOptions options;
        AnalyticsDependencyStatus expected;
    };
    // The first case leaves the options at their defaults, and the second sets the status that the
    // check is to report.
    const Case cases[] = {
        {{}, AnalyticsDependencyStatus::Available},
        {{AnalyticsDependencyStatus::UnavailableMissing}, AnalyticsDependencyStatus::UnavailableMissing},
    };
    for (const Case& c : cases) {
        // A null sink will do here because the test only runs the check and logs no event.
        LocalAnalyticsClient client(nullptr, [] { return 0.0; }, c.options);
        const CheckOutcome outcome = RunCheck(client);
        EXPECT_EQ(outcome.status, c.expected);
        // A callback made directly from the call would carry the test's own thread id.
        EXPECT_NE(outcome.thread, std::this_thread::get_id());
    }
}

TEST(AnalyticsLocalClient, EventsCarryTheirParametersInOrderWithTheSessionSettings) {
    auto sink = std::make_shared<RecordingSink>();
    double now = 1000.5;
    // The clock is a function handed to the client, so the test decides the time that a record
    // carries.
    LocalAnalyticsClient client(sink, [&now] { return now; });
    client.LogEvent("Before", {{"k", "v"}});
    EXPECT_TRUE(sink->records.empty()) << "nothing is collected until collection is switched on";

    client.SetAnalyticsCollectionEnabled(true);
    client.SetUserProperty(IAnalyticsClient::USER_PROPERTY_SIGN_UP_METHOD, "Google");
    client.SetUserId("player");
    client.SetMinimumSessionDuration(10);
    client.SetSessionTimeoutDuration(1800);
    client.LogEvent("Pass", {{"Level", "25"}, {"Mode", "Coin"}});

    ASSERT_EQ(sink->records.size(), 1u);
    // Refers into the sink's vector, so it is good only until another record is appended. The one
    // event logged further down comes after collection is switched off.
    const AnalyticsRecord& r = sink->records[0];
    // 1000.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(r.time, 1000.5);
    EXPECT_EQ(r.name, "Pass");
    ASSERT_EQ(r.parameters.size(), 2u);
    EXPECT_EQ(r.parameters[0].name, "Level");
    EXPECT_EQ(r.parameters[1].value, "Coin");
    EXPECT_TRUE(r.session.collectionEnabled);
    EXPECT_EQ(r.session.userId, "player");
    // The property was set through the constant and is looked up by its literal text, which pins
    // the name that ends up in the data.
    EXPECT_EQ(r.session.userProperties.at("sign_up_method"), "Google");
    EXPECT_EQ(r.session.minimumSessionDurationSeconds, 10);
    EXPECT_EQ(r.session.sessionTimeoutSeconds, 1800);

    // Switching collection off again must stop events just as the initial state did, so the count
    // stays at 1.
    client.SetAnalyticsCollectionEnabled(false);
    client.LogEvent("After", {});
    EXPECT_EQ(sink->records.size(), 1u);
}

TEST(AnalyticsLocalClient, ASinkThatCannotWriteIsAnErrorForTheCaller) {
    auto sink = std::make_shared<RecordingSink>();
    sink->fail = true;
    LocalAnalyticsClient client(sink, [] { return 0.0; });
    // Without this the event would be dropped before it reached the sink, and nothing would throw.
    client.SetAnalyticsCollectionEnabled(true);
    EXPECT_THROW(client.LogEvent("Pass", {{"Level", "1"}}), AnalyticsError);
}

TEST(AnalyticsJsonLinesSink, AppendsOneReadableLinePerEvent) {
    const auto dir = FreshDir("append");
    const auto file = dir / JsonLinesAnalyticsSink::FILE_NAME;
    {
        // The inner scope closes the stream, so the earlier line is on disk before the sink
        // appends to the same file.
        std::ofstream earlier(file);
        earlier << R"({"name":"FromAnEarlierRun"})" << "\n";
    }
    auto sink = std::make_shared<JsonLinesAnalyticsSink>(file);
    LocalAnalyticsClient client(sink, [] { return 1798761600.25; });
    client.SetAnalyticsCollectionEnabled(true);
    client.SetUserId("uber_user_510");
    client.LogEvent("FB_Level_Pass", {{"Level", "25"}});
    // The name holds a quote and a line break, and the parameter name Type comes twice. An
    // unescaped line break would split the event over two lines and make ReadLines throw.
    client.LogEvent("Quote\"and\nnewline", {{"Type", "Co\"in"}, {"Type", "second"}});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u) << "earlier lines are kept";
    EXPECT_EQ(lines[0]["name"], "FromAnEarlierRun");
    EXPECT_EQ(lines[1]["name"], "FB_Level_Pass");
    EXPECT_EQ(lines[1]["time"], 1798761600.25);
    EXPECT_EQ(lines[1]["parameters"]["Level"], "25");
    EXPECT_EQ(lines[1]["session"]["userId"], "uber_user_510");
    EXPECT_EQ(lines[1]["session"]["collectionEnabled"], true);
    // The test never sets a session timeout, so 1800 is the client's default.
    EXPECT_EQ(lines[1]["session"]["sessionTimeoutSeconds"], 1800);
    EXPECT_EQ(lines[2]["name"], "Quote\"and\nnewline") << "text is escaped, each event stays on one line";
    // Of two parameters with the same name, the first value is the one a reader of the file gets.
    EXPECT_EQ(lines[2]["parameters"]["Type"], "Co\"in");
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsJsonLinesSink, AFileThatCannotBeWrittenThrows) {
    const auto dir = FreshDir("unwritable");
    // A folder where the file should be: it cannot be opened for appending.
    std::filesystem::create_directories(dir / JsonLinesAnalyticsSink::FILE_NAME);
    // Neither constructor is expected to throw, even with an unusable path; the error belongs to
    // Write.
    JsonLinesAnalyticsSink blocked(dir / JsonLinesAnalyticsSink::FILE_NAME);
    // The sink is expected to report a missing parent folder, not to create it.
    JsonLinesAnalyticsSink missingFolder(dir / "no_such_folder" / "analytics.jsonl");
    AnalyticsRecord record;
    record.name = "FB_Level_Fail";
    EXPECT_THROW(blocked.Write(record), AnalyticsError);
    EXPECT_THROW(missingFolder.Write(record), AnalyticsError);
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsJsonLinesSink, ACappedFileKeepsItsNewestWholeLines) {
    const auto dir = FreshDir("capped");
    const auto file = dir / JsonLinesAnalyticsSink::FILE_NAME;
    constexpr std::uintmax_t CAP = 4096;
    auto sink = std::make_shared<JsonLinesAnalyticsSink>(file, CAP);
    LocalAnalyticsClient client(sink, [] { return 1798761600.0; });
    client.SetAnalyticsCollectionEnabled(true);
    // A line holds well over 21 bytes, and 200 lines of 21 bytes already make 4200, so the cap of
    // 4096 must be reached along the way.
    for (int i = 0; i < 200; ++i) {
        client.LogEvent("FB_Level_Pass", {{"Level", std::to_string(i)}});
        ASSERT_LE(std::filesystem::file_size(file), CAP) << "after event " << i;
    }
    const auto lines = ReadLines(file);  // parses every line: none was cut in two
    // Keeping only the last line would also stay under the cap, so a fair number of lines must
    // survive.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.back()["parameters"]["Level"], "199");
    // Each level must be one more than the level before it. With the last at 199, five kept lines
    // would have to be 195 to 199, with no gap and no repeat.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(std::stoi(lines[i]["parameters"]["Level"].get<std::string>()),
                  std::stoi(lines[i - 1]["parameters"]["Level"].get<std::string>()) + 1)
            << "the kept lines are the latest, in order";
    std::filesystem::remove_all(dir);
}

}  // namespace
