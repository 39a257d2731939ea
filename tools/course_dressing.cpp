/*
 * Fills a design's object list in two passes: the recipe's obstacles between tee and hole, then
 * trees, bushes, rocks and clouds in the numbers set for the look. Both passes work by rejection:
 * a batch of candidate positions is drawn first, then walked in order, keeping those that pass the
 * tests for their kind until enough are placed. Small builder functions turn a kept position into
 * a placement, choosing how it meets the ground. The passes share one random generator, so their
 * order is part of what a seed produces.
 */
#include "tools/course_dressing.h"

#include <algorithm>
#include <cmath>

#include "tools/course_random.h"
#include "tools/course_shapes.h"

namespace course {

namespace {

constexpr std::array<Vec2, 2> CRATE_BASE{Vec2{-0.5f, 0}, Vec2{0.5f, 0}};
constexpr float PLANK_POST_X = 1.2f;
constexpr float PLANK_POST_HALF = 0.08f;
constexpr float PLANK_BOARD_BOTTOM = 0.9f;
// Flatter than this for anything standing upright.
constexpr float UPRIGHT_SLOPE = 0.3f;

// Rise over run between the points `half` each side of x, without sign: heights 0.36 apart with
// half 0.6 give 0.36 / 1.2 = 0.3.
float Slope(const LevelDesign& d, float x, float half) {
    return std::fabs(GroundY(d, x + half) - GroundY(d, x - half)) / (2 * half);
}

struct Mix {
    int treesMin, treesMax, bushesMin, bushesMax, clouds, backRocks;
};

Mix LookMix(Look look) {
    switch (look) {
        case Look::HillDay: return {3, 5, 2, 3, 3, 0};
        case Look::HillNight: return {3, 4, 2, 3, 1, 0};
        case Look::Desert: return {0, 1, 3, 5, 1, 2};
        case Look::Winter: return {3, 5, 1, 2, 2, 1};
        case Look::Volcano: return {1, 2, 1, 2, 0, 2};
        case Look::Authored: return {2, 4, 2, 4, 2, 1};
    }
    // Reached only by a value outside the enum; all counts are then zero and nothing is decorated.
    return {};
}

// Where things may stand: on the view's ground, off the water, clear of the tee (the golfer
// stands there) and of the flag, and apart from the others of their kind.
struct Ground {
    // Refers to the same design the passes append to; that is sound because they change only its
    // objects, never the profile, tee or hole read here.
    const LevelDesign& d;
    const std::vector<WaterSpan>& waters;
    float viewL, viewR;

    bool Dry(float x, float margin) const {
        for (const WaterSpan& w : waters)
            if (x > w.x0 - margin && x < w.x1 + margin) return false;
        return true;
    }
    bool Clear(float x, float teeGap, float holeGap) const {
        return std::fabs(x - d.teeX) > teeGap && std::fabs(x - d.holeX) > holeGap;
    }
};

bool Apart(const std::vector<float>& taken, float x, float gap) {
    return std::none_of(taken.begin(), taken.end(), [&](float t) { return std::fabs(t - x) < gap; });
}

void Obstacles(const CourseRecipe& r, CourseRandom& rng, const Ground& g, LevelDesign& d) {
    // These bounds already keep obstacles off the tee and the green, so Clear is not asked below.
    // The hole must lie more than 8.7 right of the tee for the range to hold anything.
    const float lo = d.teeX + 3.0f, hi = d.holeX - 5.7f;
    std::vector<float> taken;
    for (Obstacle o : r.obstacles) {
        std::array<float, 12> xs{};
        for (float& x : xs) x = rng.Range(lo, hi);
        // Drawn for crates and planks too, though only rocks use it, so each obstacle takes 13
        // numbers whatever its kind.
        const float scale = rng.Range(0.7f, 1.1f);
        for (float x : xs) {
            // A failed test moves on to the next candidate; an obstacle with all twelve refused is
            // left out without an error.
            if (!g.Dry(x, 0.8f) || !Apart(taken, x, 3.2f) || Slope(d, x, 0.6f) > UPRIGHT_SLOPE) continue;
            Placement p = o == Obstacle::Rock ? Rock(x, scale) : o == Obstacle::Crate ? Crate(x) : Plank(d, x);
            if (o == Obstacle::Plank) {
                // The board must clear the ground between the posts.
                bool clear = g.Dry(x - PLANK_POST_X, 0.5f) && g.Dry(x + PLANK_POST_X, 0.5f);
                // Plank sets p.y 0.05 under the ground at x, so the ground may rise less than 0.7
                // above that height anywhere under the board.
                for (float t = -1.5f; t <= 1.5f && clear; t += 0.1f)
                    clear = GroundY(d, x + t) < p.y + PLANK_BOARD_BOTTOM - 0.15f;
                // A post's scale is 1 minus its foot, so its ground may lie just under 0.6 above
                // or 0.8 below the ground at x.
                for (const ChildPose& post : p.childs) clear = clear && post.localScale.y > 0.4f && post.localScale.y < 1.8f;
                if (!clear) continue;
            }
            taken.push_back(x);
            d.objects.push_back(p);
            break;
        }
    }
}

void Decorations(const CourseRecipe& r, CourseRandom& rng, const Ground& g, LevelDesign& d) {
    const Mix mix = LookMix(r.look);
    const int trees = mix.treesMin + rng.Below(mix.treesMax - mix.treesMin + 1);
    const int bushes = mix.bushesMin + rng.Below(mix.bushesMax - mix.bushesMin + 1);
    struct Draw {
        float x, a, b;
    };
    // The braces fix the order of the three draws as x, a, b; as plain function arguments their
    // order would be unspecified.
    auto draws = [&](int n, float lo, float hi) {
        std::vector<Draw> out;
        for (int i = 0; i < n; ++i) out.push_back({rng.Range(lo, hi), rng.Range(0.85f, 1.15f), rng.Range(0.85f, 1.15f)});
        return out;
    };
    const auto treeDraws = draws(12, g.viewL - 1, g.viewR + 1);
    const auto bushDraws = draws(12, g.viewL - 1, g.viewR + 1);
    const auto rockDraws = draws(6, g.viewL, d.teeX - 2.5f);
    const auto cloudDraws = draws(6, g.viewL + 2, g.viewR - 2);

    // Shared by trees, bushes and rocks, each testing its own gap: a bush keeps 1.6 from a tree
    // placed earlier.
    std::vector<float> taken;
    int placed = 0;
    for (const Draw& t : treeDraws) {
        const float slope = Slope(d, t.x, 0.2f);
        if (placed == trees || !g.Dry(t.x, 0.6f) || !g.Clear(t.x, 1.4f, 2.0f) || slope > UPRIGHT_SLOPE || !Apart(taken, t.x, 2.8f))
            continue;
        d.objects.push_back(Tree(t.x, t.a, t.b));
        taken.push_back(t.x);
        ++placed;
    }
    placed = 0;
    for (const Draw& b : bushDraws) {
        if (placed == bushes || !g.Dry(b.x, 0.8f) || !g.Clear(b.x, 1.0f, 1.6f) || Slope(d, b.x, 0.6f) > 0.4f || !Apart(taken, b.x, 1.6f))
            continue;
        // Maps a draw of 0.85 to 1.15 onto a scale of 0.75 to 1.05.
        d.objects.push_back(Bush(b.x, 0.75f + 0.3f * (b.a - 0.85f) / 0.3f));
        taken.push_back(b.x);
        ++placed;
    }
    placed = 0;
    for (const Draw& k : rockDraws) {
        if (placed == mix.backRocks || Slope(d, k.x, 0.8f) > UPRIGHT_SLOPE || !Apart(taken, k.x, 1.8f)) continue;
        d.objects.push_back(Rock(k.x, 0.55f + 0.4f * (k.a - 0.85f) / 0.3f));
        taken.push_back(k.x);
        ++placed;
    }
    std::vector<float> skies;
    placed = 0;
    for (const Draw& c : cloudDraws) {
        if (placed == mix.clouds || !Apart(skies, c.x, 7.0f)) continue;
        d.objects.push_back(Cloud(c.x, 5.8f + 2.4f * (c.b - 0.85f) / 0.3f, c.a + 0.1f, 0.8f + (c.b - 0.85f)));
        skies.push_back(c.x);
        ++placed;
    }
}

}  // namespace

Placement Tree(float x, float crownScale, float trunkScale) {
    Placement p{"Tree", x, -0.04f};
    p.footHalfWidth = 0.16f;
    // The crown's height follows the trunk's scale so the two stay joined: a trunk of 1.1 puts it
    // at 2.86.
    p.childs = {{{0, 0, 0}, {1, trunkScale, 1}, {}}, {{0, 2.6f * trunkScale, 0}, {crownScale, crownScale, 1}, {}}};
    return p;
}

Placement Cloud(float x, float y, float spread, float scale) {
    Placement p{"Cloud", x, y, false, {scale, scale, 1}};
    p.childs = {{{-0.9f * spread, 0, 0}, {1, 1, 1}, {}},
                {{0, 0.35f, 0}, {1.1f, 1.1f, 1}, {}},
                {{0.9f * spread, -0.05f, 0}, {0.9f, 0.9f, 1}, {}}};
    return p;
}

Placement Bush(float x, float scale) { return {"Bush", x, -0.05f, true, {scale, scale, 1}}; }

Placement Rock(float x, float scale) {
    Placement p{"Rock", x, -0.04f, true, {scale, scale, 1}};
    p.restingBase = ROCK_BASE;
    return p;
}

Placement Crate(float x, float lift) {
    Placement p{"Crate", x, lift - 0.03f};
    p.restingBase = CRATE_BASE;
    return p;
}

Placement Plank(const LevelDesign& d, float x) {
    Placement p{"Plank", x, GroundY(d, x) - 0.05f, false};
    for (float side : {-PLANK_POST_X, PLANK_POST_X}) {
        // Both edges of the post reach the ground, sunk a little like the rocks.
        const float ground = std::min(GroundY(d, x + side - PLANK_POST_HALF), GroundY(d, x + side + PLANK_POST_HALF));
        // Local to the plank and 0.05 into the ground. Foot and scale add up to 1, so the posts'
        // tops stay level: ground 0.3 lower gives foot -0.3 and scale 1.3.
        const float foot = ground - p.y - 0.05f;
        p.childs.push_back({{side, foot, 0}, {1, 1.0f - foot, 1}, {}});
    }
    return p;
}

void Dress(const CourseRecipe& r, CourseRandom& rng, const std::vector<WaterSpan>& waters, LevelDesign& d) {
    // Without camera bounds the view is taken as 18 either side of the origin.
    const Ground g{d, waters, d.cameraBounds ? d.cameraBounds->x : -18.0f, d.cameraBounds ? d.cameraBounds->y : 18.0f};
    Obstacles(r, rng, g, d);
    Decorations(r, rng, g, d);
}

}  // namespace course
