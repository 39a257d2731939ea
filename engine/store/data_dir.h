#pragma once
// Where the game keeps the player's data on a desktop. The platform may replace it with its
// own preference folder, and --data-dir replaces both.
#include <filesystem>

namespace engine {

/// $XDG_DATA_HOME/flickmoor, else $HOME/.local/share/flickmoor, else ./flickmoor-data.
/// Empty variables count as unset, and a relative XDG_DATA_HOME is ignored as the XDG rules
/// require (it would move with the working folder).
std::filesystem::path DefaultDataDir();

}  // namespace engine
