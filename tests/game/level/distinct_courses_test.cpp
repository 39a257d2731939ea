// No two of the game's courses are the same course: each pair differs in its ground, or in
// where its tee and its cup are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr int LEVELS = 160;

struct Course {
    std::vector<float> ground;  // heights over the opening view, every half unit
    float teeX = 0, teeY = 0, cupX = 0, cupY = 0;
};

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Appends the node's own chain points first, then those of its children, depth first. The
// coordinates are taken as written, with no position or scale of the node applied.
void CollectChains(const json& node, std::vector<std::pair<float, float>>& points) {
    for (const json& c : node.value("components", json::array()))
        if (c.value("type", "") == "ChainCollider2D")
            for (const json& p : c.value("points", json::array())) points.emplace_back(p[0].get<float>(), p[1].get<float>());
    for (const json& child : node.value("children", json::array())) CollectChains(child, points);
}

// Fills `out` from the level's two files. False when either is missing or malformed, since the
// parse in `ReadJson` gives a discarded value instead of throwing, or when the chains hold fewer
// than two points.
bool Load(int n, Course& out) {
    const std::string dir = std::string(FLICKMOOR_ASSETS_DIR) + "/Map/";
    const json level = ReadJson(dir + "Level_" + std::to_string(n) + ".json");
    const json data = ReadJson(dir + "Level_json_" + std::to_string(n) + ".json");
    if (level.is_discarded() || data.is_discarded()) return false;
    std::vector<std::pair<float, float>> pts;
    CollectChains(level["root"], pts);
    if (pts.size() < 2) return false;
    for (float x = -18; x <= 18; x += 0.5f) {
        // Stays at -1e9 where no segment covers x: two courses that both lack ground there count
        // as equal, while one against a real height counts as far apart.
        float y = -1e9f;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const auto [ax, ay] = pts[i];
            const auto [bx, by] = pts[i + 1];
            // The highest segment over x wins. Upright and leftward segments are skipped, which
            // also keeps the division away from zero. From (0, 0) to (2, 1), x = 0.5 gives 0 + 1 *
            // 0.5 / 2 = 0.25.
            if (bx - ax > 1e-6f && x >= ax && x <= bx) y = std::max(y, ay + (by - ay) * (x - ax) / (bx - ax));
        }
        out.ground.push_back(y);
    }
    for (const json& o : data["dynamicObjectDatas"]) {
        const json& p = o["localPosition"];
        if (o["objectType"] == 1) out.teeX = p["x"], out.teeY = p["y"];
        if (o["objectType"] == 2) out.cupX = p["x"], out.cupY = p["y"];
    }
    return true;
}

TEST(Courses, NoTwoAreTheSame) {
    std::vector<Course> courses(LEVELS);
    for (int n = 0; n < LEVELS; ++n) ASSERT_TRUE(Load(n, courses[static_cast<std::size_t>(n)])) << "level " << n;
    for (int a = 0; a < LEVELS; ++a)
        for (int b = a + 1; b < LEVELS; ++b) {
            const Course &p = courses[static_cast<std::size_t>(a)], &q = courses[static_cast<std::size_t>(b)];
            // The widest gap at one sample decides, so a single spot half a unit apart is enough.
            // `Load` samples the same x values for each course, so the indices match.
            float groundApart = 0;
            for (std::size_t i = 0; i < p.ground.size(); ++i) groundApart = std::max(groundApart, std::fabs(p.ground[i] - q.ground[i]));
            const bool sameTee = std::fabs(p.teeX - q.teeX) < 0.25f && std::fabs(p.teeY - q.teeY) < 0.25f;
            const bool sameCup = std::fabs(p.cupX - q.cupX) < 0.25f && std::fabs(p.cupY - q.cupY) < 0.25f;
            // A pair has to pass both checks: different ground does not excuse a tee and cup that
            // both lie within a quarter unit of the other course's.
            EXPECT_GE(groundApart, 0.5f) << "levels " << a << " and " << b << " lie on the same ground";
            EXPECT_FALSE(sameTee && sameCup) << "levels " << a << " and " << b << " have the same tee and cup";
        }
}

}  // namespace
