/*
 * Drains SDL's event queue and turns each event into engine input, a pause change or a flag for
 * the caller. Pump hands every queued event to Handle, which feeds keys, mouse and touches to the
 * engine's Input and sets quit, resize and fullscreen requests in the outcome that Pump returns.
 * The finger table and the two pause flags outlive a single Pump, because a touch or a minimised
 * spell spans many calls. DisplayDpi stands apart and reads only SDL's window and display state.
 */
#include "engine/platform/sdl/sdl_events.h"

#include <SDL.h>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"

namespace engine {

// Matches keycodes, not scancodes, so a letter follows the user's keyboard layout rather than a
// physical position. Keys without a case give Unknown, which Handle drops.
Key SdlEventPump::KeyFromSdl(int32_t keycode) {
    switch (keycode) {
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_F11: return Key::F11;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_m: return Key::M;
        case SDLK_p: return Key::P;
        case SDLK_r: return Key::R;
        case SDLK_s: return Key::S;
        case SDLK_w: return Key::W;
        default: return Key::Unknown;
    }
}

// Mouse events come in window units, which differ from output pixels on high-DPI displays. With a
// window 800 wide and an output 1600 wide, x = 100 becomes 200. Without a window, a renderer or a
// positive size the point is returned unscaled, which also avoids dividing by zero.
Vec2 SdlEventPump::WindowToPixels(SDL_Window* window, float x, float y) const {
    if (!window) return {x, y};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &pw, &ph);
    if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return {x, y};
    return {x * static_cast<float>(pw) / static_cast<float>(ww), y * static_cast<float>(ph) / static_cast<float>(wh)};
}

void SdlEventPump::SetPaused(Engine& engine, bool paused) {
    // Background and foreground changes come as pairs of events, so the second of a pair stops
    // here and is not logged or applied again.
    if (engine.ApplicationPaused() == paused) return;
    spdlog::info("platform: application {}", paused ? "paused" : "resumed");
    engine.SetApplicationPaused(paused);
}

// Maps SDL's finger id to a small one that stays the same until the finger lifts. With create
// false an unknown finger gives -1 and the table is left alone.
int SdlEventPump::FingerIndex(int64_t touchFinger, bool create) {
    if (auto it = fingers.find(touchFinger); it != fingers.end()) return it->second;
    if (!create) return -1;
    int id = 0;  // the lowest id no finger holds, so the first finger down is 0
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [sdl, mine] : fingers) taken = taken || mine == id;
        // Leaves before the loop's ++id runs, which would skip the free id. With 0 and 2 held, 0
        // is taken and 1 is returned.
        if (!taken) break;
    }
    fingers[touchFinger] = id;
    return id;
}

void SdlEventPump::Handle(const SDL_Event& e, Engine& engine, SDL_Window* window, EventOutcome& out) {
    Input& in = engine.GetInput();
    switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            backgrounded = true;
            SetPaused(engine, true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            backgrounded = false;
            // The application stays paused while either flag holds: coming to the foreground does
            // not resume a minimised window, and restoring the window does not resume a
            // backgrounded application.
            SetPaused(engine, minimised);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised = true;
                    SetPaused(engine, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised = false;
                    SetPaused(engine, backgrounded);
                    out.resized = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: out.resized = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            in.FeedMouseMove(WindowToPixels(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            // Buttons other than left, right and middle are dropped.
            if (button < 0) break;
            in.FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                               WindowToPixels(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window: scale to drawable pixels.
            int pw = in.ScreenWidth(), ph = in.ScreenHeight();
            const Vec2 p{e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)};
            const int64_t key = static_cast<int64_t>(e.tfinger.fingerId);
            const int id = FingerIndex(key, e.type == SDL_FINGERDOWN);
            // A motion or lift whose press was not seen here has no id and is ignored.
            if (id < 0) break;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            in.FeedTouch(id, phase, p);
            // Erased only after the Ended touch is fed, which frees the id for the next finger
            // down.
            if (phase == TouchPhase::Ended) fingers.erase(key);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key feeds one press, and holding F11 asks for one
            // toggle.
            if (e.key.repeat) break;
            const Key k = KeyFromSdl(e.key.keysym.sym);
            if (k == Key::F11 && e.type == SDL_KEYDOWN) out.toggleFullscreen = true;
            if (k != Key::Unknown) in.FeedKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        default: break;
    }
}

EventOutcome SdlEventPump::Pump(Engine& engine, SDL_Window* window) {
    // Shared by all events of this call, so several resizes in one batch reach the caller as a
    // single flag.
    EventOutcome out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, engine, window, out);
    return out;
}

float DisplayDpi(SDL_Window* window) {
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    // A failed window lookup gives a negative index, and display 0 is asked instead.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, &hdpi, &vdpi) != 0) return 72.0f;
    // Drawable pixels per inch: window DPI times the high-DPI factor. A browser's DPI is
    // 96 x devicePixelRatio already.
    float scale = 1;
#ifndef __EMSCRIPTEN__
    if (window) {
        int ww = 0, pw = 0, h = 0;
        SDL_GetWindowSize(window, &ww, &h);
        if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &pw, &h);
        if (ww > 0 && pw > 0) scale = static_cast<float>(pw) / static_cast<float>(ww);
    }
#endif
    const float dpi = (hdpi > 0 ? hdpi : ddpi) * scale;
    return std::isfinite(dpi) && dpi > 1 ? dpi : 72.0f;
}

}  // namespace engine
