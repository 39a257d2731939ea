/*
 * Writes analytics records to a text file, one JSON object per line, and keeps that file within a
 * size limit when one is set. Write formats a record with Line, appends it, and calls
 * KeepNewerHalf once the file has outgrown the limit. No file handle is kept between calls.
 */
#include "engine/services/analytics_json_lines_sink.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {

// ordered_json keeps keys in the order they are added, so the fields of each line come out in a
// fixed order. Line breaks inside values are escaped by dump, so a record stays on one line.
std::string JsonLinesAnalyticsSink::Line(const AnalyticsRecord& record) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated parameter name keeps its first value, as the list is read in order.
    for (const auto& p : record.parameters)
        if (!params.contains(p.name)) params[p.name] = p.value;
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    for (const auto& [k, v] : record.session.userProperties) props[k] = v;
    nlohmann::ordered_json line = {
        {"time", record.time},
        {"name", record.name},
        {"parameters", params},
        {"session",
         {{"collectionEnabled", record.session.collectionEnabled},
          {"userId", record.session.userId},
          {"userProperties", props},
          {"minimumSessionDurationSeconds", record.session.minimumSessionDurationSeconds},
          {"sessionTimeoutSeconds", record.session.sessionTimeoutSeconds}}},
    };
    // Invalid UTF-8 in a name or value is replaced rather than refused: the line must be written.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalyticsSink::Write(const AnalyticsRecord& record) {
    const std::string text = Line(record) + "\n";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"), std::fclose);
    if (!file) throw AnalyticsError("cannot open " + path.string() + " for appending");
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // fwrite may only fill a buffer; a full disk can show up first at the flush, so both results
    // count.
    const bool flushed = std::fflush(file.get()) == 0;
    if (!written || !flushed) throw AnalyticsError("cannot append to " + path.string());
    // Closed before the file is measured and perhaps replaced, since some platforms refuse to
    // rename over an open file.
    file.reset();
    std::error_code ec;
    // On an error file_size returns the largest possible value, which passes the comparison, so ec
    // is tested after it.
    if (maxBytes > 0 && std::filesystem::file_size(path, ec) > maxBytes && !ec) KeepNewerHalf();
}

void JsonLinesAnalyticsSink::KeepNewerHalf() const {
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Starts at the first line break in the last maxBytes / 2 bytes, to drop a line cut in two.
    // With a limit of 1000 and 1040 bytes, the search begins at 540; a break at 560 keeps bytes
    // 561 to 1039.
    const size_t cut = text.find('\n', text.size() - static_cast<size_t>(maxBytes / 2));
    const std::filesystem::path fresh = path.string() + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        if (cut != std::string::npos) out.write(text.data() + cut + 1, static_cast<std::streamsize>(text.size() - cut - 1));
        if (!out.flush()) throw AnalyticsError("cannot shorten " + path.string());
    }
    std::error_code ec;
    // The shortened copy is complete before it takes the old file's place.
    std::filesystem::rename(fresh, path, ec);
    if (ec) throw AnalyticsError("cannot shorten " + path.string());
}

}  // namespace engine
