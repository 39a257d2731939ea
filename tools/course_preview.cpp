// Draws a built level's shapes to a PNG with the day palette: a designer's look at the
// course before the game itself draws it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/resources/template_data_records.h"
#include "game/level/level_dynamic_object.h"
#include "tools/course_design.h"
#include "tools/course_tool_modes.h"
#include "tools/png_drawing.h"

namespace course {

namespace {

using engine::Color;

Color RoleColor(const std::string& c) {
    if (c == "ground") return Color::Hex(0x6CC24A);
    if (c == "soil") return Color::Hex(0x8A5A3B);
    if (c == "water") return Color::Hex(0x3FA9F5, 0.72f);
    if (c == "hillsFar") return Color::Hex(0x9BD38A);
    if (c == "cup") return Color::Hex(0x2A2A2A);
    if (c.size() >= 7 && c[0] == '#') {
        uint32_t v = static_cast<uint32_t>(std::stoul(c.substr(1, 6), nullptr, 16));
        float a = c.size() == 9 ? static_cast<float>(std::stoul(c.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
        return Color::Hex(v, a);
    }
    return Color::Hex(0xFF00FF);
}

std::vector<Vec2> Points(const nlohmann::json& j) {
    std::vector<Vec2> out;
    for (const auto& p : j) out.push_back({p[0].get<float>(), p[1].get<float>()});
    return out;
}

struct Item {
    int order;
    std::size_t seq;
    std::function<void(engine::DrawList&)> draw;
};

}  // namespace

int Preview(const std::string& assets, int number, const std::string& png) {
    CourseWorld world(assets);
    auto level = world.BuildLevel(number, nullptr);
    if (!level) {
        spdlog::error("{}", level.Error());
        return 1;
    }
    float left = -17.8f, right = 17.8f;
    Vec3 tee{};
    std::vector<engine::GameObject*> stack{level.Value()};
    std::vector<engine::GameObject*> all;
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf() && o->GetComponent<game::LevelDynamicObject>() == nullptr) continue;
        all.push_back(o);
        if (auto* lvo = o->GetComponent<game::LevelDynamicObject>()) {
            float x = o->GetTransform().Position().x;
            if (lvo->objectType == game::E::DynamicObjectType::CameraLeftBound) left = std::min(left, x);
            if (lvo->objectType == game::E::DynamicObjectType::CameraRightBound) right = std::max(right, x);
            if (lvo->objectType == game::E::DynamicObjectType::StartPoint) tee = o->GetTransform().Position();
        }
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
    const float ppu = 54.0f;
    const int width = static_cast<int>((right - left) * ppu), height = 1080;
    auto toPx = [&](Vec2 w) { return Vec2{(w.x - left) * ppu, height * 0.5f - w.y * ppu}; };

    std::vector<Item> items;
    std::size_t seq = 0;
    for (engine::GameObject* o : all) {
        auto* recs = o->GetComponent<engine::TemplateDataRecords>();
        if (!recs) continue;
        const engine::Transform& t = o->GetTransform();
        const Vec3 ls = t.LossyScale();
        const float rscale = std::max(std::fabs(ls.x), std::fabs(ls.y));
        for (const auto& r : recs->records) {
            if (r.type != "SpriteShape") continue;
            const auto& f = r.fields;
            const std::string shape = f.value("shape", "");
            const Color color = RoleColor(f.value("color", "#FF00FF"));
            const int order = f.value("sortingOrder", 0);
            Vec2 offset = f.contains("offset") ? Vec2{f["offset"][0].get<float>(), f["offset"][1].get<float>()} : Vec2{};
            auto world = [&t, toPx](Vec2 p) { return toPx(t.TransformPoint(Vec3{p.x, p.y, 0}).XY()); };
            std::vector<Vec2> poly;
            if (shape == "polygon") {
                for (Vec2 p : Points(f["points"])) poly.push_back(world(p));
            } else if (shape == "strip") {
                auto line = Points(f["points"]);
                float w = f.value("width", 0.3f);
                for (Vec2 p : line) poly.push_back(world(p));
                for (auto it = line.rbegin(); it != line.rend(); ++it) poly.push_back(world({it->x, it->y - w}));
            } else if (shape == "box") {
                Vec2 s{f["size"][0].get<float>(), f["size"][1].get<float>()};
                for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}})
                    poly.push_back(world(offset + Vec2{c.x * s.x, c.y * s.y}));
            }
            const bool outline = f.contains("outline");
            const Color outlineColor = outline ? RoleColor(f["outline"].get<std::string>()) : Color{};
            const float outlineWidth = f.value("outlineWidth", 0.0f) * ppu * rscale;
            if (shape == "circle") {
                Vec2 c = world(offset);
                float radius = f.value("radius", 0.5f) * rscale * ppu;
                items.push_back({order, seq++, [=](engine::DrawList& dl) {
                                     dl.FillCircle(c, radius, color);
                                     if (outline) dl.StrokeCircle(c, radius, outlineWidth, outlineColor);
                                 }});
            } else if (!poly.empty()) {
                items.push_back({order, seq++, [=](engine::DrawList& dl) {
                                     dl.FillPolygon(poly, color);
                                     if (outline) dl.StrokePolyline(poly, outlineWidth, outlineColor, true);
                                 }});
            }
        }
    }
    // The ball on its tee.
    items.push_back({10, seq++, [=](engine::DrawList& dl) {
                         dl.FillCircle(toPx(tee.XY()), BALL_RADIUS * ppu, Color::Hex(0xFFFFFF));
                         dl.StrokeCircle(toPx(tee.XY()), BALL_RADIUS * ppu, 2, Color::Hex(0x333333));
                     }});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

    engine::DrawList dl;
    dl.FillRectGradient({0, 0, static_cast<float>(width), static_cast<float>(height)}, Color::Hex(0x5DB8F5), Color::Hex(0xCDEBFF));
    for (const Item& i : items) i.draw(dl);
    return SaveDrawing(width, height, Color::Hex(0x000000), dl, png) ? 0 : 1;
}

}  // namespace course
