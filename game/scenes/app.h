#pragma once

namespace game {

/// Parses the command line and runs the game (in a window, or headless).
int RunApp(int argc, char** argv);

}  // namespace game
