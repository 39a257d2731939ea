#pragma once
// A small interface world for the toolkit's tests: an engine with an active scene, a screen size,
// a canvas, and helpers to place elements and drive fingers and the mouse in device pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/automation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/ortho_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_style.h"

namespace engine::test {

struct UiWorld : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    std::shared_ptr<Automation> automation = std::make_shared<Automation>();

    void SetUp() override {
        engine.SetService(automation);
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
        scene = engine.Scenes().ActiveScene();
        SetScreen(1920, 1080);
    }

    void SetScreen(int w, int h) { engine.GetInput().SetScreenSize(w, h); }

    /// A canvas already drawn once, empty: what a test then places on it is first seen the way
    /// a popup's elements are on a screen that is showing (a canvas's very first drawing keeps
    /// whatever it holds at once; the canvas tests check that on a canvas of their own).
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        Canvas* canvas = ui_style::CreateCanvas(*scene, name, sortingOrder);
        DrawList first;
        DrawCanvas(*canvas, first);
        return canvas;
    }
    /// A canvas never drawn yet.
    Canvas* MakeFreshCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        return ui_style::CreateCanvas(*scene, name, sortingOrder);
    }

    /// An element anchored at `anchor` with the pivot there too.
    RectTransform* Place(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position, Vec2 size) {
        return ui_style::CreateElement(parent, name, anchor, position, size);
    }

    /// A button with an image at `anchor`; counts its clicks into `clicks`.
    Button* MakeButton(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 position, Vec2 size, int* clicks) {
        RectTransform* rt = Place(parent, name, anchor, position, size);
        rt->Object()->AddComponent<Image>();
        auto* b = rt->Object()->AddComponent<Button>();
        if (clicks) b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    EventSystem* Events() { return EventSystem::Ensure(engine); }

    /// Records `canvas` into `list` as the screen shows it, without a text measurer.
    void DrawCanvas(Canvas& canvas, DrawList& list) {
        OrthoCamera camera(engine.GetInput().ScreenWidth(), engine.GetInput().ScreenHeight());
        canvas.DrawScreen(list, {camera, nullptr, 0});
    }

    void Frame() { engine.Tick(1 / 60.0f); }

    void FingerDown(Vec2 p, int finger = 0) { engine.GetInput().FeedTouch(finger, TouchPhase::Began, p); }
    void FingerMove(Vec2 p, int finger = 0) { engine.GetInput().FeedTouch(finger, TouchPhase::Moved, p); }
    void FingerUp(Vec2 p, int finger = 0) { engine.GetInput().FeedTouch(finger, TouchPhase::Ended, p); }
    /// Down on one frame, up on the next, as the headless runner's "click" does.
    void Tap(Vec2 p) {
        FingerDown(p);
        Frame();
        FingerUp(p);
        Frame();
    }
    void MouseMove(Vec2 p) { engine.GetInput().FeedMouseMove(p); }
    void MouseButton(bool pressed, Vec2 p) { engine.GetInput().FeedMouseButton(0, pressed, p); }
};

/// A UiWorld with one canvas made at set-up and a list to draw into.
struct CanvasWorld : UiWorld {
    Canvas* canvas = nullptr;
    DrawList list;

    void SetUp() override {
        UiWorld::SetUp();
        canvas = MakeCanvas();
    }
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace engine::test
