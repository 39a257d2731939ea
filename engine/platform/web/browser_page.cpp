#include "engine/platform/web/browser_page.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <utility>

namespace engine::web {

namespace {

constexpr double BACKGROUND_FRAME_MS = 1000;

std::function<void()>& Frame() {
    static std::function<void()> frame;
    return frame;
}

std::function<void(bool)>& VisibilityChanged() {
    static std::function<void(bool)> changed;
    return changed;
}

double lastFrameAt = 0;  // emscripten_get_now() at the last frame's start

void OnFrame() {
    lastFrameAt = emscripten_get_now();
    if (Frame()) Frame()();
}

// A frame only when the animation frames stopped for a second: the page is hidden.
void OnBackgroundTimer(void*) {
    if (emscripten_get_now() - lastFrameAt >= BACKGROUND_FRAME_MS) OnFrame();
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
    emscripten_set_interval(OnBackgroundTimer, BACKGROUND_FRAME_MS, nullptr);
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
