/*
 * Turns device events into the state the game queries each frame: held levels plus down and up
 * edges. BeginFrame clears the edges and finished touches, so it must run before a frame's events
 * are fed. Mouse button 0 and the primary finger both pass through PrimaryPress, so mouse queries
 * also answer for touch.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace engine {
namespace {
// Indexed by the enum value, so the order must match Key.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> KEY_NAMES = {
    "Unknown", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space", "Return", "Escape",
    "Backspace", "Tab", "F11", "A", "D", "M", "P", "R", "S", "W"};
}

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < KEY_NAMES.size(); ++i)
        if (KEY_NAMES[i] == name) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view KeyName(Key key) { return KEY_NAMES[static_cast<std::size_t>(key)]; }

bool Input::IsPointerOverUI(int pointerId) const {
    if (!overUI) return false;
    if (pointerId < 0) return overUI(mousePosition);
    for (const auto& t : touches)
        if (t.fingerId == pointerId) return overUI(t.position);
    return false;
}

void Input::BeginFrame() {
    for (auto& b : buttons) b.down = b.up = false;
    for (auto& k : keys) k.down = k.up = false;
    // Lifted fingers stay listed until here, so the frame that fed the release can still see them.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.began = false;
    }
}

void Input::PrimaryPress(bool pressed, Vec2 position) {
    auto& b = buttons[0];
    mousePosition = position;
    // Repeats of the current state are ignored. A press and release within one frame leave both
    // down and up set, with held false.
    if (pressed && !b.held) {
        b.down = b.held = true;
        pressBeganOverUI = overUI && overUI(position);
    } else if (!pressed && b.held) {
        b.held = false;
        b.up = true;
    }
}

// With a screen height of 1080, a device y of 100 becomes 980.
void Input::FeedMouseMove(Vec2 screenYDown) { mousePosition = FromDevice(screenYDown); }

void Input::FeedMouseButton(int button, bool pressed, Vec2 screenYDown) {
    if (!ValidButton(button)) return;
    Vec2 p = FromDevice(screenYDown);
    if (button == 0) {
        PrimaryPress(pressed, p);
        return;
    }
    mousePosition = p;
    auto& b = buttons[button];
    if (pressed && !b.held) b.down = b.held = true;
    if (!pressed && b.held) { b.held = false; b.up = true; }
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 screenYDown) {
    Vec2 p = FromDevice(screenYDown);
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it == touches.end()) touches.push_back({fingerId, p, {}, TouchPhase::Began, true});
        else *it = {fingerId, p, {}, TouchPhase::Began, true};
        if (primaryFinger < 0) {
            primaryFinger = fingerId;
            PrimaryPress(true, p);
        }
        return;
    }
    if (it == touches.end()) return;  // an unknown finger: nothing began
    // Adds up over the frame: moves of 3 and 4 pixels give 7.
    it->deltaPosition += p - it->position;
    it->position = p;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // A move in the frame of the touch keeps Began, so the start is not hidden.
        if (it->phase != TouchPhase::Began) it->phase = phase;
    } else {
        it->phase = phase;
    }
    if (fingerId == primaryFinger) {
        mousePosition = p;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            PrimaryPress(false, p);
            // Another finger still down does not take over; the next Began does.
            primaryFinger = -1;
        }
    }
}

void Input::FeedKey(Key key, bool pressed) {
    auto& k = keys[Index(key)];
    if (pressed && !k.held) k.down = k.held = true;
    if (!pressed && k.held) { k.held = false; k.up = true; }
}

void Input::SetScreenSize(int width, int height) {
    if (width > 0) screenWidth = width;
    if (height > 0) screenHeight = height;
}

}  // namespace engine
