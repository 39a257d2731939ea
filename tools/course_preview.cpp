// Draws built levels with their chapter's palette: one course to a PNG, or a chapter's ten
// on one contact sheet. A designer's look at the courses before the game itself draws them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_style.h"
#include "engine/resources/template_data_records.h"
#include "game/core/game_controller.h"
#include "game/level/level_dynamic_object.h"
#include "game/look/environment_palette.h"
#include "tools/course_design.h"
#include "tools/course_tool_modes.h"
#include "tools/png_drawing.h"

namespace course {

namespace {

using engine::Color;

// Text starting with '#' is read as RRGGBB with an optional AA: "#FF000080" is red at 128/255,
// about half opaque. Other text is looked up as a palette role, and an unknown role turns magenta
// so that it stands out in the picture.
Color ShapeColor(const game::EnvironmentPalette& palette, const std::string& c) {
    if (c.size() >= 7 && c[0] == '#') {
        uint32_t v = static_cast<uint32_t>(std::stoul(c.substr(1, 6), nullptr, 16));
        float a = c.size() == 9 ? static_cast<float>(std::stoul(c.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
        return Color::Hex(v, a);
    }
    if (auto role = game::RoleColor(palette, c)) return *role;
    return Color::Hex(0xFF00FF);
}

// Expects an array of [x, y] pairs; further numbers in a pair are ignored.
std::vector<Vec2> Points(const nlohmann::json& j) {
    std::vector<Vec2> out;
    for (const auto& p : j) out.push_back({p[0].get<float>(), p[1].get<float>()});
    return out;
}

/// A course's shapes in world space, in drawing order, and the play area they stand in.
struct Course {
    // The least width shown: 35.6 units, about what a 16:9 picture holds at 20 units of height.
    // Camera bounds found in the level can only widen it.
    float left = -17.8f, right = 17.8f;
    Vec3 tee{};
    struct Item {
        int order;
        // Drawing waits until the fit is known: the closure keeps its shape in world units and is
        // handed the map to pixels, plus the scale for radii and line widths.
        std::function<void(engine::DrawList&, const std::function<Vec2(Vec2)>&, float ppu)> draw;
    };
    std::vector<Item> items;
};

// Works in two passes: the first walks the object tree for the bounds, the tee and the objects to
// show, the second turns their SpriteShape records into draw items. If the level cannot be built,
// `error` is set and `out` stays untouched.
bool Collect(const std::string& assets, int number, Course& out, std::string& error) {
    CourseWorld world(assets);
    auto level = world.BuildLevel(number, nullptr);
    if (!level) {
        error = level.Error();
        return false;
    }
    // Ten levels share a chapter, so level 37 takes the palette of chapter 3. Draw picks its sky
    // by the same expression; change both together or sky and shapes no longer match.
    const auto& palette = game::PaletteFor(game::GameController::EnvironmentTypeForChapter(number / 10, game::E::EnvironmentType::HillDay));
    std::vector<engine::GameObject*> stack{level.Value()};
    std::vector<engine::GameObject*> all;
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        // An inactive object is dropped with its whole subtree, except a LevelDynamicObject, the
        // kind that carries the bounds and the start point read below.
        if (!o->ActiveSelf() && o->GetComponent<game::LevelDynamicObject>() == nullptr) continue;
        all.push_back(o);
        if (auto* lvo = o->GetComponent<game::LevelDynamicObject>()) {
            float x = o->GetTransform().Position().x;
            // A bound inside the default view changes nothing: -15 keeps -17.8, while -20 moves
            // the left edge to -20.
            if (lvo->objectType == game::E::DynamicObjectType::CameraLeftBound) out.left = std::min(out.left, x);
            if (lvo->objectType == game::E::DynamicObjectType::CameraRightBound) out.right = std::max(out.right, x);
            if (lvo->objectType == game::E::DynamicObjectType::StartPoint) out.tee = o->GetTransform().Position();
        }
        // Pushed in reverse so that the first child is popped first. `all` is then in tree order,
        // and the stable sort at the end keeps that order among shapes of equal sortingOrder.
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
    using Map = std::function<Vec2(Vec2)>;
    for (engine::GameObject* o : all) {
        auto* recs = o->GetComponent<engine::TemplateDataRecords>();
        if (!recs) continue;
        const engine::Transform& t = o->GetTransform();
        const Vec3 ls = t.LossyScale();
        // Radii and outline widths take one factor, the larger axis: a box scaled 2 × 1 gets its
        // outline at double width. Corner points go through the full transform instead.
        const float rscale = std::max(std::fabs(ls.x), std::fabs(ls.y));
        auto world = [&t](Vec2 p) { return t.TransformPoint(Vec3{p.x, p.y, 0}).XY(); };
        for (const auto& r : recs->records) {
            if (r.type != "SpriteShape") continue;
            const auto& f = r.fields;
            const std::string shape = f.value("shape", "");
            const Color color = ShapeColor(palette, f.value("color", "#FF00FF"));
            const int order = f.value("sortingOrder", 0);
            // Used by boxes and circles only; the points of polygons and strips are placed as they
            // are.
            Vec2 offset = f.contains("offset") ? Vec2{f["offset"][0].get<float>(), f["offset"][1].get<float>()} : Vec2{};
            // Stays empty for a circle, which is drawn on its own below, and for an unknown shape,
            // which then adds no item.
            std::vector<Vec2> poly;
            if (shape == "polygon") {
                for (Vec2 p : Points(f["points"])) poly.push_back(world(p));
            } else if (shape == "strip") {
                auto line = Points(f["points"]);
                float w = f.value("width", 0.3f);
                for (Vec2 p : line) poly.push_back(world(p));
                // Walks back along the line `width` lower to close the band: (0, 0), (4, 1) at
                // width 0.3 continue with (4, 0.7), (0, -0.3). The shift is made in local space,
                // so it turns and scales with the object.
                for (auto it = line.rbegin(); it != line.rend(); ++it) poly.push_back(world({it->x, it->y - w}));
            } else if (shape == "box") {
                Vec2 s{f["size"][0].get<float>(), f["size"][1].get<float>()};
                for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}})
                    poly.push_back(world(offset + Vec2{c.x * s.x, c.y * s.y}));
            }
            const bool outline = f.contains("outline");
            const Color outlineColor = outline ? ShapeColor(palette, f["outline"].get<std::string>()) : Color{};
            const float outlineWidth = f.value("outlineWidth", 0.0f) * rscale;
            if (shape == "circle") {
                const Vec2 c = world(offset);
                const float radius = f.value("radius", 0.5f) * rscale;
                // Captured by value, because the centre, colours and widths are locals of this
                // loop and the closure runs after Collect has returned.
                out.items.push_back({order, [=](engine::DrawList& dl, const Map& px, float ppu) {
                                         dl.FillCircle(px(c), radius * ppu, color);
                                         if (outline) dl.StrokeCircle(px(c), radius * ppu, outlineWidth * ppu, outlineColor);
                                     }});
            } else if (!poly.empty()) {
                out.items.push_back({order, [=](engine::DrawList& dl, const Map& px, float ppu) {
                                         std::vector<Vec2> onScreen;
                                         for (Vec2 p : poly) onScreen.push_back(px(p));
                                         dl.FillPolygon(onScreen, color);
                                         if (outline) dl.StrokePolyline(onScreen, outlineWidth * ppu, outlineColor, true);
                                     }});
            }
        }
    }
    const Vec2 tee = out.tee.XY();
    // Added last at order 10, so after the stable sort the ball covers every shape of order 10 or
    // less.
    out.items.push_back({10, [tee](engine::DrawList& dl, const Map& px, float ppu) {
                             dl.FillCircle(px(tee), BALL_RADIUS * ppu, Color::Hex(0xFFFFFF));
                             // The ring is 2.16 pixels wide at 54 pixels a unit; below 25 the
                             // minimum of one pixel takes over, which keeps it visible on small
                             // pictures.
                             dl.StrokeCircle(px(tee), BALL_RADIUS * ppu, std::max(1.0f, ppu * 0.04f), Color::Hex(0x333333));
                         }});
    std::stable_sort(out.items.begin(), out.items.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return true;
}

/// The course's play area, 20 units high, fitted and centred in `area`; the sky first.
void Draw(const Course& course, int number, engine::Rect area, engine::DrawList& dl) {
    const auto& palette = game::PaletteFor(game::GameController::EnvironmentTypeForChapter(number / 10, game::E::EnvironmentType::HillDay));
    // The tighter side decides, so the whole play area fits: in a 960 × 540 cell a course 50 units
    // wide gets 19.2 pixels a unit, not 27.
    const float ppu = std::min(area.width / (course.right - course.left), area.height / 20.0f);
    const Vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    const float midX = (course.left + course.right) * 0.5f;
    // World y 0 falls on the area's centre, and y is negated because pixels grow downward.
    auto px = [&](Vec2 w) { return Vec2{centre.x + (w.x - midX) * ppu, centre.y - w.y * ppu}; };
    dl.FillRectGradient(area, palette.skyTop, palette.skyHorizon);
    for (const auto& i : course.items) i.draw(dl, px, ppu);
}

}  // namespace

int Preview(const std::string& assets, int number, const std::string& png) {
    Course course;
    std::string error;
    if (!Collect(assets, number, course, error)) {
        spdlog::error("{}", error);
        return 1;
    }
    // 20 units at 54 pixels make the 1080 lines, so the scale stays put and the picture widens
    // with the course: bounds of -20 and 30 give 2700 pixels.
    const float ppu = 54.0f;
    const int width = static_cast<int>((course.right - course.left) * ppu), height = 1080;
    engine::DrawList dl;
    Draw(course, number, {0, 0, static_cast<float>(width), static_cast<float>(height)}, dl);
    return SaveDrawing(width, height, Color::Hex(0x000000), {{{0, 0, static_cast<float>(width), static_cast<float>(height)}, &dl}}, png) ? 0 : 1;
}

// A level that cannot be built leaves a grey cell and an error in the log; the others are still
// drawn, but the result is 1.
int ContactSheet(const std::string& assets, int chapter, const std::string& png) {
    // Two columns of five, each course at half the game's 1080-line view.
    const float cellW = 960, cellH = 540, gap = 16, label = 44;
    const int width = static_cast<int>(2 * cellW + 3 * gap), height = static_cast<int>(5 * (cellH + label) + 6 * gap);
    // Sized once and never grown: `parts` keeps pointers to these lists until the sheet is saved.
    std::vector<engine::DrawList> lists(10);
    std::vector<ClippedDrawing> parts;
    int failures = 0;
    for (int k = 0; k < 10; ++k) {
        const int number = chapter * 10 + k;
        // Fills row by row: k = 5 goes to the right column of the third row, at x 992 and y 1216.
        const engine::Rect cell{gap + (k % 2) * (cellW + gap), gap + (k / 2) * (cellH + label + gap), cellW, cellH + label};
        const engine::Rect picture{cell.x, cell.y + label, cellW, cellH};
        engine::DrawList& dl = lists[static_cast<std::size_t>(k)];
        engine::TextStyle text;
        text.sizePx = 28;
        text.anchor = engine::TextAnchor::MiddleLeft;
        text.color = Color::Hex(0x222222);
        Course course;
        std::string error;
        if (Collect(assets, number, course, error)) {
            Draw(course, number, picture, dl);
        } else {
            dl.FillRect(picture, Color::Hex(0xDDDDDD));
            spdlog::error("{}", error);
            ++failures;
        }
        // Labels count from one, so level 0 reads "Level #1".
        dl.DrawText("Level #" + std::to_string(number + 1), {cell.x + 8, cell.y + label * 0.5f}, text);
        parts.push_back({cell, &dl});
    }
    // Saving comes first in the condition, so the sheet is written even when a level failed.
    return SaveDrawing(width, height, Color::Hex(0xF4F1EA), parts, png) && !failures ? 0 : 1;
}

}  // namespace course
