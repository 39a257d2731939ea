/*
 * Chooses the player's data folder from two environment variables with a relative fallback, and
 * only builds the path without creating anything.
 */
#include "engine/store/data_dir.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    // A string_view cannot be built from null, so an unset variable becomes an empty view.
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    std::filesystem::path xdg(Variable("XDG_DATA_HOME"));
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "flickmoor";
    std::filesystem::path home(Variable("HOME"));
    if (!home.empty()) return home / ".local" / "share" / "flickmoor";
    return std::filesystem::path(".") / "flickmoor-data";
}

}  // namespace engine
