#pragma once
// The trace: one JSON line per thing that happened, stamped with game time and frame.
// Tests and replays read it; it is off unless a sink is set.
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"

namespace engine {

class Trace {
public:
    using Fields = nlohmann::ordered_json;

    explicit Trace(const GameTime& time) : time(time) {}
    /// "-" writes to stdout; anything else is a file path. False if it cannot be opened.
    bool Open(const std::string& target);
    /// Keep lines in memory (tests).
    void Capture(bool on) { capturing = on; }
    bool Enabled() const { return out != nullptr || capturing; }
    void Write(std::string_view event, const Fields& fields = Fields::object());
    const std::vector<std::string>& Lines() const { return lines; }
    void Flush();

private:
    const GameTime& time;
    std::unique_ptr<std::ofstream> file;
    std::ostream* out = nullptr;
    bool capturing = false;
    std::vector<std::string> lines;
};

}  // namespace engine
