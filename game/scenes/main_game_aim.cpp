// Trace events of aiming (besides `ball`, `golfer` and `camera`):
//   shot  {fx, fy}    the launch impulse is applied to the ball
//   aim   {action}    "cancel": a release over a lit cancel zone gave the aim up
#include "game/scenes/main_game_aim.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/camera_rig_boundaries.h"
#include "engine/camera/camera_rig_pan_and_zoom.h"
#include "engine/core/automation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_icons.h"
#include "engine/ui/ui_style.h"
#include "game/aim/dot_sprite.h"
#include "game/aim/player_character.h"
#include "game/aim/point_info.h"
#include "game/aim/shot_strength.h"
#include "game/aim/trajectory_controller.h"
#include "game/aim/trajectory_dot_controller.h"
#include "game/aim/ui_pause_trajectory.h"
#include "game/camera/player_camera_controller.h"
#include "game/level/course_layers.h"
#include "game/core/game_controller.h"

namespace game {

namespace {

constexpr int DOT_COUNT = 30;
constexpr float DOT_RADIUS = 0.5f;  // times the dots root's scale (initialDotSize)
constexpr engine::Color DOT_ACTIVE = engine::Color::Hex(0xFFFFFF);
constexpr engine::Color DOT_HIDDEN = engine::Color::Hex(0xFFFFFF, 0.3f);
constexpr engine::Color LAST_SHOT_DOT = engine::Color::Hex(0xFFFFFF, 0.28f);
// Drawing order among the world drawables: golfer, last shot's path, preview.
constexpr int GOLFER_ORDER = 5;
constexpr int LAST_SHOT_ORDER = 40;
constexpr int DOT_ORDER = 50;
// The figure's feet sit on the ground left of the ball so the club head meets it.
constexpr engine::Vec3 FIGURE_FROM_GOLFER{-0.36f, -0.47f, 0};
constexpr float FIGURE_SCALE = 1.25f;  // reads better beside a ball of radius 0.2

// Each hook is filled only while it is empty, so one set earlier stays and building the scene
// again leaves the hooks alone. The lambdas capture nothing and ask for the main camera at each
// call, so they hold no pointer to a camera that could go away with its scene.
void FillAutomationHooks(engine::Engine& engine) {
    auto* hooks = engine.GetService<engine::Automation>();
    if (!hooks) return;
    if (!hooks->pixelsPerWorldUnit)
        hooks->pixelsPerWorldUnit = [] {
            engine::Camera* camera = engine::Camera::Main();
            return camera ? camera->PixelsPerUnit() : 0.0f;
        };
    if (!hooks->worldToDevice)
        hooks->worldToDevice = [](engine::Vec2 world) -> std::optional<engine::Vec2> {
            engine::Camera* camera = engine::Camera::Main();
            if (!camera) return std::nullopt;
            return camera->WorldToDevicePoint(engine::Vec3(world));
        };
    if (!hooks->canShoot) hooks->canShoot = [] { return GameController::Instance() != nullptr && engine::Camera::Main(); };
}

// Serves both the preview and the last shot's path. The radius is in the parent's local units, so
// the drawn size follows the root's scale.
engine::GameObject* MakeDot(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Color color,
                            int order) {
    engine::GameObject* dot = scene.CreateObject(name, parent);
    auto* sprite = dot->AddComponent<DotSprite>();
    sprite->radius = DOT_RADIUS;
    sprite->color = color;
    sprite->sortingOrder = order;
    return dot;
}

}  // namespace

void AuthorBallAim(TrajectoryController& aim) {
    aim.numberOfDots = DOT_COUNT;
    // A high lob shows few dots (its climb counts half towards the visible limit), so they are
    // spread wide enough to reach its landing: 22 dots cover 3.6 s (chapter 0's highest
    // winning lob lands 3.5 s out), the first 0.06 s out.
    aim.dotSeparation = 8.5f;
    // A shift of 3 that puts the first dot 0.06 s out means 0.02 s per unit, so a separation of
    // 8.5 is 0.17 s and the 22nd dot falls at 0.06 + 21 x 0.17 = 3.63 s. Changing either value
    // moves that reach.
    aim.dotShift = 3.0f;
    aim.shootingPowerX = SHOOTING_POWER_X;
    aim.shootingPowerY = SHOOTING_POWER_Y;
    aim.initialDotSize = 0.26f;
    aim.grabWhileMoving = false;
}

// Gives the impulse for a drag without running the aim itself. Each axis is scaled on its own, so
// 10 units of aim vector give 3.2 in x but 1.4 in y. The force is zero when the drag equals
// AIM_ANCHOR_OFFSET, not when the finger has not moved, unless that offset is zero.
engine::Vec2 DragShotForce(engine::Vec2 drag) {
    // The aim vector runs from the anchor, AIM_ANCHOR_OFFSET from the press point.
    return {SHOOTING_POWER_X * (drag.x - AIM_ANCHOR_OFFSET.x), SHOOTING_POWER_Y * (drag.y - AIM_ANCHOR_OFFSET.y)};
}

// Creates components first and links them through their fields afterwards, since a component's
// constructor has already run when AddComponent returns. The result carries plain pointers to
// objects made by the scene, which the caller does not delete.
AimObjects BuildAimObjects(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    AimObjects out;

    engine::GameObject* cameraObject = scene.CreateObject("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* boundaries = cameraObject->AddComponent<engine::CameraRigBoundaries>();
    boundaries->useBottomBoundary = true;
    auto* pan = cameraObject->AddComponent<engine::CameraRigPanAndZoom>();
    pan->SetOn(false);
    auto* rig = cameraObject->AddComponent<engine::CameraRig2D>();
    rig->boundaries = boundaries;
    rig->panAndZoom = pan;
    auto* cameraController = cameraObject->AddComponent<PlayerCameraController>();
    cameraController->mainCamera = camera;
    cameraController->cameraRig = rig;
    cameraController->cameraRigBoundaries = boundaries;
    cameraController->cameraRigPanAndZoom = pan;
    cameraController->bottomCameraBound = -12;
    out.camera = cameraObject;

    engine::GameObject* golferObject = scene.CreateObject("Golfer");
    engine::GameObject* figureObject = scene.CreateObject("Figure", golferObject);
    // Offset and scale go on the child, so code that places the golfer object moves the figure
    // with it and need not know about the 0.36 to the left and 0.47 down.
    figureObject->GetTransform().SetLocalPosition(FIGURE_FROM_GOLFER);
    figureObject->GetTransform().SetLocalScale({FIGURE_SCALE, FIGURE_SCALE, 1});
    auto* figure = figureObject->AddComponent<engine::SkeletonAnimation>();
    figure->SetSkeletonData(engine::GolferSkeleton());
    figure->SetSkin("char1");
    figure->SetAnimation(engine::GOLFER_IDLE_ANIMATION, true);
    figure->sortingOrder = GOLFER_ORDER;
    auto* golfer = golferObject->AddComponent<PlayerCharacter>();
    golfer->skeleton = figure;
    // The bound is the size of shootAnims, so GOLFER_SWINGS must have at least as many names or
    // this reads past its end.
    for (size_t i = 0; i < golfer->shootAnims.size(); ++i) golfer->shootAnims[i] = std::string(engine::GOLFER_SWINGS[i]);
    out.golfer = golfer;

    // The last shot's path: its own root, drawn fainter, sized like the preview.
    engine::GameObject* lastShot = scene.CreateObject("PreTrajectory");
    // A radius of 0.5 at this scale draws dots of 0.11 world units, slightly under the 0.13 that a
    // scale of 0.26 gives the preview.
    lastShot->GetTransform().SetLocalScale({0.22f, 0.22f, 1});
    lastShot->SetActive(false);
    engine::GameObject* dotsRoot = scene.CreateObject("TrajectoryDots");
    auto* dotController = dotsRoot->AddComponent<TrajectoryDotController>();
    // Each pass adds one dot to both lists, so dotObjects and preDotObs end up equally long with
    // matching indices.
    for (int i = 0; i < DOT_COUNT; ++i) {
        engine::GameObject* dot = MakeDot(scene, "Dot" + std::to_string(i), dotsRoot, DOT_ACTIVE, DOT_ORDER);
        auto* info = dot->AddComponent<PointInfo>();
        info->pointSprite = dot->GetComponent<DotSprite>();
        info->activeColor = DOT_ACTIVE;
        info->hiddenColor = DOT_HIDDEN;
        dotController->dotObjects.emplace_back(dot);
        dotController->preDotObs.emplace_back(
            MakeDot(scene, "LastDot" + std::to_string(i), lastShot, LAST_SHOT_DOT, LAST_SHOT_ORDER));
    }
    dotController->preTrajectoryObj = lastShot;
    // The field is a bit mask, not an index: layer 3 would become 8.
    dotController->terrainLayer = 1u << TERRAIN_LAYER_INDEX;
    dotController->BuildPointInfos();
    out.dots = dotsRoot;

    FillAutomationHooks(engine);
    return out;
}

// Needs the HUD first: the zones report to the UIPauseTrajectory found under the object named
// Canvas. If either is absent, a warning is logged and the scene simply has no zones.
void BuildCancelZones(engine::Scene& scene) {
    engine::GameObject* hudCanvas = scene.Find("Canvas");
    UIPauseTrajectory* found = hudCanvas ? hudCanvas->GetComponentInChildren<UIPauseTrajectory>(true) : nullptr;
    if (!found) {
        spdlog::warn("the play scene's HUD has no aim-cancel component: no cancel zones");
        return;
    }
    UIPauseTrajectory& zones = *found;
    engine::EventSystem::Ensure(scene.GetEngine());
    // Under the HUD (lower order), so a HUD button over a zone still takes its press.
    engine::Canvas* canvas = engine::ui_style::CreateCanvas(scene, "AimCancelCanvas", -10);
    struct Zone {
        const char* name;
        engine::AnchorPreset anchor;
        engine::Vec2 position;
    };
    // Positions count from the anchored corner, so the right zone needs a negative x to move
    // inward. With margin 24 and side 240, each zone covers 24 to 264 units from its side edge and
    // from the bottom.
    const Zone places[] = {{"CancelZoneLeft", engine::AnchorPreset::BottomLeft, {CANCEL_ZONE_MARGIN, CANCEL_ZONE_MARGIN}},
                           {"CancelZoneRight", engine::AnchorPreset::BottomRight, {-CANCEL_ZONE_MARGIN, CANCEL_ZONE_MARGIN}}};
    // The handlers keep a Ref and check it at each event, so one that arrives after the HUD
    // component is gone does nothing.
    engine::Ref<UIPauseTrajectory> owner(&zones);
    // Zone 0 is the left and 1 the right. The number passed to EnterCancelZone and ExitCancelZone
    // matches the place in cancelTrajectoryBtns as long as that list is empty on entry, since the
    // groups are appended in the same order.
    int index = 0;
    for (const Zone& z : places) {
        engine::RectTransform* rect =
            engine::ui_style::CreateElement(*canvas->Object(), z.name, z.anchor, z.position, {CANCEL_ZONE_SIZE, CANCEL_ZONE_SIZE});
        engine::GameObject* o = rect->Object();
        auto* image = o->AddComponent<engine::Image>();
        image->SetStillCustomDraw([](engine::DrawList& list, engine::Rect r) {
            const engine::Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            const float radius = 0.46f * (r.width < r.height ? r.width : r.height);
            list.FillCircle(c, radius, engine::ui_style::CANCEL);
            list.StrokeCircle(c, radius, 6, engine::Color::Hex(0xFFFFFF));
            const float s = radius * 1.1f;
            engine::ui_icons::Close(list, {c.x - s * 0.5f, c.y - s * 0.5f, s, s});
        });
        o->AddComponent<engine::CanvasGroup>();
        auto* events = o->AddComponent<engine::PointerEvents>();
        events->onEnter.Add([owner, index](const engine::PointerEventData&) {
            if (auto* z = owner.Get()) z->EnterCancelZone(index);
        });
        events->onExit.Add([owner, index](const engine::PointerEventData&) {
            if (auto* z = owner.Get()) z->ExitCancelZone(index);
        });
        zones.cancelTrajectoryBtns.emplace_back(o->GetComponent<engine::CanvasGroup>());
        ++index;
    }
}

}  // namespace game
