#pragma once
// What the player does this frame: the primary pointer, touches, keys. The platform (or a
// headless script) feeds device events in screen pixels with y pointing down; queries
// answer in screen pixels with the origin at the bottom left and y pointing up, the way
// the game's vector maths expects (converted once, here).
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // y up
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    /// The finger went down this frame; true also when it lifted again in the same frame,
    /// where the phase already reads Ended.
    bool began = true;
};

enum class Key {
    Unknown, LeftArrow, RightArrow, UpArrow, DownArrow, Space, Return, Escape, Backspace, Tab, F11,
    A, D, M, P, R, S, W, Count
};
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class Input {
public:
    // Queries.
    Vec2 MousePosition() const { return mousePosition; }
    bool GetMouseButtonDown(int button = 0) const { return ValidButton(button) && buttons[button].down; }
    bool GetMouseButton(int button = 0) const { return ValidButton(button) && buttons[button].held; }
    bool GetMouseButtonUp(int button = 0) const { return ValidButton(button) && buttons[button].up; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    /// Touches in the order their fingers went down; index 0 is the first finger.
    const Touch& GetTouch(int index) const { return touches.at(static_cast<std::size_t>(index)); }
    bool GetKeyDown(Key k) const { return keys[Index(k)].down; }
    bool GetKey(Key k) const { return keys[Index(k)].held; }
    bool GetKeyUp(Key k) const { return keys[Index(k)].up; }
    /// Whether the mouse (pointerId -1) or that finger is over an interface element.
    bool IsPointerOverUI(int pointerId = -1) const;
    /// Whether the current primary press began over an interface element.
    bool PressBeganOverUI() const { return pressBeganOverUI; }
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    /// Pixels per inch of the screen (72 when the device does not say).
    float Dpi() const { return dpi; }

    // Feeding, by the platform or the script runner (y down, top-left origin).
    void BeginFrame();
    void FeedMouseMove(Vec2 screenYDown);
    void FeedMouseButton(int button, bool pressed, Vec2 screenYDown);
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 screenYDown);
    void FeedKey(Key key, bool pressed);
    void SetScreenSize(int width, int height);
    void SetDpi(float value) { dpi = value > 0 ? value : 72.0f; }
    /// The interface answers "is there an element under this point (y up)?".
    void SetOverUIQuery(std::function<bool(Vec2)> query) { overUI = std::move(query); }
    Vec2 FromDevice(Vec2 screenYDown) const { return {screenYDown.x, static_cast<float>(screenHeight) - screenYDown.y}; }

private:
    struct ButtonState {
        bool down = false, held = false, up = false;
    };
    static bool ValidButton(int b) { return b >= 0 && b < 3; }
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    void PrimaryPress(bool pressed, Vec2 position);

    Vec2 mousePosition;
    std::array<ButtonState, 3> buttons{};
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys{};
    std::vector<Touch> touches;
    int primaryFinger = -1;  // the finger that drives the primary pointer
    bool pressBeganOverUI = false;
    int screenWidth = 1920, screenHeight = 1080;
    float dpi = 72.0f;
    std::function<bool(Vec2)> overUI;
};

}  // namespace engine
