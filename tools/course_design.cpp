/*
 * Turns a LevelDesign into the two parts of a stored level: a template tree with terrain, water
 * and wind, and a list of placed objects. GroundY is the common base: it smooths the profile into
 * a curve, and the collision chains, pond shores, checks and object heights all read it, so they
 * agree on where the ground is. CheckDesign is meant to pass first, since the builders take a
 * rising x and a level cup for granted. The Shape functions make the json fields of the
 * SpriteShape records.
 */
#include "tools/course_design.h"

#include <algorithm>
#include <cmath>

namespace course {

namespace {

using nlohmann::json;

json Pt(Vec2 p) {
    // Two decimals: the files stay readable and the shapes lose nothing a player could see.
    auto r = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return json::array({r(p.x), r(p.y)});
}

json Pts(const std::vector<Vec2>& ps) {
    json a = json::array();
    for (Vec2 p : ps) a.push_back(Pt(p));
    return a;
}

// Monotone cubic tangents (Fritsch and Carlson): no overshoot, flat spans stay flat.
std::vector<float> Tangents(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    // Needs at least two points, or the sizes and the index n - 2 below would wrap around. GroundY
    // answers for shorter profiles before it gets here.
    std::vector<float> delta(n - 1), m(n);
    for (std::size_t k = 0; k + 1 < n; ++k) delta[k] = (p[k + 1].y - p[k].y) / (p[k + 1].x - p[k].x);
    m[0] = delta[0];
    m[n - 1] = delta[n - 2];
    // Where the slope changes sign the tangent is zero, so a peak or dip stays at its given point.
    // At the top of Hill Hop the slopes are 0.95 and -0.575, their product is negative, and the
    // curve is level there. Elsewhere the tangent is the mean of both slopes.
    for (std::size_t k = 1; k + 1 < n; ++k) m[k] = delta[k - 1] * delta[k] <= 0 ? 0 : (delta[k - 1] + delta[k]) * 0.5f;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (delta[k] == 0) {
            m[k] = m[k + 1] = 0;
            continue;
        }
        float a = m[k] / delta[k], b = m[k + 1] / delta[k];
        float s = a * a + b * b;
        // Limits the two tangents, measured in units of the span's slope, to a circle of radius 3,
        // which keeps the curve from overshooting. With slope 1 and tangents 5 and 0, s is 25, t
        // is 0.6 and the tangents become 3 and 0. Scaling only shrinks them, so a shared tangent
        // changed here cannot break the span before it.
        if (s > 9) {
            float t = 3 / std::sqrt(s);
            m[k] = t * a * delta[k];
            m[k + 1] = t * b * delta[k];
        }
    }
    return m;
}

// The ground reaches at least to -28 and to 8 past the camera bound. With a bound of -20 both give
// -28; with -25 it would be -33.
float LeftEnd(const LevelDesign& d) { return std::min(-28.0f, d.cameraBounds ? d.cameraBounds->x - 8 : -28.0f); }
float RightEnd(const LevelDesign& d) { return std::max(28.0f, d.cameraBounds ? d.cameraBounds->y + 8 : 28.0f); }

// Samples the ground at multiples of SAMPLE_STEP and adds the exact ends. With a step of 0.5, the
// range 0.2 to 1.3 gives x at 0.2, 0.5, 1.0 and 1.3. The small tolerances avoid two nearly equal
// points when an end already lies on the grid.
std::vector<Vec2> Samples(const LevelDesign& d, float from, float to) {
    std::vector<Vec2> out;
    float start = std::ceil(from / SAMPLE_STEP) * SAMPLE_STEP;
    if (start - from > 1e-3f) out.push_back({from, GroundY(d, from)});
    for (float x = start; x <= to + 1e-4f; x += SAMPLE_STEP) out.push_back({x, GroundY(d, x)});
    if (out.empty() || to - out.back().x > 1e-3f) out.push_back({to, GroundY(d, to)});
    return out;
}

struct Shore {
    float left, right, bed;
};

// Walks out from the centre in steps of 0.01 until the ground reaches the surface on both sides,
// so the shores are exact to about one step. There is no result when the centre is dry or a shore
// is more than 20 away; that limit also ends the walk where the ground stays level past the
// profile.
std::optional<Shore> FindShores(const LevelDesign& d, const Pond& p) {
    if (GroundY(d, p.centerX) >= p.surfaceY) return std::nullopt;
    Shore s{p.centerX, p.centerX, GroundY(d, p.centerX)};
    const float fine = 0.01f;
    while (GroundY(d, s.left) < p.surfaceY) {
        s.left -= fine;
        if (s.left < p.centerX - 20) return std::nullopt;
    }
    while (GroundY(d, s.right) < p.surfaceY) {
        s.right += fine;
        if (s.right > p.centerX + 20) return std::nullopt;
    }
    // The centre need not be the deepest spot, so the bed is searched from shore to shore.
    for (float x = s.left; x <= s.right; x += fine) s.bed = std::min(s.bed, GroundY(d, x));
    return s;
}

// A soft range of far hills behind the course, different for every level.
std::vector<Vec2> FarHills(const LevelDesign& d) {
    std::vector<Vec2> pts;
    const float l = LeftEnd(d), r = RightEnd(d);
    // The level number shifts both waves by different amounts, so the outline changes from level
    // to level yet stays the same for one level. The heights stay between -1.9 and 3.1.
    const float phase = static_cast<float>(d.number) * 1.7f;
    for (float x = l; x <= r + 1e-3f; x += 0.5f) {
        float y = 0.6f + 1.6f * std::sin(x * 0.16f + phase) + 0.9f * std::sin(x * 0.37f + phase * 2.3f);
        pts.push_back({x, y});
    }
    // Right corner first, then left, so that the outline runs round the area without crossing
    // itself.
    pts.push_back({r, GROUND_BOTTOM});
    pts.push_back({l, GROUND_BOTTOM});
    return pts;
}

}  // namespace

engine::ComponentRecord Record(const std::string& type, json fields) {
    engine::ComponentRecord r;
    r.type = type;
    r.fields = std::move(fields);
    return r;
}

engine::TemplateNode Node(const std::string& name, const std::string& layer) {
    engine::TemplateNode n;
    n.name = name;
    n.layer = layer;
    return n;
}

// Past either end the ground keeps the height of the end point, and an empty profile gives 0. In
// between it is a cubic Hermite curve through the points. The tangents are worked out anew for the
// whole profile on each call, so the cost grows with the number of points.
float GroundY(const LevelDesign& d, float x) {
    const auto& p = d.profile;
    if (p.empty()) return 0;
    if (x <= p.front().x) return p.front().y;
    if (x >= p.back().x) return p.back().y;
    const std::vector<float> m = Tangents(p);
    // The search stops at the last span, so k + 1 is a valid index even for an x close to the end.
    std::size_t k = 0;
    while (k + 2 < p.size() && x > p[k + 1].x) ++k;
    // t runs from 0 to 1 across the span, so the tangents, which are slopes per unit of x, must be
    // multiplied by h. At t = 0 the sum is the left height and at t = 1 the right one.
    const float h = p[k + 1].x - p[k].x;
    const float t = (x - p[k].x) / h;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p[k].y + (t3 - 2 * t2 + t) * h * m[k] + (-2 * t3 + 3 * t2) * p[k + 1].y +
           (t3 - t2) * h * m[k + 1];
}

// Finds the height and angle at which both ends of the item's base meet the ground. restingBase
// must be set, as it is read without a test; both callers check it. The item's own rotation is not
// used, while its y is added as a lift.
Pose RestOnGround(const LevelDesign& d, const Placement& p) {
    const Vec2 a{(*p.restingBase)[0].x * p.scale.x, (*p.restingBase)[0].y * p.scale.y};
    const Vec2 b{(*p.restingBase)[1].x * p.scale.x, (*p.restingBase)[1].y * p.scale.y};
    // Turned by the chord of the ground under the base's ends; the ends move as the item
    // turns, so a few rounds settle it.
    float turn = 0, y = GroundY(d, p.x);
    for (int round = 0; round < 8; ++round) {
        const float c = std::cos(turn), s = std::sin(turn);
        const Vec2 ta{a.x * c - a.y * s, a.x * s + a.y * c}, tb{b.x * c - b.y * s, b.x * s + b.y * c};
        const float ga = GroundY(d, p.x + ta.x), gb = GroundY(d, p.x + tb.x);
        // The height that brings the middle of the base to the mean ground height. On level ground
        // at -4 with both base ends at -0.2, this gives -3.8.
        y = 0.5f * (ga - ta.y + gb - tb.y);
        // The base may itself be slanted in the item's own space, so that angle is taken off the
        // angle of the ground.
        turn = std::atan2(gb - ga, tb.x - ta.x) - std::atan2(b.y - a.y, b.x - a.x);
    }
    // The turn is kept in radians for the loop and returned in degrees, as CheckDesign's limit
    // expects.
    return {y + p.y, turn * 180.0f / 3.14159265f};
}

// Returns the first problem found, with the level number in front, or an empty string when the
// design passes.
std::string CheckDesign(const LevelDesign& d) {
    const std::string name = "level " + std::to_string(d.number) + ": ";
    if (d.profile.size() < 2) return name + "the profile needs two points";
    // Anything steeper and a resting item would plainly slide off.
    constexpr float STEEPEST_REST = 40.0f;
    for (const Placement& p : d.objects)
        if (p.restingBase && std::fabs(RestOnGround(d, p).rotation) > STEEPEST_REST)
            return name + p.prefab + " at x " + std::to_string(p.x) + " stands on a slope too steep to rest on";
    for (std::size_t k = 1; k < d.profile.size(); ++k)
        if (d.profile[k].x <= d.profile[k - 1].x) return name + "profile x must increase";
    // Compares the ground every 0.05 within half of x with the height at x and allows a difference
    // of 0.001. The small addition to the limit keeps rounding in dx from dropping the last
    // sample.
    auto flat = [&](float x, float half) {
        float y = GroundY(d, x);
        for (float dx = -half; dx <= half + 1e-4f; dx += 0.05f)
            if (std::fabs(GroundY(d, x + dx) - y) > 1e-3f) return false;
        return true;
    };
    if (!flat(d.teeX, 0.6f)) return name + "the tee is not on flat ground";
    if (!flat(d.holeX, CUP_FLAT)) return name + "the green around the cup is not flat";
    const float viewL = d.cameraBounds ? d.cameraBounds->x : -18.0f;
    const float viewR = d.cameraBounds ? d.cameraBounds->y : 18.0f;
    // Looks at the visible stretch alone, so ground outside the view may go higher or lower.
    for (float x = viewL; x <= viewR; x += 0.25f) {
        float y = GroundY(d, x);
        if (y < -9.0f || y > 4.0f) return name + "the ground leaves the view at x = " + std::to_string(x);
    }
    // Uses the same search as BuildLevelTemplate, so in a design that passes no pond is left out
    // there.
    for (const Pond& p : d.ponds)
        if (!FindShores(d, p)) return name + "a pond at x = " + std::to_string(p.centerX) + " holds no water";
    if (d.teeX >= d.holeX) return name + "the tee must be left of the hole";
    return {};
}

// Builds the static part of the level. The node names matter as much as the shapes, because the
// root's record refers to two of the children by name.
engine::TemplateNode BuildLevelTemplate(const LevelDesign& d) {
    const float l = LeftEnd(d), r = RightEnd(d);
    const float hx = d.holeX, gy = GroundY(d, hx);
    const float cupL = hx - CUP_HALF_WIDTH, cupR = hx + CUP_HALF_WIDTH;
    // The walls end 0.1 below the cup's floor, so there is no gap at the bottom corners.
    const float wallBottom = gy - CUP_DEPTH - 0.1f;

    engine::TemplateNode root = Node("Level_" + std::to_string(d.number));
    // These strings must match the names of the child nodes added below; without the second,
    // BuildLevel finds no root for its objects. Wind is stored as plain enum numbers, so
    // reordering those enums would change the meaning of saved levels.
    root.components.push_back(Record("GolfLevelTerrainData", {{"terrainRoot", "Terrain"},
                                                              {"dynamicObjectsRoot", "DynamicObjects"},
                                                              {"windDirectionType", static_cast<int>(d.windDirection)},
                                                              {"windPower", static_cast<int>(d.windPower)}}));

    engine::TemplateNode backdrop = Node("Backdrop");
    engine::TemplateNode hills = Node("FarHills");
    hills.components.push_back(Record("SpriteShape", ShapePolygon(FarHills(d), "hillsFar", -30)));
    backdrop.children.push_back(std::move(hills));
    root.children.push_back(std::move(backdrop));

    // The ground: two one-sided chains with the cup between them, so a ball in the cup
    // touches its walls and the hole's own bottom, never a terrain floor.
    std::vector<Vec2> left = Samples(d, l, cupL);
    // Sets the last sample to the exact rim before the wall goes down from it, which makes the
    // wall upright and its top level with the cup. The right chain mirrors this, up its wall and
    // then on to the right.
    left.back() = {cupL, gy};
    left.push_back({cupL, wallBottom});
    std::vector<Vec2> right = Samples(d, cupR, r);
    right.front() = {cupR, gy};
    right.insert(right.begin(), Vec2{cupR, wallBottom});

    engine::TemplateNode terrain = Node("Terrain", "Terrain");
    engine::TemplateNode groundL = Node("GroundLeft", "Terrain");
    groundL.components.push_back(Record("ChainCollider2D", {{"points", Pts(left)}, {"friction", 0.9}}));
    engine::TemplateNode groundR = Node("GroundRight", "Terrain");
    groundR.components.push_back(Record("ChainCollider2D", {{"points", Pts(right)}, {"friction", 0.9}}));

    // The drawn soil leaves out the wall ends of both chains and uses the cup's true depth, then
    // closes along the bottom from right to left.
    std::vector<Vec2> fill(left.begin(), left.end() - 1);
    fill.push_back({cupL, gy - CUP_DEPTH});
    fill.push_back({cupR, gy - CUP_DEPTH});
    fill.insert(fill.end(), right.begin() + 1, right.end());
    fill.push_back({r, GROUND_BOTTOM});
    fill.push_back({l, GROUND_BOTTOM});
    engine::TemplateNode look = Node("GroundLook", "Terrain");
    look.components.push_back(Record("SpriteShape", ShapePolygon(fill, "soil", 0)));
    // The wall point is dropped here too, so the surface band stops at the rim and does not run
    // down into the cup.
    look.components.push_back(Record("SpriteShape", ShapeStrip(std::vector<Vec2>(left.begin(), left.end() - 1), 0.45f, "ground", 1)));
    look.components.push_back(Record("SpriteShape", ShapeStrip(std::vector<Vec2>(right.begin() + 1, right.end()), 0.45f, "ground", 1)));
    terrain.children.push_back(std::move(groundL));
    terrain.children.push_back(std::move(groundR));
    terrain.children.push_back(std::move(look));
    root.children.push_back(std::move(terrain));

    if (!d.ponds.empty()) {
        engine::TemplateNode water = Node("Water", "Water");
        for (std::size_t i = 0; i < d.ponds.size(); ++i) {
            const Pond& p = d.ponds[i];
            auto s = FindShores(d, p);
            if (!s) continue;
            engine::TemplateNode pond = Node("Pond_" + std::to_string(i), "Water");
            // The trigger reaches 0.3 below the bed, and its centre is set so that the top edge is
            // the water surface. For Lily Pond, with the surface at -4.6 and the bed at -6.6, the
            // depth is 2.3 and the centre lies at -5.75.
            const float depth = p.surfaceY - s->bed + 0.3f;
            pond.localPosition = {(s->left + s->right) * 0.5f, p.surfaceY - depth * 0.5f, 0};
            pond.components.push_back(Record("BoxCollider2D", {{"isTrigger", true}, {"size", Pt({s->right - s->left, depth})}}));
            // Points are relative to the pond's node, so its position is subtracted. The surface
            // goes from left to right and the bed back from right to left, which closes the
            // outline without a crossing.
            std::vector<Vec2> shape{{s->left - pond.localPosition.x, p.surfaceY - pond.localPosition.y},
                                    {s->right - pond.localPosition.x, p.surfaceY - pond.localPosition.y}};
            for (float x = s->right; x >= s->left; x -= SAMPLE_STEP * 0.5f)
                shape.push_back({x - pond.localPosition.x, GroundY(d, x) - pond.localPosition.y});
            pond.components.push_back(Record("SpriteShape", ShapePolygon(shape, "water", 12, "water")));
            water.children.push_back(std::move(pond));
        }
        root.children.push_back(std::move(water));
    }

    if (!d.windZones.empty()) {
        engine::TemplateNode wind = Node("Wind", "Wind");
        for (std::size_t i = 0; i < d.windZones.size(); ++i) {
            const Box& b = d.windZones[i];
            engine::TemplateNode zone = Node("Zone_" + std::to_string(i), "Wind");
            // The box is given by its corners but stored as centre and size: x -8 to 8 and y -3 to
            // 12 become centre (0, 4.5) and size 16 by 15.
            zone.localPosition = {(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f, 0};
            Vec2 size{b.x1 - b.x0, b.y1 - b.y0};
            zone.components.push_back(Record("BoxCollider2D", {{"isTrigger", true}, {"size", Pt(size)}}));
            zone.components.push_back(Record("SpriteShape", ShapeBox(size, {}, "#FFFFFF33", -5, 0.6f, "windStreaks")));
            wind.children.push_back(std::move(zone));
        }
        root.children.push_back(std::move(wind));
    }

    // Left empty on purpose: CourseWorld::BuildLevel puts the placed objects under it.
    root.children.push_back(Node("DynamicObjects"));
    return root;
}

// Lists the start, the hole and any camera bounds before the design's own objects, with heights
// taken from the ground under them.
std::vector<game::DynamicObjectData> DesignPlacements(const LevelDesign& d) {
    using T = game::E::DynamicObjectType;
    std::vector<game::DynamicObjectData> out;
    auto add = [&](T type, const std::string& prefab, Vec3 pos, Vec3 scale = Vec3::One(), float rot = 0,
                   const std::vector<ChildPose>& childs = {}) {
        game::DynamicObjectData rec;
        rec.objectType = type;
        rec.prefabName = prefab;
        rec.localPosition = pos;
        rec.localScale = scale;
        rec.localEulerAngles = {0, 0, rot};
        if (!childs.empty()) {
            // Each child becomes three vectors in a row, position, scale and angles, so a reader
            // must take them in threes and in this order. Without children the field is left
            // unset.
            std::vector<Vec3> infos;
            for (const ChildPose& c : childs) {
                infos.push_back(c.localPosition);
                infos.push_back(c.localScale);
                infos.push_back(c.localEulerAngles);
            }
            rec.childTranformInfos = std::move(infos);
        }
        out.push_back(std::move(rec));
    };
    // The start point is the ball's centre, one radius above the ground plus a gap of 0.02 so that
    // it does not begin in contact.
    add(T::StartPoint, "StartPoint", {d.teeX, GroundY(d, d.teeX) + BALL_RADIUS + 0.02f, 0});
    add(T::CompletePoint, "Hole", {d.holeX, GroundY(d, d.holeX), 0});
    if (d.cameraBounds) {
        add(T::CameraLeftBound, "CameraLeftBound", {d.cameraBounds->x, 0, 0});
        add(T::CameraRightBound, "CameraRightBound", {d.cameraBounds->y, 0, 0});
    }
    for (const Placement& p : d.objects) {
        if (p.restingBase) {
            const Pose pose = RestOnGround(d, p);
            add(T::None, p.prefab, {p.x, pose.y, 0}, p.scale, pose.rotation, p.childs);
            continue;
        }
        float ground = GroundY(d, p.x);
        // Takes the lower ground of the two foot edges, so on an even slope the item sinks in a
        // little on the high side and does not hang over the low one.
        if (p.footHalfWidth > 0) ground = std::min(GroundY(d, p.x - p.footHalfWidth), GroundY(d, p.x + p.footHalfWidth));
        // y has two meanings: a lift above the ground when onGround is set, otherwise a height in
        // the level.
        float y = p.onGround ? ground + p.y : p.y;
        add(T::None, p.prefab, {p.x, y, 0}, p.scale, p.rotation, p.childs);
    }
    return out;
}

// The style key is written just when one is given, so a shape without a style has no such key.
json ShapePolygon(const std::vector<Vec2>& points, const std::string& color, int order, const std::string& style) {
    json j{{"shape", "polygon"}, {"points", Pts(points)}, {"color", color}, {"sortingOrder", order}};
    if (!style.empty()) j["style"] = style;
    return j;
}

json ShapeStrip(const std::vector<Vec2>& points, float width, const std::string& color, int order) {
    return {{"shape", "strip"}, {"points", Pts(points)}, {"width", width}, {"color", color}, {"sortingOrder", order}};
}

json ShapeCircle(float radius, Vec2 offset, const std::string& color, int order, const std::string& style) {
    json j{{"shape", "circle"}, {"radius", radius}, {"color", color}, {"sortingOrder", order}};
    // A zero offset is left out of the record, as is an empty style.
    if (offset != Vec2{}) j["offset"] = Pt(offset);
    if (!style.empty()) j["style"] = style;
    return j;
}

json ShapeBox(Vec2 size, Vec2 offset, const std::string& color, int order, float cornerRadius, const std::string& style) {
    json j{{"shape", "box"}, {"size", Pt(size)}, {"color", color}, {"sortingOrder", order}};
    if (offset != Vec2{}) j["offset"] = Pt(offset);
    if (cornerRadius > 0) j["cornerRadius"] = cornerRadius;
    if (!style.empty()) j["style"] = style;
    return j;
}

// Works on its own copy of the shape, so the caller's stays as it was, and an outline already
// present is replaced.
json WithOutline(json shape, const std::string& color, float width) {
    shape["outline"] = color;
    shape["outlineWidth"] = width;
    return shape;
}

}  // namespace course
