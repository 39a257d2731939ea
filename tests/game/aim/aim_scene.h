/*
 * Builds a small world in SetUp, wires its components together by hand, and gives tests helpers to
 * drive it. A test normally calls Open first, which ticks once and then enters Playing. Pointer
 * helpers turn world positions into device pixels and feed them to the input as mouse or finger 0;
 * components see them on the next tick, which Drag and Release run themselves while Down, MoveTo
 * and Up leave it to the caller. Results are then read through the fixture's pointers to the ball,
 * dots, golfer and controller.
 */
#pragma once
// A play scene cut down to what aiming meets: the authored camera, golfer and dots, a
// turn controller in Playing, a HUD with the cancel zones' component, and a ball resting
// kinematic at the origin (the pool's own ball item). The screen is 1920 x 1080 at 54 pixels per world unit with
// the world origin at its centre, so tests press and drag in world units.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "game/aim/player_character.h"
#include "game/aim/trajectory_controller.h"
#include "game/aim/trajectory_dot_controller.h"
#include "game/aim/ui_pause_trajectory.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/camera/player_camera_controller.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/level/course_layers.h"
#include "game/level/level_tile_loader.h"
#include "game/scenes/main_game_aim.h"

namespace aim_test {

using engine::Vec2;
using engine::Vec3;

constexpr float FRAME = 1.0f / 60.0f;
// A 1080-pixel screen is thus 20 units tall and about 35.6 wide: points stay on screen while x is
// within about 17.7 and y within 10 of the origin.
constexpr float PPU = 54.0f;

class AimScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Physics and the course layers are in place before the scene is loaded, so bodies and
        // colliders created later find both.
        physics = engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine));
        game::DefineCourseLayers(engine.Layers());
        engine.Scenes().Register("S", [](engine::Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
        engine::Scene& scene = *engine.Scenes().ActiveScene();
        loader = scene.CreateObject("LevelTileLoader")->AddComponent<game::LevelTileLoader>();
        aim = game::BuildAimObjects(scene);
        camera = aim.camera->GetComponent<game::PlayerCameraController>();

        engine::GameObject* hudObject = scene.CreateObject("UIInGame");
        hud = hudObject->AddComponent<game::UIInGameManager>();
        zones = scene.CreateObject("PauseTrajectory", hudObject)->AddComponent<game::UIPauseTrajectory>();
        // Two zones, each a bare object with a canvas group, stand in the list that the component
        // reads.
        for (int i = 0; i < 2; ++i)
            zones->cancelTrajectoryBtns.emplace_back(scene.CreateObject("Zone", hudObject)->AddComponent<engine::CanvasGroup>());
        hud->uIPauseTrajectory = zones;

        // The ball as the play scene's pool builds it.
        engine::GameObject* ballObject = scene.CreateObject("Ball");
        // The aimer is added and authored before BuildBall completes the same object, then linked
        // to the ball. The body is looked up afterwards because BuildBall is what adds it.
        aimer = ballObject->AddComponent<game::TrajectoryController>();
        game::AuthorBallAim(*aimer);
        ball = game::BuildBall(*ballObject);
        ball->trajectoryController = aimer;
        body = ballObject->GetComponent<engine::Rigidbody2D>();

        // These links are made before any tick, so the controller already has its dots, golfer and
        // ball when the components start.
        controller = scene.CreateObject("GameController")->AddComponent<game::GameController>();
        controller->trajectoryDots = aim.dots;
        controller->playerCharacter = aim.golfer;
        controller->SetCurrentBall(ball);
        dots = aim.dots->GetComponent<game::TrajectoryDotController>();
    }

    /// Starts the components and opens play.
    void Open() {
        // The tick comes first so that start-up code has run before the state changes; the other
        // way round, it would run with play already open.
        Frames(1);
        controller->SetState(game::E::GameStates::Playing);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }
    // Rounds to the nearest frame: 2 s is 120 ticks, and anything under half a frame is none.
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }

    // World y points up and device y down, hence the minus: world (1, 2) becomes pixel (1014,
    // 432).
    static Vec2 Device(Vec2 world) { return {960 + world.x * PPU, 540 - world.y * PPU}; }
    // Keep the same `mouse` value for a whole gesture, since a press by mouse and a release by
    // touch belong to different pointers.
    void Down(Vec2 world, bool mouse = true) {
        if (mouse) engine.GetInput().FeedMouseButton(0, true, Device(world));
        else engine.GetInput().FeedTouch(0, engine::TouchPhase::Began, Device(world));
    }
    void MoveTo(Vec2 world, bool mouse = true) {
        if (mouse) engine.GetInput().FeedMouseMove(Device(world));
        else engine.GetInput().FeedTouch(0, engine::TouchPhase::Moved, Device(world));
    }
    void Up(Vec2 world, bool mouse = true) {
        if (mouse) engine.GetInput().FeedMouseButton(0, false, Device(world));
        else engine.GetInput().FeedTouch(0, engine::TouchPhase::Ended, Device(world));
    }
    /// Press at `from`, drag to `to` over a few frames, stay held.
    void Drag(Vec2 from, Vec2 to, bool mouse = true) {
        Down(from, mouse);
        // The press gets a frame of its own, so it is handled at `from` before any movement
        // arrives.
        Frames(1);
        // Four equal steps, the last exactly on `to`: a drag from (0, 0) to (4, 2) passes (1,
        // 0.5), (2, 1) and (3, 1.5). With the press it takes five frames.
        for (int i = 1; i <= 4; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / 4), mouse);
            Frames(1);
        }
    }
    void Release(Vec2 at, bool mouse = true) {
        Up(at, mouse);
        Frames(1);
    }

    /// A solid box on the terrain layer.
    engine::GameObject* Ground(Vec2 centre, Vec2 size) {
        engine::GameObject* g = engine.Scenes().ActiveScene()->CreateObject("Ground");
        g->SetLayer(game::TERRAIN_LAYER_INDEX);
        g->GetTransform().SetPosition(Vec3(centre));
        g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return g;
    }

    game::E::BallState BallState() const { return ball->CurrentBallState(); }
    // The index must lie within the dot list; it is not checked here.
    engine::GameObject* Dot(int i) const { return dots->dotObjects[static_cast<size_t>(i)].Get(); }

    // Declared before the handles and pointers below, so it is destroyed after them.
    engine::Engine engine;
    engine::PhysicsWorld* physics = nullptr;
    game::LevelTileLoader* loader = nullptr;
    game::AimObjects aim;
    game::PlayerCameraController* camera = nullptr;
    game::UIInGameManager* hud = nullptr;
    game::UIPauseTrajectory* zones = nullptr;
    engine::Rigidbody2D* body = nullptr;
    game::TrajectoryController* aimer = nullptr;
    game::Ball* ball = nullptr;
    game::GameController* controller = nullptr;
    game::TrajectoryDotController* dots = nullptr;
};

}  // namespace aim_test
