#include <gtest/gtest.h>

#include <ctime>
#include <cmath>
#include <fstream>
#include <string>

#include "game/level/level_budget.h"
#include "tests/game/level/course_fixture.h"

using namespace game;
using course_fixture::json;
using course_fixture::Marker;
using course_fixture::Record;
using course_fixture::Template;

namespace {

// Every budget of a level at once, reached by ordinary records: a fine terrain, and as many
// placements of a many-part item as the budget allows.
class Budget : public course_fixture::CourseTest {
public:
    static constexpr int TERRAIN_POINTS = 4096;
    static constexpr int ITEM_PARTS = 20;         // objects per item
    static constexpr int ITEM_OUTLINE = 21;       // points of each of its two outlines
    static constexpr int ITEMS = LevelBudget::MAX_PLACEMENTS - 2;  // with the tee and the hole

    static json Ring(int n, float r) {
        json pts = json::array();
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * i / n;
            pts.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return pts;
    }

    // An item of `parts` objects with a polygon collider, circle colliders up to `colliders`
    // and a drawn outline, both outlines of `outline` points.
    void WriteItem(int parts, int colliders = 2, int outline = ITEM_OUTLINE) {
        json item = Marker("Heavy", 0);
        item["components"].push_back({{"type", "PolygonCollider2D"}, {"points", Ring(outline, 0.4f)}});
        for (int i = 1; i < colliders; ++i) item["components"].push_back({{"type", "CircleCollider2D"}, {"radius", 0.2}});
        item["components"].push_back({{"type", "SpriteShape"}, {"shape", "polygon"}, {"color", "soil"},
                                      {"points", Ring(outline, 0.4f)}});
        json kids = json::array();
        for (int i = 1; i < parts; ++i) kids.push_back({{"name", "Part" + std::to_string(i)}});
        item["children"] = kids;
        Write("MapItems/Heavy", Template(item));
    }

    // A level whose terrain is a chain and a drawn polygon of TERRAIN_POINTS points each.
    void WriteFineLevel(int n) {
        json chain = json::array(), ground = json::array();
        for (int i = 0; i < TERRAIN_POINTS; ++i) {
            const float x = -500 + 1000.0f * i / (TERRAIN_POINTS - 1);
            chain.push_back({x, 0.3f * std::sin(x)});
        }
        ground = chain;
        ground.back() = {500, -5};
        ground.front() = {-500, -5};
        json terrain{{"name", "Terrain"},
                     {"layer", "Terrain"},
                     {"components", json::array({{{"type", "ChainCollider2D"}, {"points", chain}},
                                                 {{"type", "SpriteShape"}, {"shape", "polygon"}, {"color", "ground"},
                                                  {"points", ground}}})}};
        json root{{"name", "Level_" + std::to_string(n)},
                  {"components", json::array({{{"type", "GolfLevelTerrainData"}, {"dynamicObjectsRoot", "DynamicObjects"}}})},
                  {"children", json::array({terrain, {{"name", "DynamicObjects"}}})}};
        Write("Map/Level_" + std::to_string(n), Template(root));
    }

    json Placements(int items) {
        json records = json::array({Record("StartPoint", -480, 1, 1), Record("Hole", 480, 0, 2)});
        for (int i = 0; i < items; ++i) records.push_back(Record("Heavy", -450 + 1.8f * i, 2));
        return records;
    }
};

// Sets the kernel's peak resident size back to the current one; false where it cannot.
bool ResetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long StatusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

TEST_F(Budget, ALevelAtEveryLimitBuildsQuicklyAndSmall) {
    WriteItem(ITEM_PARTS);
    WriteFineLevel(3);
    WriteData(3, Placements(ITEMS));
    const bool peakReset = ResetPeak();
    const long before = StatusKb("VmRSS");
    // The thread's own CPU time: the machine's other work does not count against the build.
    const double start = ThreadCpuMs();
    ASSERT_TRUE(Load(3)) << loader->LastError();
    Frames(1);
    const double ms = ThreadCpuMs() - start;
    const long peakKb = StatusKb("VmHWM") - before;
    std::printf("level at the budgets: %.1f ms of CPU, peak +%ld KiB\n", ms, peakKb);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ms, 100.0);
    if (peakReset && before > 0) EXPECT_LT(peakKb, 64 * 1024);
#endif
}

struct OverCase {
    const char* name;
    int items, parts, colliders, outline;
    const char* mentions;
};

class OverBudget : public Budget, public ::testing::WithParamInterface<OverCase> {};

TEST_P(OverBudget, IsRefusedBeforeAnythingIsBuilt) {
    WriteItem(GetParam().parts, GetParam().colliders, GetParam().outline);
    WriteFineLevel(3);
    WriteData(3, Placements(GetParam().items));
    EXPECT_FALSE(Load(3));
    EXPECT_NE(loader->LastError().find("too big"), std::string::npos) << loader->LastError();
    EXPECT_NE(loader->LastError().find(GetParam().mentions), std::string::npos) << loader->LastError();
    EXPECT_EQ(Root("Level_3"), nullptr);
    EXPECT_EQ(engine.GetSystem<engine::PhysicsWorld>()->BodyCount(), 0);
}

TEST_F(Budget, ATemplateOverTheBudgetOnItsOwnIsRefused) {
    // 8 terrain outlines of 4096 points: no placement needed to pass the points limit.
    WriteFineLevel(3);
    std::ifstream in(assets / "Map/Level_3.json");
    json level = json::parse(in);
    json terrain = level["root"]["children"][0];
    for (int i = 1; i < 4; ++i) {
        terrain["name"] = "Terrain" + std::to_string(i);
        level["root"]["children"].push_back(terrain);
    }
    Write("Map/Level_3", level);
    WriteData(3, json::array());
    EXPECT_FALSE(Load(3));
    EXPECT_NE(loader->LastError().find("32768 outline points"), std::string::npos) << loader->LastError();
}

INSTANTIATE_TEST_SUITE_P(
    Limits, OverBudget,
    ::testing::Values(OverCase{"OnePlacementTooMany", Budget::ITEMS + 1, 1, 2, Budget::ITEM_OUTLINE, "501 placed objects"},
                      OverCase{"TooManyObjects", 400, 26, 2, Budget::ITEM_OUTLINE, "objects (at most 10000)"},
                      OverCase{"TooManyColliders", 400, 1, 3, Budget::ITEM_OUTLINE, "colliders (at most 1000)"},
                      OverCase{"TooManyPoints", 450, 1, 2, 50, "outline points (at most 30000)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
