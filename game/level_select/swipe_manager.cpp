#include "game/level_select/swipe_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/level_select/level_node_pick.h"
#include "game/level_select/ui_level_item.h"

namespace game {

const char* Name(Swipe v) {
    switch (v) {
        case Swipe::None: return "None";
        case Swipe::Up: return "Up";
        case Swipe::Down: return "Down";
        case Swipe::Left: return "Left";
        case Swipe::Right: return "Right";
        case Swipe::UpLeft: return "UpLeft";
        case Swipe::UpRight: return "UpRight";
        case Swipe::DownLeft: return "DownLeft";
        case Swipe::DownRight: return "DownRight";
    }
    return "Undefined";
}

const std::vector<std::pair<Swipe, engine::Vec2>>& SwipeManager::cardinalDirections() {
    // The order decides ties: a 45-degree swipe is Up or Down before it is a side.
    static const std::vector<std::pair<Swipe, engine::Vec2>> directions = {
        {Swipe::Up, CardinalDirection::Up},           {Swipe::Down, CardinalDirection::Down},
        {Swipe::Right, CardinalDirection::Right},     {Swipe::Left, CardinalDirection::Left},
        {Swipe::UpRight, CardinalDirection::UpRight}, {Swipe::UpLeft, CardinalDirection::UpLeft},
        {Swipe::DownRight, CardinalDirection::DownRight}, {Swipe::DownLeft, CardinalDirection::DownLeft}};
    return directions;
}

engine::Event<Swipe, engine::Vec2>& SwipeManager::OnSwipeDetected() {
    static engine::Event<Swipe, engine::Vec2> event;
    return event;
}

engine::Event<Swipe, engine::Vec2>::HandlerId SwipeManager::AddOnSwipeDetected(OnSwipeDetectedHandler handler) {
    autoDetectSwipes = true;
    ++subscribers;
    return OnSwipeDetected().Add(std::move(handler));
}

void SwipeManager::RemoveOnSwipeDetected(engine::Event<Swipe, engine::Vec2>::HandlerId id) {
    // The count only gates the Invoke in DetectSwipe; it is held at zero so that a surplus removal
    // cannot make it negative and hide a later subscriber.
    OnSwipeDetected().Remove(id);
    if (subscribers > 0) --subscribers;
}

void SwipeManager::Awake() {
    instance = engine::Ref<SwipeManager>(this);
    const float dpi = GetEngine().GetInput().Dpi();
    dpcm = (dpi > 0 ? dpi : defaultDPI) / dpcmFactor;
    LevelSeclectBtnLayer = GetEngine().Layers().Mask({LEVEL_SELECT_BTN_LAYER});
    checkCamera = engine::Camera::Main();
    // A gesture half made in an earlier visit of the map is not this visit's.
    swipeEnded = true;
    gestureSwiped = false;
    releasePending = false;
    selectedID = -1;
    swipeDirection = Swipe::None;
    validInput = true;
}

void SwipeManager::OnDestroy() {
    // Another component may have taken over in its own Awake, so only the current one clears the
    // reference.
    if (instance.Get() == this) instance.Reset();
}

void SwipeManager::Update() {
    if (!autoDetectSwipes) return;
    // Must come before DetectSwipe, so that a press is judged in the same frame it is read.
    ValidateInput();
    DetectSwipe();
}

void SwipeManager::ValidateInput() {
    SwipeManager* self = instance.Get();
    if (!self) return;
    engine::Input& input = self->GetEngine().GetInput();
    if (input.TouchCount() > 0) {
        const engine::Touch& t = input.GetTouch(0);
        if (t.began) validInput = !input.IsPointerOverUI(t.fingerId);
        return;
    }
    // A mouse press over the interface is a press on the interface too: a click on a popup's
    // button must not also tap the node behind it.
    if (input.GetMouseButtonDown(0)) validInput = !input.IsPointerOverUI(-1);
}

void SwipeManager::PressAt(engine::Vec2 position) {
    firstPressPos = position;
    swipeStartTime = static_cast<float>(instance->GetEngine().Time().time);
    swipeEnded = false;
    gestureSwiped = false;
    PointerPressed(position);
}

void SwipeManager::ReleaseAt(engine::Vec2 position) {
    secondPressPos = position;
    releasePending = true;
}

bool SwipeManager::GetTouchInput() {
    engine::Input& input = instance->GetEngine().GetInput();
    if (input.TouchCount() == 0) return false;
    const engine::Touch& t = input.GetTouch(0);
    // A quick tap can begin and end between two frames: its press is read before its release.
    if (t.began) PressAt(t.position);
    if (t.phase == engine::TouchPhase::Ended) {
        ReleaseAt(t.position);
        return true;
    }
    if (t.began) return false;
    return instance->triggerSwipeAtMinLength;
}

bool SwipeManager::GetMouseInput() {
    engine::Input& input = instance->GetEngine().GetInput();
    // The first finger also drives the mouse button; its gesture was read as a touch.
    if (input.TouchCount() > 0) return false;
    const bool down = input.GetMouseButtonDown(0);
    // Down and up together with the button still held is a release followed by a new press;
    // only the new press is kept.
    const bool up = input.GetMouseButtonUp(0) && !(down && input.GetMouseButton(0));
    if (down) PressAt(input.MousePosition());
    if (up) {
        ReleaseAt(input.MousePosition());
        return true;
    }
    if (down) return false;
    return instance->triggerSwipeAtMinLength;
}

void SwipeManager::DetectSwipe() {
    SwipeManager* self = instance.Get();
    if (!self) return;
    releasePending = false;
    if (!validInput) {
        swipeDirection = Swipe::None;
        return;
    }
    if (!GetTouchInput() && !GetMouseInput()) {
        swipeDirection = Swipe::None;
        return;
    }
    if (!swipeEnded) MeasureSwipe();  // one swipe per press
    // A release that ended a swipe is not also a tap: the page it turned to is not the page
    // of the node it began on.
    if (!releasePending) return;
    if (gestureSwiped) selectedID = -1;
    else PointerReleased(secondPressPos);
}

void SwipeManager::MeasureSwipe() {
    SwipeManager* self = instance.Get();
    const engine::Vec2 currentSwipe = secondPressPos - firstPressPos;
    const float swipeCm = currentSwipe.Length() / dpcm;
    // Pixel positions carry float rounding: a drag of exactly the minimum must count.
    if (swipeCm < self->minSwipeLength - 1e-4f) {
        if (!self->triggerSwipeAtMinLength) swipeDirection = Swipe::None;
        return;
    }
    swipeEndTime = static_cast<float>(self->GetEngine().Time().time);
    swipeVelocity = currentSwipe * (swipeEndTime - swipeStartTime);
    swipeDirection = GetSwipeDirByTouch(currentSwipe);
    swipeEnded = true;
    gestureSwiped = true;
    self->GetEngine().GetTrace().Write("swipe", {{"direction", Name(swipeDirection)}, {"cm", swipeCm}});
    if (subscribers > 0) OnSwipeDetected().Invoke(swipeDirection, swipeVelocity);
}

bool SwipeManager::IsSwipingDirection(Swipe dir) {
    // Runs a detection step itself, so polling also works while autoDetectSwipes is off.
    // ValidateInput is not part of that step, so validInput keeps its last value.
    DetectSwipe();
    return swipeDirection == dir;
}

bool SwipeManager::IsDirection(engine::Vec2 direction, engine::Vec2 cardinalDirection) {
    SwipeManager* self = instance.Get();
    // The thresholds are cosines for a unit direction: 0.5 accepts up to 60 degrees from an axis,
    // 0.906 about 25.
    const float threshold = self && self->useEightDirections ? eightDirAngle : fourDirAngle;
    return engine::Vec2::Dot(direction, cardinalDirection) > threshold;
}

Swipe SwipeManager::GetSwipeDirByTouch(engine::Vec2 currentSwipe) {
    const engine::Vec2 direction = currentSwipe.Normalized();
    // The first match wins, so order shapes the sectors. With four directions, a swipe 35 degrees
    // above the horizontal has a dot product of 0.57 with Up and is Up; Right and Left get only
    // swipes within 30 degrees of the horizontal. With eight, the axes take about 25 degrees on
    // each side and the diagonals the rest: their vectors have length 1.41, so a 45-degree swipe
    // scores 1.41 there against 0.71 on an axis.
    for (const auto& [swipe, cardinal] : cardinalDirections())
        if (IsDirection(direction, cardinal)) return swipe;
    return Swipe::None;
}

UILevelItem* SwipeManager::NodeUnder(engine::Vec2 screenYUp) {
    SwipeManager* self = instance.Get();
    engine::Camera* camera = checkCamera.Get();
    if (!self || !camera) return nullptr;
    auto* physics = self->GetEngine().GetSystem<engine::PhysicsWorld>();
    if (!physics) return nullptr;
    return PickLevelItem(*physics, camera->ScreenToWorldPoint(screenYUp).XY(), LevelSeclectBtnLayer);
}

void SwipeManager::PointerPressed(engine::Vec3 pointerPos) {
    // A press beside the nodes leaves selectedID as it was, which is -1 after a handled release.
    if (UILevelItem* item = NodeUnder(pointerPos.XY())) selectedID = item->levelItemInfo.levelID;
}

void SwipeManager::PointerReleased(engine::Vec3 pointerPos) {
    UILevelItem* item = NodeUnder(pointerPos.XY());
    if (item && item->levelItemInfo.levelID == selectedID) item->OnSelect();
    // Cleared after each handled release, so a second detection step in the same frame does not
    // select the node again.
    selectedID = -1;
}

}  // namespace game
