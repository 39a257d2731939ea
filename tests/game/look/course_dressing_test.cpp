// The course look dresses what the scene gains, whenever it gains it: a course built long after
// the look started, a drawing record added to an object that was already there, a tee marker.
// It walks the scene only when something was added, so these check the walk is not missed.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_shape_renderer.h"
#include "engine/resources/template_data_records.h"
#include "game/level/start_point.h"
#include "game/look/ball_look.h"
#include "game/look/course_look.h"

namespace game {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct DressedWorld : ::testing::Test {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    CourseLook* look = nullptr;
    void SetUp() override {
        engine.Scenes().Register("Course", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Course");
        engine.Scenes().ActivatePending();
        scene = engine.Scenes().ActiveScene();
        look = scene->CreateObject("Look")->AddComponent<CourseLook>();
        Run(10);  // the look has settled: nothing new to dress for a while
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(FRAME);
    }
};

void AddCircleRecord(engine::GameObject& o) {
    auto* records = o.AddComponent<engine::TemplateDataRecords>();
    records->records.push_back({"SpriteShape", {{"shape", "circle"}, {"radius", 0.5}, {"color", "ground"}}});
}

struct Arrival {
    const char* name;
    // Adds something to dress to the scene at once, and says whether it was dressed.
    std::function<std::function<bool()>(engine::Scene&, engine::GameObject& existing)> add;
};

void PrintTo(const Arrival& a, std::ostream* os) { *os << a.name; }

class DressedLater : public DressedWorld, public ::testing::WithParamInterface<Arrival> {};

TEST_P(DressedLater, IsDressedBeforeTheFrameItArrivesIsDrawn) {
    engine::GameObject* existing = scene->CreateObject("Existing");
    Run(5);
    const auto dressed = GetParam().add(*scene, *existing);
    ASSERT_FALSE(dressed());
    engine.Tick(FRAME);
    EXPECT_TRUE(dressed());
    // Dressed once: later frames add nothing more to it.
    const int after = look->ShapesBuilt();
    Run(5);
    EXPECT_EQ(look->ShapesBuilt(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, DressedLater,
    ::testing::Values(
        Arrival{"NewObject",
                [](engine::Scene& s, engine::GameObject&) {
                    engine::GameObject* rock = s.CreateObject("Rock");
                    AddCircleRecord(*rock);
                    return std::function<bool()>([rock] { return rock->GetComponent<engine::SpriteShapeRenderer>() != nullptr; });
                }},
        Arrival{"RecordOnAnObjectAlreadyThere",
                [](engine::Scene&, engine::GameObject& existing) {
                    AddCircleRecord(existing);
                    return std::function<bool()>(
                        [&existing] { return existing.GetComponent<engine::SpriteShapeRenderer>() != nullptr; });
                }},
        Arrival{"ChildOfAnInactiveObject",
                [](engine::Scene& s, engine::GameObject& existing) {
                    existing.SetActive(false);
                    engine::GameObject* rock = s.CreateObject("Rock", &existing);
                    AddCircleRecord(*rock);
                    return std::function<bool()>([rock] { return rock->GetComponent<engine::SpriteShapeRenderer>() != nullptr; });
                }},
        Arrival{"Tee",
                [](engine::Scene&, engine::GameObject& existing) {
                    existing.AddComponent<StartPoint>();
                    return std::function<bool()>([&existing] { return existing.GetComponent<TeeLook>() != nullptr; });
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressedWorld, TwoCoursesBuiltFramesApartAreBothDressed) {
    engine::GameObject* first = scene->CreateObject("First");
    AddCircleRecord(*first);
    Run(3);
    const int afterFirst = look->ShapesBuilt();
    EXPECT_GT(afterFirst, 0);
    engine::GameObject* second = scene->CreateObject("Second");
    AddCircleRecord(*second);
    Run(3);
    EXPECT_NE(second->GetComponent<engine::SpriteShapeRenderer>(), nullptr);
    EXPECT_EQ(look->ShapesBuilt(), 2 * afterFirst);
}

}  // namespace
}  // namespace game
