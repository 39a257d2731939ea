#pragma once
// The chapter map's pointer input: from touch 0 (or the left mouse button) it recognises a
// swipe, reported as a direction and a velocity to the subscribers of OnSwipeDetected, and a
// tap on a level node (press and release on the same node, and no swipe between), which it
// answers by choosing that node. Positions are the input layer's screen pixels with y pointing up, so (1, 1) is Up.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

enum class Swipe : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, UpLeft = 5, UpRight = 6, DownLeft = 7, DownRight = 8 };

const char* Name(Swipe v);

struct CardinalDirection {
    static constexpr engine::Vec2 Up{0, 1};
    static constexpr engine::Vec2 Down{0, -1};
    static constexpr engine::Vec2 Right{1, 0};
    static constexpr engine::Vec2 Left{-1, 0};
    static constexpr engine::Vec2 UpRight{1, 1};
    static constexpr engine::Vec2 UpLeft{-1, 1};
    static constexpr engine::Vec2 DownRight{1, -1};
    static constexpr engine::Vec2 DownLeft{-1, -1};
};

class UILevelItem;

class SwipeManager : public engine::Component {
public:
    using OnSwipeDetectedHandler = std::function<void(Swipe swipeDirection, engine::Vec2 swipeVelocity)>;

    static constexpr float eightDirAngle = 0.906f;
    static constexpr float fourDirAngle = 0.5f;
    static constexpr float defaultDPI = 72;
    static constexpr float dpcmFactor = 2.54f;

    // Authored per scene.
    float minSwipeLength = 0.5f;  ///< centimetres on the screen
    bool triggerSwipeAtMinLength = false;
    bool useEightDirections = false;

    /// Adding a handler switches detection on; removing one leaves it on.
    static engine::Event<Swipe, engine::Vec2>::HandlerId AddOnSwipeDetected(OnSwipeDetectedHandler handler);
    static void RemoveOnSwipeDetected(engine::Event<Swipe, engine::Vec2>::HandlerId id);

    static SwipeManager* Instance() { return instance.Get(); }

    /// One detection step (the component runs it every frame while detection is on).
    static void DetectSwipe();
    static bool IsSwiping() { return swipeDirection != Swipe::None; }
    static bool IsSwipingDirection(Swipe dir);
    static bool IsSwipingRight() { return IsSwipingDirection(Swipe::Right); }
    static bool IsSwipingLeft() { return IsSwipingDirection(Swipe::Left); }
    static bool IsSwipingUp() { return IsSwipingDirection(Swipe::Up); }
    static bool IsSwipingDown() { return IsSwipingDirection(Swipe::Down); }
    static bool IsSwipingUpLeft() { return IsSwipingDirection(Swipe::UpLeft); }
    static bool IsSwipingUpRight() { return IsSwipingDirection(Swipe::UpRight); }
    static bool IsSwipingDownLeft() { return IsSwipingDirection(Swipe::DownLeft); }
    static bool IsSwipingDownRight() { return IsSwipingDirection(Swipe::DownRight); }

    /// Dot product past the threshold of the current mode (0.906 with eight directions, else 0.5).
    static bool IsDirection(engine::Vec2 direction, engine::Vec2 cardinalDirection);
    /// The first direction, in the fixed order Up, Down, Right, Left, UpRight, UpLeft,
    /// DownRight, DownLeft, that the normalised swipe matches; None when none does.
    static Swipe GetSwipeDirByTouch(engine::Vec2 currentSwipe);

    /// Level-node picking under a pointer position (screen pixels, y up).
    static void PointerPressed(engine::Vec3 pointerPos);
    static void PointerReleased(engine::Vec3 pointerPos);
    /// The node whose collider holds the screen point, through the picking camera; null when none.
    static UILevelItem* NodeUnder(engine::Vec2 screenYUp);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Class-wide state, as the one map of the run reads it.
    static inline engine::Vec2 swipeVelocity{};
    static inline float dpcm = defaultDPI / dpcmFactor;
    static inline float swipeStartTime = 0;
    static inline float swipeEndTime = 0;
    static inline bool autoDetectSwipes = false;
    static inline bool swipeEnded = false;
    static inline Swipe swipeDirection = Swipe::None;
    static inline engine::Vec2 firstPressPos{};
    static inline engine::Vec2 secondPressPos{};
    static inline bool validInput = true;
    static inline uint32_t LevelSeclectBtnLayer = 0;
    static inline int selectedID = -1;
    static inline engine::Ref<engine::Camera> checkCamera;

    static const std::vector<std::pair<Swipe, engine::Vec2>>& cardinalDirections();

private:
    static void ValidateInput();
    static bool GetTouchInput();
    static bool GetMouseInput();
    static void PressAt(engine::Vec2 position);
    static void ReleaseAt(engine::Vec2 position);
    static void MeasureSwipe();
    static engine::Event<Swipe, engine::Vec2>& OnSwipeDetected();

    static inline engine::Ref<SwipeManager> instance;
    static inline int subscribers = 0;
    static inline bool gestureSwiped = false;   // this press has already been reported as a swipe
    static inline bool releasePending = false;  // the press ended this frame, at secondPressPos
};

}  // namespace game
