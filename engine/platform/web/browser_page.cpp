#include "engine/platform/web/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace engine::web {

namespace {

std::function<void()>& Frame() {
    static std::function<void()> frame;
    return frame;
}

std::function<void(bool)>& VisibilityChanged() {
    static std::function<void(bool)> changed;
    return changed;
}

void OnFrame() {
    if (Frame()) Frame()();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (VisibilityChanged()) VisibilityChanged()(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void RunFrames(std::function<void()> frame) {
    Frame() = std::move(frame);
    // 0: the browser's own rate (requestAnimationFrame); no simulated endless loop, so the
    // caller returns normally and nothing is unwound.
    emscripten_set_main_loop(OnFrame, 0, 0);
}

void WatchVisibility(std::function<void(bool hidden)> changed) {
    VisibilityChanged() = std::move(changed);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

void FlushSavedFiles() {
    EM_ASM({
        if (Module.flickmoorFlushSaves) Module.flickmoorFlushSaves();
    });
}

}  // namespace engine::web
