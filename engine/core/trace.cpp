#include "engine/core/trace.h"

#include <cmath>
#include <iostream>

namespace engine {

bool Trace::Open(const std::string& target) {
    if (target == "-") {
        out = &std::cout;
        return true;
    }
    file = std::make_unique<std::ofstream>(target, std::ios::out | std::ios::trunc);
    if (!*file) {
        file.reset();
        return false;
    }
    out = file.get();
    return true;
}

void Trace::Write(std::string_view event, const Fields& fields) {
    if (!Enabled()) return;
    Fields line;
    line["t"] = std::round(time.time * 10000.0) / 10000.0;
    line["frame"] = time.frameCount;
    line["event"] = event;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Flushed line by line: a run that is killed or crashes keeps its trace up to that moment.
    if (out) *out << text << '\n' << std::flush;
    if (capturing) lines.push_back(std::move(text));
}

void Trace::Flush() {
    if (out) out->flush();
}

}  // namespace engine
