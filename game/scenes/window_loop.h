#pragma once
// The desktop loop: events in, one Tick, present, wait for the next frame at the target rate.
#include <chrono>

namespace game {

class Display;
class Session;

/// Runs until the window is closed (or Escape on the selection screen's back). Returns the
/// process exit code.
int RunWindow(Session& session, Display& display, std::chrono::steady_clock::time_point started);

}  // namespace game
