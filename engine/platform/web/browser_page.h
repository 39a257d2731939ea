#pragma once
// The browser page the game runs in: its animation frames, its visibility, and the saved
// files' copy in the browser's storage. Only the browser build has these.
#include <functional>

namespace engine::web {

/// Calls `frame` on every animation frame of the page, from after this returns; `frame` and
/// what it uses must outlive the caller. A hidden page gets no animation frames: then a timer
/// calls it about once a second (less often where the browser throttles a hidden page's
/// timers), as a desktop loop keeps waking in the background, so a reminder still falls due.
void RunFrames(std::function<void()> frame);

/// Calls `changed(hidden)` at once when the page is hidden or shown again (another tab, the
/// phone's home screen), not at the next frame: a hidden page may get no frame at all.
void WatchVisibility(std::function<void(bool hidden)> changed);

/// Copies the saved files to the browser's storage when a file in the data folder was written
/// since the last copy. Cheap when nothing was: call it after every frame.
void FlushSavedFiles();

}  // namespace engine::web
