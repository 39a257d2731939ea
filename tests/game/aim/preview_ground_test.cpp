// The aim preview of every stored winning drag, held in the real play scene: the dots the
// player sees must reach the place where the arc first meets the ground, and show the
// dots past it in the second colour. The drags are read from the course tool's file, so a
// re-solved chapter is checked as it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/aim/dot_sprite.h"
#include "game/aim/point_info.h"
#include "game/aim/shot_strength.h"
#include "game/aim/trajectory_controller.h"
#include "game/aim/trajectory_dot_controller.h"
#include "game/ball/ball.h"
#include "tests/game/ball/stored_drags.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/scenes/app_options.h"
#include "game/scenes/session.h"

namespace {

using game::E;

constexpr float FRAME = 1.0f / 60.0f;

using StoredDrag = stored_drags::StoredShot;

// The first chapter's stored drags: the preview is held on each in the play scene.
std::vector<StoredDrag> StoredDrags() {
    std::vector<StoredDrag> out;
    for (const StoredDrag& s : stored_drags::StoredShots())
        if (s.chapter == 0) out.push_back(s);
    return out;
}

// What the player sees while holding the drag.
struct HeldPreview {
    std::string error;
    engine::Vec2 shotForce;
    int lastVisible = -1;        // index of the last dot shown
    int contact = -1;            // the dots' first ground contact (dots from here on in the second colour)
    std::vector<bool> secondColour;  // per shown dot
    std::vector<float> dotTimes;     // seconds after the launch of each shown dot
    float arcContactTime = -1;   // where the arc itself first meets the ground (-1: not within 8 s)
};

// Where the ballistic arc first crosses the ground, walked in small steps.
float ArcContactTime(engine::PhysicsWorld& physics, engine::Vec2 start, engine::Vec2 velocity, uint32_t layers) {
    constexpr float DT = 0.002f;
    engine::Vec2 previous = start;
    for (float t = DT; t < 8.0f; t += DT) {
        const engine::Vec2 p = game::BallisticPoint(start, velocity, physics.Gravity().y, t);
        if (physics.LineCast(previous, p, layers)) return t;
        previous = p;
    }
    return -1;
}

// Opens the level as a player would, presses and drags so the aim gives `impulse` (the
// press placed so the whole drag stays on screen), and holds it.
HeldPreview HoldDrag(const StoredDrag& drag) {
    HeldPreview out;
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("flickmoor-test-preview-" + std::to_string(drag.level) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() { std::filesystem::remove_all(dir); }
    } cleanup{dataDir};

    game::AppOptions options;
    options.headless = true;
    options.scene = "MainGame";
    options.chapter = drag.chapter;
    options.level = drag.level;
    options.assetsDir = FLICKMOOR_ASSETS_DIR;
    options.dataDir = dataDir.string();
    options.adsMode = "never";
    game::Session session(options);
    engine::Engine& engine = session.GetEngine();
    if (!session.Start(out.error)) return out;
    engine.Tick(0);
    game::GameController* controller = nullptr;
    for (float t = 0; t < 8.0f; t += FRAME) {
        engine.Tick(FRAME);
        controller = game::GameController::Instance();
        if (controller && controller->State() == E::GameStates::Playing) break;
        auto* tutorials = game::TutorialManager::Instance();
        if (tutorials && tutorials->isTutorialWindActive && t > 3.0f) tutorials->DeactiveTutorialWind();
    }
    game::Ball* ball = controller ? controller->CurrentBall() : nullptr;
    auto* aim = ball ? ball->Object()->GetComponent<game::TrajectoryController>() : nullptr;
    engine::GameObject* root = controller ? controller->trajectoryDots.Get() : nullptr;
    auto* dots = root ? root->GetComponent<game::TrajectoryDotController>() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    if (!controller || controller->State() != E::GameStates::Playing || !aim || !dots || !camera) {
        out.error = "play did not open";
        return out;
    }

    // The pointer's offset from the press, in world units, that gives the impulse.
    const engine::Vec2 offset{drag.impulse.x / aim->shootingPowerX + game::AIM_ANCHOR_OFFSET.x,
                              drag.impulse.y / aim->shootingPowerY + game::AIM_ANCHOR_OFFSET.y};
    const float ppu = camera->PixelsPerUnit();
    const engine::Vec2 pixels{offset.x * ppu, -offset.y * ppu};
    const engine::Input& input = engine.GetInput();
    const engine::Vec2 centre{input.ScreenWidth() / 2.0f, input.ScreenHeight() / 2.0f};
    const engine::Vec2 press = centre - pixels * 0.5f, end = centre + pixels * 0.5f;
    for (engine::Vec2 p : {press, end}) {
        if (p.x < 0 || p.y < 0 || p.x > input.ScreenWidth() || p.y > input.ScreenHeight()) {
            out.error = "the drag does not fit on the screen";
            return out;
        }
    }
    engine.GetInput().FeedTouch(0, engine::TouchPhase::Began, press);
    engine.Tick(FRAME);
    for (int i = 1; i <= 6; ++i) {
        engine.GetInput().FeedTouch(0, engine::TouchPhase::Moved, press + pixels * (static_cast<float>(i) / 6));
        engine.Tick(FRAME);
    }
    // Held long enough for the camera's climb to settle.
    for (int i = 0; i < 90; ++i) engine.Tick(FRAME);

    out.shotForce = aim->ShotForce();
    out.contact = dots->LowestHiddenPointIndex();
    const float step = engine.Time().fixedDeltaTime;
    for (int i = 0; i < static_cast<int>(dots->dotObjects.size()); ++i) {
        engine::GameObject* dot = dots->dotObjects[static_cast<size_t>(i)].Get();
        if (!dot || !dot->ActiveInHierarchy()) break;
        auto* info = dot->GetComponent<game::PointInfo>();
        out.lastVisible = i;
        out.secondColour.push_back(info && info->pointSprite->color == info->hiddenColor);
        out.dotTimes.push_back(step * (aim->dotSeparation * static_cast<float>(i) + aim->dotShift));
    }
    auto* physics = engine.GetSystem<engine::PhysicsWorld>();
    out.arcContactTime =
        ArcContactTime(*physics, ball->GetTransform().Position().XY(), drag.impulse * (1.0f / aim->CachedMass()),
                       dots->terrainLayer);
    return out;
}

std::string Describe(const HeldPreview& p) {
    std::ostringstream s;
    s << "dots 0.." << p.lastVisible << " shown, contact at dot " << p.contact << ", last dot at "
      << (p.dotTimes.empty() ? 0 : p.dotTimes.back()) << " s, the arc meets the ground at " << p.arcContactTime << " s";
    return s.str();
}

TEST(PreviewGround, EveryStoredWinningDragShowsWhereItFirstMeetsTheGround) {
    const auto drags = StoredDrags();
    ASSERT_FALSE(drags.empty()) << "no stored winning drags";
    for (const StoredDrag& drag : drags) {
        SCOPED_TRACE("chapter " + std::to_string(drag.chapter) + " level " + std::to_string(drag.level));
        const HeldPreview p = HoldDrag(drag);
        ASSERT_TRUE(p.error.empty()) << p.error;
        // The held drag is the stored one.
        EXPECT_NEAR(p.shotForce.x, drag.impulse.x, 0.01f);
        EXPECT_NEAR(p.shotForce.y, drag.impulse.y, 0.01f);
        ASSERT_GE(p.lastVisible, 0) << "no dots shown";
        ASSERT_GT(p.arcContactTime, 0) << "the arc never meets the ground";

        // The shown dots reach the ground, and the ones past it are in the second colour.
        EXPECT_LE(p.contact, p.lastVisible) << Describe(p);
        EXPECT_TRUE(p.secondColour.back()) << Describe(p);
        for (int i = 0; i <= p.lastVisible; ++i)
            EXPECT_EQ(p.secondColour[static_cast<size_t>(i)], i >= p.contact) << "dot " << i << ": " << Describe(p);

        // The contact the dots show is the arc's own, not a chord between two far dots
        // cutting through a crest the ball flies over.
        if (p.contact >= 0 && p.contact <= p.lastVisible) {
            EXPECT_GE(p.dotTimes[static_cast<size_t>(p.contact)], p.arcContactTime - 1e-3f) << Describe(p);
            if (p.contact > 0) {
                EXPECT_LT(p.dotTimes[static_cast<size_t>(p.contact) - 1], p.arcContactTime + 1e-3f) << Describe(p);
            }
        }
    }
}

}  // namespace
