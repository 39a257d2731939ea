#pragma once
// Turns SDL's events into the engine's input (mouse, touch with finger ids and phases, keys),
// window changes and application pause/resume. Positions are converted to drawable pixels, so
// high-DPI screens report the same pixels the renderer draws in.
#include <cstdint>
#include <map>

#include "engine/core/input.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Engine;

struct EventOutcome {
    bool quit = false;
    bool toggleFullscreen = false;  ///< F11
    bool resized = false;
};

class SdlEventPump {
public:
    /// Handles every pending event; call once before each Tick.
    EventOutcome Pump(Engine& engine, SDL_Window* window);
    /// One event; exposed so tests can feed synthetic events.
    void Handle(const SDL_Event& event, Engine& engine, SDL_Window* window, EventOutcome& out);

    /// Engine key for an SDL keycode (Unknown for keys the game does not use).
    static Key KeyFromSdl(int32_t keycode);

private:
    Vec2 WindowToPixels(SDL_Window* window, float x, float y) const;
    void SetPaused(Engine& engine, bool paused);
    int FingerIndex(int64_t touchFinger, bool create);

    std::map<int64_t, int> fingers;  // SDL finger id -> the engine's small finger id
    bool backgrounded = false;
    bool minimised = false;
};

/// Pixels per inch of the window's display; 72 when SDL cannot tell.
float DisplayDpi(SDL_Window* window);

}  // namespace engine
