/*
 * Builds objects from JSON component records and checks the physics components, bodies and shapes
 * that result. The fixture supplies an engine with a physics world, an active scene and a registry
 * filled with the engine's record types; tests then parse a template and instantiate it through
 * that registry. Success is judged on the live components and on the simulation, refusal on the
 * error text and on an untouched scene and world. The last tests pass a preparation callback,
 * which can place the root before its shapes are made or stop the build.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/resources/engine_records.h"
#include "engine/resources/object_template.h"
#include "engine/resources/template_data_records.h"
#include "engine/resources/template_instantiator.h"

using namespace engine;

namespace {

// The engine is declared first and so destroyed last, after the registry. The scene pointer is
// borrowed from the engine.
struct EngineRecords : ::testing::Test {
    Engine engine;
    ComponentRegistry registry;
    Scene* scene = nullptr;

    void SetUp() override {
        // Templates refer to layers by name, so the layer must be defined before a record that
        // says "Terrain" is instantiated.
        engine.Layers().Define(8, "Terrain");
        engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
        // The scene is fetched only after ActivatePending, since LoadScene alone leaves it
        // pending.
        scene = engine.Scenes().ActiveScene();
        RegisterEngineRecords(registry);
    }

    // Wraps the root's JSON in the document header, parses it and builds it without a parent.
    // Parse errors come back through the same result as build errors, so a caller sees one error
    // whichever stage refused the record.
    Result<GameObject*> Make(const std::string& root) {
        auto t = ParseTemplate(R"({"format": "flickmoor.template", "version": 1, "root": )" + root + "}", "T");
        if (!t) return Result<GameObject*>::Fail(t.Error());
        return InstantiateTemplate(engine, *scene, *t.Value(), nullptr, registry);
    }
};

TEST_F(EngineRecords, APhysicsTemplateFallsAndRestsOnItsTerrain) {
    auto ground = Make(R"({"name": "Ground", "layer": "Terrain", "components": [
        {"type": "ChainCollider2D", "points": [[10, 0], [-10, 0]], "friction": 0.8}]})");
    ASSERT_TRUE(ground) << ground.Error();
    auto ball = Make(R"({"name": "Ball", "transform": {"localPosition": [0, 3]}, "components": [
        {"type": "Rigidbody2D", "mass": 0.2, "linearDrag": 0.1, "gravityScale": 1},
        {"type": "CircleCollider2D", "radius": 0.25, "bounciness": 0.3}]})");
    ASSERT_TRUE(ball) << ball.Error();
    auto* body = ball.Value()->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->DynamicMass(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(ball.Value()->GetComponent<CircleCollider2D>()->Bounciness(), 0.3f);
    EXPECT_FLOAT_EQ(ground.Value()->GetComponent<ChainCollider2D>()->Friction(), 0.8f);
    // 300 ticks of 1/60 second simulate five seconds, time for the ball to drop from y 3, bounce
    // and settle. Its centre then rests one radius, 0.25, above the ground line at y 0.
    for (int i = 0; i < 300; ++i) engine.Tick(1 / 60.0f);
    EXPECT_NEAR(ball.Value()->GetTransform().Position().y, 0.25f, 0.05f);
}

// The values are chosen to differ from what a plain component would likely carry, so a field that
// the record reader ignored would show up here.
TEST_F(EngineRecords, TriggersAndKinematicBodiesComeFromTheirRecords) {
    auto made = Make(R"({"name": "Pond", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true, "offset": [0, -0.5]}]})");
    ASSERT_TRUE(made) << made.Error();
    EXPECT_TRUE(made.Value()->GetComponent<Rigidbody2D>()->IsKinematic());
    auto* box = made.Value()->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), (Vec2{4, 1}));
    EXPECT_EQ(box->Offset(), (Vec2{0, -0.5f}));
}

TEST_F(EngineRecords, RefusesPhysicsRecordsThatWouldHurtTheWorld) {
    struct Case {
        std::string record;
        std::string reasonPart;
    };
    // Each record has a single fault, and the expected part of the message names the field
    // concerned or the kind of fault. The two large gravity scales take different routes: 1e5 is
    // refused under the field's name, while 1e9 is refused as a number "beyond" the general limit.
    const std::vector<Case> cases = {
        {R"({"type": "CircleCollider2D", "radius": -1})", "'radius'"},
        {R"({"type": "CircleCollider2D", "radius": 0})", "'radius'"},
        {R"({"type": "BoxCollider2D", "size": [0, 1]})", "'size'"},
        {R"({"type": "BoxCollider2D", "size": [1e5, 1]})", "'size'"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]})", "'points'"},
        {R"({"type": "ChainCollider2D", "points": [[0, 0], [5000, 1]]})", "'points'"},
        {R"({"type": "ChainCollider2D", "points": "flat"})", "'points'"},
        {R"({"type": "Rigidbody2D", "bodyType": "Floaty"})", "'bodyType'"},
        {R"({"type": "Rigidbody2D", "mass": 0})", "'mass'"},
        {R"({"type": "Rigidbody2D", "gravityScale": 1e5})", "'gravityScale'"},
        {R"({"type": "Rigidbody2D", "gravityScale": 1e9})", "beyond"},
        {R"({"type": "CircleCollider2D", "friction": -0.5})", "'friction'"},
        {R"({"type": "CircleCollider2D", "isTrigger": "yes"})", "'isTrigger'"},
        {R"({"type": "CircleCollider2D", "radiuss": 1})", "unknown field"},
    };
    for (const Case& c : cases) {
        // Each case builds a fresh object, and the record text is added to failure messages
        // because the table has no labels.
        auto made = Make(R"({"name": "X", "components": [)" + c.record + "]}");
        ASSERT_FALSE(made) << c.record;
        EXPECT_NE(made.Error().find(c.reasonPart), std::string::npos) << c.record << ": " << made.Error();
    }
    // Checked once after the whole table: a single refused record that left its object or its body
    // behind would make these fail.
    EXPECT_TRUE(scene->Roots().empty());
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>()->BodyCount(), 0);
}

// A sprite shape creates no component of its own here. Its record is stored on the object in
// TemplateDataRecords, where it can be looked up by type name.
TEST_F(EngineRecords, SpriteShapesAreKeptForTheRenderer) {
    auto made = Make(R"({"name": "Flag", "components": [
        {"type": "SpriteShape", "shape": "polygon", "points": [[0, 0], [0.6, 0.2], [0, 0.4]], "color": "#E8504A"}]})");
    ASSERT_TRUE(made) << made.Error();
    ASSERT_NE(made.Value()->GetComponent<TemplateDataRecords>(), nullptr);
    EXPECT_NE(made.Value()->GetComponent<TemplateDataRecords>()->Find("SpriteShape"), nullptr);
}

}  // namespace

namespace {

TEST_F(EngineRecords, PreparedPlacementIsWhereTheShapesAreBuilt) {
    auto t = ParseTemplate(R"({"format": "flickmoor.template", "version": 1, "root": {"name": "Rock",
        "components": [{"type": "CircleCollider2D", "radius": 0.5}]}})", "T");
    ASSERT_TRUE(t);
    // The callback runs on the new root before its collider shapes are built, and an empty string
    // lets the build go on. Placing the root after the build would be too late for this check, as
    // no tick runs before the query.
    auto made = InstantiateTemplate(engine, *scene, *t.Value(), nullptr, registry, [](GameObject& root) {
        root.GetTransform().SetLocalPosition({6, 2, 0});
        root.GetTransform().SetLocalScale({3, 3, 1});
        return std::string();
    });
    ASSERT_TRUE(made) << made.Error();
    auto* physics = engine.GetSystem<PhysicsWorld>();
    // The scaled circle has radius 1.5 around (6,2) and reaches x 7.5, so 7.2 is inside. Unscaled
    // it would end at x 6.5, and unplaced it would cover the origin, which the next check rules
    // out.
    EXPECT_EQ(physics->OverlapPoint({7.2f, 2}).size(), 1u);  // radius 0.5 scaled by 3
    EXPECT_TRUE(physics->OverlapPoint({0, 0}).empty());
}

TEST_F(EngineRecords, APreparationThatRefusesLeavesNothing) {
    auto t = ParseTemplate(R"({"format": "flickmoor.template", "version": 1, "root": {"name": "Rock",
        "components": [{"type": "CircleCollider2D"}]}})", "T");
    ASSERT_TRUE(t);
    // A non-empty string refuses the build. It becomes the error word for word, and the root that
    // already existed is removed again.
    auto made = InstantiateTemplate(engine, *scene, *t.Value(), nullptr, registry,
                                    [](GameObject&) { return std::string("child list too short"); });
    ASSERT_FALSE(made);
    EXPECT_EQ(made.Error(), "child list too short");
    EXPECT_TRUE(scene->Roots().empty());
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>()->BodyCount(), 0);
}

}  // namespace
