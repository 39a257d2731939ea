/*
 * Runs whole engine ticks against a frame target that counts frames and remembers the clear colour
 * instead of painting. Probe renderers and screen drawers write their tags to one shared log and
 * keep the transform they were handed. The tests therefore judge drawing order, visibility and
 * starting transforms from what the probes recorded after a frame. The last test leaves the frame
 * loop aside and compares the local-to-world matrix with the transform's own point conversion.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/automation.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

#include "tests/engine/render/empty_scene.h"

namespace engine {
namespace {

// Draws nothing; writes its tag and the transform it was handed into a shared log.
struct Probe : Renderer {
    std::string tag;
    // Draw uses this pointer without a check, so it has to be set before the first frame; the
    // fixture's World helper does that.
    std::vector<std::string>* log = nullptr;
    Affine2D seen;
    void Draw(DrawList& list, const RenderContext&) override {
        log->push_back(tag);
        seen = list.Transform();
        list.Translate({5, 5});  // a careless renderer: the next one must still start clean
    }
};

struct ScreenProbe : ScreenDrawer {
    std::string tag;
    std::vector<std::string>* log = nullptr;
    // Starts as something other than the identity, so the identity check cannot pass when
    // DrawScreen was never called.
    Affine2D seen{2, 0, 0, 2, 1, 1};
    void DrawScreen(DrawList& list, const RenderContext&) override {
        log->push_back(tag);
        seen = list.Transform();
    }
};

struct CountingTarget : IFrameTarget {
    int frames = 0;
    Color lastClear;
    int Width() const override { return 640; }
    int Height() const override { return 360; }
    void DrawFrame(Color clear, const DrawList&) override {
        ++frames;
        lastClear = clear;
    }
    const ITextMeasurer* Text() const override { return nullptr; }
};

struct RenderSystemTest : ::testing::Test {
    Engine engine;
    CountingTarget target;
    RenderSystem* system = nullptr;
    std::vector<std::string> log;
    Scene* scene = nullptr;

    void SetUp() override {
        // The input's screen size matches the target's 640 by 360, so that camera conversions and
        // drawing speak of the same pixels.
        engine.GetInput().SetScreenSize(640, 360);
        scene = testing::OpenEmptyScene(engine);
        // The engine takes ownership of the system; the fixture keeps a plain pointer to read its
        // counters, and the system holds the address of the fixture's target.
        system = engine.AddSystem(std::make_unique<RenderSystem>(engine, &target));
    }
    Camera* AddCamera() {
        auto* camera = scene->CreateObject("Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x123456);
        return camera;
    }
    Probe* World(const std::string& tag, int layer, int order, GameObject* parent = nullptr) {
        auto* p = scene->CreateObject(tag, parent)->AddComponent<Probe>();
        p->tag = tag;
        p->log = &log;
        p->sortingLayer = layer;
        p->sortingOrder = order;
        return p;
    }
    ScreenProbe* Screen(const std::string& tag, int order) {
        auto* p = scene->CreateObject(tag)->AddComponent<ScreenProbe>();
        p->tag = tag;
        p->log = &log;
        p->sortingOrder = order;
        return p;
    }
    void Frame() {
        // Emptied first, so the log holds the tags of a single frame, however many were run
        // before.
        log.clear();
        engine.Tick(1 / 60.0f);
    }
};

TEST_F(RenderSystemTest, WorldByLayerThenOrderThenHierarchyAndScreenDrawersLast) {
    AddCamera();
    // Screen drawers are created before the world objects on purpose: if creation order decided,
    // they would come first in the log.
    Screen("hud", 5);
    Screen("popup", 10);
    Screen("dim", 5);  // same order as "hud": the hierarchy decides
    // A low order in a higher layer: it must still come after "grass", because the layer is
    // compared before the order.
    World("front", 1, -50);
    GameObject* parent = World("soil", 0, 0)->Object();
    World("grass", 0, 1, parent);
    World("sky", 0, -1000);
    // Ties with "grass" on layer and order. That one comes first because its parent "soil" stands
    // earlier in the scene.
    World("also-grass", 0, 1);
    Frame();
    const std::vector<std::string> expected{"sky", "soil", "grass", "also-grass", "front", "hud", "dim", "popup"};
    EXPECT_EQ(log, expected);
}

TEST_F(RenderSystemTest, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
    AddCamera();
    GameObject* hiddenParent = scene->CreateObject("hidden");
    // The child stays active itself; only its parent is switched off, so this checks that hiding
    // passes down the hierarchy.
    World("child of hidden", 0, 0, hiddenParent);
    hiddenParent->SetActive(false);
    World("disabled", 0, 0)->SetEnabled(false);
    World("shown", 0, 0);
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
}

TEST_F(RenderSystemTest, EachRendererStartsFromTheCameraTransformAndScreenDrawersFromIdentity) {
    Camera* camera = AddCamera();
    // Moved off the origin, so that the expected transform depends on the camera's place and a
    // default view would not pass.
    camera->Object()->GetTransform().SetPosition({3, 1, -10});
    Probe* a = World("a", 0, 0);
    Probe* b = World("b", 0, 1);
    ScreenProbe* s = Screen("s", 0);
    Frame();
    const Affine2D expected = camera->View().WorldToScreenTransform();
    EXPECT_EQ(a->seen, expected);
    EXPECT_EQ(b->seen, expected);  // not moved by what "a" left behind
    EXPECT_EQ(s->seen, Affine2D::Identity());
    // The world origin lands where the camera's conversion puts it.
    const Vec2 origin = expected.TransformPoint({0, 0});
    const Vec2 device = camera->WorldToDevicePoint({0, 0, 0});
    EXPECT_NEAR(origin.x, device.x, 1e-3);
    EXPECT_NEAR(origin.y, device.y, 1e-3);
    EXPECT_EQ(target.lastClear, Color::Hex(0x123456));
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheScreenIsDrawn) {
    World("world", 0, 0);
    Screen("hud", 0);
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"hud"});
    // With no camera to supply a background, the frame is still presented, cleared to the fixed
    // fallback colour.
    EXPECT_EQ(target.lastClear, RenderSystem::NO_CAMERA_CLEAR);
}

TEST_F(RenderSystemTest, FramesTheHeadlessRunnerDoesNotAskForAreSkipped) {
    AddCamera();
    World("world", 0, 0);
    // The test keeps its own share of the service, so flipping the flag here is seen by the engine
    // on the next tick.
    auto hooks = std::make_shared<Automation>();
    engine.SetService(hooks);
    hooks->drawThisFrame = false;
    Frame();
    Frame();
    EXPECT_EQ(target.frames, 0);
    // A skipped frame does not run the renderers either, so it costs no drawing work, not just no
    // presentation.
    EXPECT_TRUE(log.empty());
    hooks->drawThisFrame = true;
    Frame();
    EXPECT_EQ(target.frames, 1);
    EXPECT_EQ(system->FramesDrawn(), 1u);
}

TEST(LocalToWorld, FollowsParentsTurnsAndScales) {
    Engine engine;
    Scene* scene = testing::OpenEmptyScene(engine);
    GameObject* parent = scene->CreateObject("parent");
    parent->GetTransform().SetLocalPosition({10, 2, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* child = scene->CreateObject("child", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    child->GetTransform().SetLocalScale({-1, 1, 1});  // mirrored, as a flipped icon
    // Worked for the point (1, 0): the mirror makes it (-1, 0), the child's offset brings it to
    // (0, 0), and the parent's scale and turn leave that alone, so it lands on the parent's
    // position (10, 2).
    const Affine2D m = LocalToWorld(child->GetTransform());
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0.5f, -3}}) {
        const Vec3 expected = child->GetTransform().TransformPoint({p.x, p.y, 0});
        const Vec2 got = m.TransformPoint(p);
        EXPECT_NEAR(got.x, expected.x, 1e-4) << p.x << "," << p.y;
        EXPECT_NEAR(got.y, expected.y, 1e-4) << p.x << "," << p.y;
    }
    // The turn does not affect the determinant, so it is 2 * 2 from the parent times -1 from the
    // child, which is -4.
    EXPECT_LT(m.Determinant(), 0);  // the mirror survives
}

}  // namespace
}  // namespace engine
