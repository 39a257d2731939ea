/*
 * Turns a press, a drag and a release into a launch of the ball. While the game is playing, Update
 * notes the press, Aim turns the pointer's distance from an invisible anchor into shotForce and
 * lays dots along the predicted arc, and Release either starts WaitingForShoot or cancels. The
 * dots root also carries state: Release does nothing unless it is active, so a pull inside the
 * dead zone launches nothing. waitingForShoot keeps Update idle from the start of the swing until
 * the impulse has been given.
 */
#include "game/aim/trajectory_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/aim/dot_sprite.h"
#include "game/aim/player_character.h"
#include "game/aim/shot_strength.h"
#include "game/aim/trajectory_dot_controller.h"
#include "game/aim/ui_pause_trajectory.h"
#include "game/audio/sound_manager.h"
#include "game/ball/ball.h"
#include "game/ball/ball_rules.h"
#include "game/ball/ball_trail.h"
#include "game/ball/fail_check_machine.h"
#include "game/camera/player_camera_controller.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/particle_manager.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"

namespace game {

namespace {

void SetDotLook(engine::GameObject* dot, float radius) {
    if (auto* sprite = dot ? dot->GetComponent<DotSprite>() : nullptr) sprite->radius = radius;
}

}  // namespace

void TrajectoryController::Start() { SetUp(); }

// Done at the first frame rather than at creation: the ball item's settings are given after
// its components are added.
void TrajectoryController::SetUp() {
    // Both Start and Update lead here, and the flag lets only the first call through.
    if (setUp) return;
    setUp = true;
    ball = Object();
    // The ball this controller sits on: the turn controller learns of it only after it exists.
    currentBall = Object()->GetComponent<Ball>();
    ballRB = Object()->GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* rb = ballRB.Get()) {
        const float m = rb->DynamicMass();
        // Aim divides by this mass, so a zero, negative or non-finite reading is dropped and the
        // earlier value stays.
        if (std::isfinite(m) && m > 0) dynamicMass = m;
    }
    auto* controller = GameController::Instance();
    trajectoryDots = controller ? controller->trajectoryDots.Get() : nullptr;
    engine::GameObject* root = trajectoryDots.Get();
    if (!root) return;
    engine::Transform& rt = root->GetTransform();
    // The dots sit under this root, so scaling it sizes them all; z keeps its own scale.
    rt.SetLocalScale({initialDotSize, initialDotSize, rt.LocalScale().z});
    trajectoryDotController = root->GetComponent<TrajectoryDotController>();
    dots.clear();
    // Empty references are stored as null instead of being skipped, because a dot's index sets its
    // time along the path. The loops over dots therefore test for null.
    if (TrajectoryDotController* tdc = trajectoryDotController.Get())
        for (auto& d : tdc->dotObjects) dots.push_back(d.Get());
    for (engine::GameObject* dot : dots)
        if (dotSprite) SetDotLook(dot, *dotSprite);
    // Dots beyond numberOfDots are switched off once here, as Aim never reaches them. A negative
    // count is taken as 0 first, since the cast to size_t would turn it into a huge number.
    for (size_t i = static_cast<size_t>(std::max(numberOfDots, 0)); i < dots.size(); ++i)
        if (dots[i]) dots[i]->SetActive(false);
    root->SetActive(false);
}

engine::Vec3 TrajectoryController::PointerWorld() const {
    engine::Camera* camera = engine::Camera::Main();
    const engine::Vec2 p = GetEngine().GetInput().MousePosition();
    // Without a camera the screen position itself stands in for the world point.
    return camera ? camera->ScreenToWorldPoint(p) : engine::Vec3(p);
}

// Judged only on the frame a press begins and kept until the next one, so a drag that starts on
// the field stays valid when it crosses a button, and one that starts on a button never becomes an
// aim.
void TrajectoryController::ValidateInput() {
    const engine::Input& in = GetEngine().GetInput();
    if (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began) {
        validInput = !in.IsPointerOverUI(in.GetTouch(0).fingerId);
    } else if (in.GetMouseButtonDown(0)) {
        // The mouse is a pointer too: a click on a HUD button must not start an aim.
        validInput = !in.PressBeganOverUI();
    }
}

void TrajectoryController::Update() {
    if (!setUp) SetUp();
    auto* controller = GameController::Instance();
    // Nothing below runs during the swing delay, so a new press cannot disturb the shot on its
    // way.
    if (waitingForShoot || !controller || controller->State() != E::GameStates::Playing) return;
    ValidateInput();
    if (numberOfDots > MAX_DOTS) numberOfDots = MAX_DOTS;
    const engine::Input& in = GetEngine().GetInput();
    engine::Camera* camera = engine::Camera::Main();

    if (in.GetMouseButtonDown(0)) {
        const engine::Vec3 p = PointerWorld();
        // A press at (3, 2) puts the anchor at (0.5, -8.5). The pull measured from it therefore
        // starts at (2.5, 10.5) and not at zero.
        trajectoryStartPos = {p.x + AIM_ANCHOR_OFFSET.x, p.y + AIM_ANCHOR_OFFSET.y, p.z};
        // Kept in screen space; Aim turns it back into a world point with the camera as it then
        // stands, so camera movement during a drag does not count as pull.
        startScreenPos = camera ? engine::Vec3(camera->WorldToScreenPoint(trajectoryStartPos)) : trajectoryStartPos;
        // Movement is measured from the press point: measured from the anchor (10.8 away) the
        // first held frame would always count as a drag, and a plain tap would shoot.
        beforePos = p;
        // There is no test against the ball's position: a press anywhere arms the aim, and
        // validInput sorts out those over the interface.
        ballIsClicked = true;
        if (auto* tutorial = TutorialManager::Instance(); tutorial && tutorial->isTutorialActive)
            tutorial->DeActiveTutorial(false);
    }

    engine::Rigidbody2D* rb = ballRB.Get();
    engine::GameObject* root = trajectoryDots.Get();
    // The ball stops itself dead once slow (Ball); until then no preview shows.
    if (rb && root && !IsSlowEnoughToStop(rb->Velocity())) root->SetActive(false);

    ballPos = GetTransform().Position();
    // Repeats the look every frame when asked to, so a dotSprite changed after SetUp still shows.
    if (changeSpriteAfterStart && dotSprite)
        for (int i = 0; i < numberOfDots && i < static_cast<int>(dots.size()); ++i) SetDotLook(dots[static_cast<size_t>(i)], *dotSprite);

    Aim();
    // Works from the shotForce and the root's visibility that the last completed Aim left behind.
    if (in.GetMouseButtonUp(0)) Release();
}

void TrajectoryController::Aim() {
    const engine::Input& in = GetEngine().GetInput();
    engine::Rigidbody2D* rb = ballRB.Get();
    Ball* b = currentBall.Get();
    auto* camera = PlayerCameraController::Instance();
    // Comparing with exact zero works because a slow ball is stopped dead. A missing body counts
    // as still.
    const bool still = !rb || (rb->Velocity().x == 0 && rb->Velocity().y == 0);
    if (!in.GetMouseButton(0) || !validInput || !ballIsClicked || !(still || grabWhileMoving) || !b) return;
    if (camera && camera->CurrentCameraState() == CameraState::Moving) return;
    if (b->CurrentBallState() != E::BallState::Idle && b->CurrentBallState() != E::BallState::Preparing) return;

    afterPos = PointerWorld();
    // beforePos advances only once this distance is passed, so a slow drag adds up over several
    // frames and still counts.
    if (engine::Vec3::Distance(beforePos, afterPos) < AIM_MIN_MOVE) return;
    beforePos = afterPos;
    // Told once per aim: its effects do not change frame to frame, and the trace stays readable.
    if (b->CurrentBallState() != E::BallState::Preparing) b->ChangeBallState(E::BallState::Preparing);
    fingerPos = {afterPos.x, afterPos.y, 0};
    if (grabWhileMoving && rb) {
        // Stops a moving ball in place; as a kinematic body it is not pulled down by gravity while
        // the player aims.
        rb->SetVelocity({0, 0});
        rb->SetIsKinematic(true);
    }
    engine::Camera* view = engine::Camera::Main();
    const engine::Vec3 anchor = view ? view->ScreenToWorldPoint(startScreenPos.XY()) : startScreenPos;
    ballFingerDiff = fingerPos - anchor;
    shotForce = {shootingPowerX * ballFingerDiff.x, shootingPowerY * ballFingerDiff.y};
    // The cached dynamic mass: the body being aimed may be kinematic, which reports 0.
    const engine::Vec2 velocity = shotForce * (1.0f / dynamicMass);

    engine::GameObject* root = trajectoryDots.Get();
    // The dead zone is measured on the pull itself, before the shooting powers. A pull of (0.3,
    // 0.2) is 0.36 long and hides the dots.
    if (root) root->SetActive(engine::Vec2{ballFingerDiff.x, ballFingerDiff.y}.Length() > AIM_DEAD_ZONE);

    // A velocity of (6, 8) gives sqrt(36 + 32), about 8.2, so the limit is 16 and dots 0 to 16 may
    // show. A limit of -1 hides every dot in the loop.
    const int limit = VisibleDotLimit(velocity);
    auto* physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    const float g = physics ? physics->Gravity().y : -9.81f;
    const float step = GetEngine().Time().fixedDeltaTime;
    for (int i = 0; i < numberOfDots && i < static_cast<int>(dots.size()); ++i) {
        engine::GameObject* dot = dots[static_cast<size_t>(i)];
        if (!dot) continue;
        if (i > limit) {
            dot->SetActive(false);
            continue;
        }
        dot->SetActive(true);
        // Time is counted in physics steps. With a step of 0.02, a separation of 2 and a shift of
        // 1, dot 3 stands where the ball would be after 0.14 seconds.
        const float t = step * (dotSeparation * static_cast<float>(i) + dotShift);
        const engine::Vec2 p = BallisticPoint(ballPos.XY(), velocity, g, t);
        x1 = p.x;
        y1 = p.y;
        // Only x and y follow the arc; each dot keeps its own depth.
        dot->GetTransform().SetPosition({x1, y1, dot->GetTransform().Position().z});
    }
}

void TrajectoryController::Release() {
    engine::GameObject* root = trajectoryDots.Get();
    if (!root || !root->ActiveInHierarchy()) return;
    auto* camera = PlayerCameraController::Instance();
    auto* tutorial = TutorialManager::Instance();
    if (!triggerCancel && validInput) {
        StartCoroutine(WaitingForShoot(shotForce));
        if (TrajectoryDotController* tdc = trajectoryDotController.Get()) tdc->SetPreTrajectory();
        if (tutorial && tutorial->isTutorialActive) tutorial->DeActiveTutorial(true);
    } else {
        // Aim had set the ball to Preparing; a cancelled aim gives that back and returns the
        // camera too.
        if (Ball* b = currentBall.Get()) b->ChangeBallState(E::BallState::Idle);
        if (camera) {
            camera->StopCameraMovement();
            camera->MoveCameraToDefaultPos();
        }
        if (tutorial && tutorial->isTutorialActive) tutorial->ActiveTutorial();
        GetEngine().GetTrace().Write("aim", {{"action", "cancel"}});
    }
    root->SetActive(false);
    // Cleared after either outcome, so a cancel applies to one release only.
    triggerCancel = false;
    if (auto* hud = UIInGameManager::Instance())
        if (UIPauseTrajectory* zones = hud->uIPauseTrajectory.Get()) zones->ManualTurnOff();
}

// The force is taken by value: the coroutine goes on after its caller has returned, and shotForce
// may have changed by then.
engine::Routine TrajectoryController::WaitingForShoot(engine::Vec2 tmpShotForce) {
    waitingForShoot = true;
    if (auto* camera = PlayerCameraController::Instance()) camera->StopCameraMovement();
    if (Ball* b = currentBall.Get()) b->ChangeBallState(E::BallState::Flying);
    if (auto* controller = GameController::Instance())
        if (PlayerCharacter* golfer = controller->playerCharacter.Get())
            golfer->ChangePlayerState(E::PlayerCharacterState::Shooting, tmpShotForce.x, tmpShotForce.y);
    // The wait has its own limits. Forces of (0.5, 1.6) are classed as weak, yet 1.6 is over 1.5,
    // so the wait is 0.2 and not 0.35 seconds.
    co_await engine::WaitForSeconds{PreLaunchWait(tmpShotForce.x, tmpShotForce.y)};

    if (auto* sound = SoundManager::Instance())
        sound->PlaySfxSound(SwingSound(ShotStrengthOf(tmpShotForce.x, tmpShotForce.y)), 0);
    // The effect is turned by the sign of the horizontal force; a force of exactly 0 takes the
    // second branch.
    if (auto* particles = ParticleManager::Instance())
        particles->PlayParticle(E::ParticleType::ShootBallHill, GetTransform().Position(),
                                tmpShotForce.x > 0 ? engine::Vec3{0, 90, 0} : engine::Vec3{0, -90, 0});
    Ball* b = currentBall.Get();
    // Must come before AddForce, since a body left kinematic by aiming would not respond to the
    // impulse.
    if (b) b->EnableBallPhysics();
    if (FailCheckMachine* failCheck = b ? b->failCheckMachine.Get() : nullptr) failCheck->MachineStart();
    if (engine::Rigidbody2D* rb = ballRB.Get()) rb->AddForce(tmpShotForce, engine::ForceMode2D::Impulse);
    GetEngine().GetTrace().Write("shot", {{"fx", tmpShotForce.x}, {"fy", tmpShotForce.y}});
    if (BallTrail* trail = b ? b->ballTrail.Get() : nullptr) trail->StartEffect();
    if (b) b->ResetSplatterCount();
    // Cleared last, so Update takes input again only after the shot is fully under way.
    waitingForShoot = false;
}

}  // namespace game
