#include "game/look/course_look.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/resources/template_data_records.h"
#include "engine/ui/ui_style.h"
#include "game/ball/ball.h"
#include "game/ball/trail_particles.h"
#include "game/core/game_controller.h"
#include "game/level/level_tile_loader.h"
#include "game/level/start_point.h"
#include "game/level/wind_icon.h"
#include "game/look/backdrop.h"
#include "game/look/ball_look.h"
#include "game/look/course_renderers.h"

namespace game {

namespace {

using engine::Color;
using engine::ui_style::Darker;
using engine::ui_style::Lighter;

// How far under the surface the darker soil begins, in world units.
constexpr float SOIL_LAYER_DEPTH = 1.6f;
// World units: about a quarter of a pixel at the play camera's 54 pixels per unit.
constexpr float OUTLINE_TOLERANCE = 0.005f;

// Cloud decorations take the sky's cloud colour, so they dim at night like the backdrop's.
bool IsCloud(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->OwnerObject()->Name().rfind("Cloud", 0) == 0) return true;
    return false;
}

bool IsFoliage(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const std::string& n = t->OwnerObject()->Name();
        if (n == "Crown" || n.rfind("Bush", 0) == 0) return true;
    }
    return false;
}

// A text field of a shape record, or "" (records are checked at load; this never throws).
std::string TextField(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsFlag(const engine::GameObject& object, const nlohmann::json& record) {
    if (TextField(record, "style") == "flag") return true;
    return object.Name() == "Flag" && TextField(record, "shape") == "polygon";
}

}  // namespace

void CourseLook::Start() {
    engine::GameObject* sky = Object()->GetScene()->CreateObject("Backdrop");
    backdrop = sky->AddComponent<Backdrop>();
    ApplyEnvironment(environment);
}

void CourseLook::ApplyEnvironment(E::EnvironmentType type) {
    environment = type;
    const EnvironmentPalette& p = PaletteFor(type);
    if (Backdrop* b = backdrop.Get()) b->SetPalette(p);
    if (engine::Camera* camera = engine::Camera::Main()) camera->backgroundColor = p.skyHorizon;
}

void CourseLook::LateUpdate() {
    if (GameController* controller = GameController::Instance()) {
        if (!environmentKnown || controller->environmentType != environment) {
            environmentKnown = true;
            ApplyEnvironment(controller->environmentType);
        }
    }
    DressScene();
}

void CourseLook::DressScene() {
    // Only a new object or component can need dressing.
    engine::Engine& e = GetEngine();
    if (dressedVersion == e.StructureVersion()) return;
    std::vector<engine::Component*> all;
    e.CollectComponents(all);
    for (engine::Component* c : all) {
        engine::GameObject* o = c->Object();
        if (!o) continue;
        if (auto* records = dynamic_cast<engine::TemplateDataRecords*>(c)) {
            if (!o->GetComponent<engine::SpriteShapeRenderer>() && records->Find("SpriteShape")) DressObject(*o, *records);
        } else if (dynamic_cast<Ball*>(c)) {
            if (!o->GetComponent<BallLook>()) o->AddComponent<BallLook>();
        } else if (dynamic_cast<TrailParticles*>(c)) {
            if (!o->GetComponent<TrailLook>()) o->AddComponent<TrailLook>();
        } else if (dynamic_cast<WindIcon*>(c)) {
            if (!o->GetComponent<WindIconLook>()) o->AddComponent<WindIconLook>();
        } else if (dynamic_cast<StartPoint*>(c)) {
            if (!o->GetComponent<TeeLook>()) o->AddComponent<TeeLook>();
        }
    }
    // What was added here is dressed already.
    dressedVersion = e.StructureVersion();
}

void CourseLook::DressObject(engine::GameObject& object, const engine::TemplateDataRecords& records) {
    const EnvironmentPalette& palette = PaletteFor(environment);
    const engine::ColorResolver resolve = [&palette](std::string_view role) { return RoleColor(palette, role); };
    for (const auto& record : records.records) {
        if (record.type != "SpriteShape") continue;
        const auto& f = record.fields;
        const std::string style = TextField(f, "style");
        const std::string role = TextField(f, "color");
        engine::SpriteShapeRenderer* shape = nullptr;
        if (style == "ball") {
            shape = object.AddComponent<BallLook>();
        } else if (style == "water") {
            auto* water = object.AddComponent<WaterRenderer>();
            water->lava = palette.embers;
            water->surfaceColor = palette.waterLine.WithAlpha(palette.embers ? 1.0f : 0.9f);
            shape = water;
        } else if (style == "windSign") {
            shape = object.AddComponent<WindSignRenderer>();
        } else if (style == "windStreaks") {
            auto* wind = object.AddComponent<WindZoneRenderer>();
            if (auto* loader = LevelTileLoader::Instance()) {
                const auto d = loader->CurrentWindDirection();
                const auto p = loader->CurrentWindPower();
                const bool windy = d != E::WindDirectionType::None && p != E::WindPower::None;
                wind->direction = !windy ? 0.0f : d == E::WindDirectionType::Left ? -1.0f : 1.0f;
                wind->power = windy ? static_cast<int>(p) : 0;
            }
            shape = wind;
        } else if (IsFlag(object, f)) {
            shape = object.AddComponent<FlagRenderer>();
        } else {
            shape = object.AddComponent<engine::SpriteShapeRenderer>();
            shape->still = true;  // ground, trees, rocks: kept as pictures while the camera rests
        }
        const std::string error = engine::ReadSpriteShape(f, resolve, *shape);
        if (!error.empty() && !warned) {
            warned = true;  // one line per scene: a broken template should not flood the log
            spdlog::warn("look: {} in a shape of '{}'", error, object.Name());
        }
        // Course outlines are sampled finely; a quarter of a pixel off is invisible and the
        // fewer points halve the edges the software renderer feathers.
        if (style.empty() && (shape->shape == engine::ShapeKind::Polygon || shape->shape == engine::ShapeKind::Strip))
            shape->points = engine::SimplifyPolyline(shape->points, OUTLINE_TOLERANCE);
        // Depth and light that a flat role colour does not carry.
        if (style == "water") {
            auto* water = static_cast<WaterRenderer*>(shape);
            water->deepColor = Darker(shape->color, palette.embers ? 0.25f : 0.45f).WithAlpha(std::min(1.0f, shape->color.a + 0.15f));
        } else if (palette.foliageMix > 0 && IsFoliage(object) && shape->shape == engine::ShapeKind::Circle) {
            // The lighter tufts over the leaves take the season's top colour (snow, dry light).
            const Color c = shape->color;
            const bool tuft = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.63f;
            shape->color = Color::Lerp(c, tuft ? palette.foliageTop : palette.foliageTint, palette.foliageMix);
        } else if (IsCloud(object) && shape->shape == engine::ShapeKind::Circle) {
            // Opaque, mixed with the sky at cloud height: cheaper to draw than translucent.
            const Color sky = Color::Lerp(palette.skyHorizon, palette.skyTop, 0.6f);
            shape->color = Color::Lerp(sky, palette.cloud, palette.cloudAlpha);
        } else if (style == "windStreaks") {
            // White streaks vanish in a snowy sky: blue-grey there.
            shape->color = palette.snow ? Color::Hex(0x5F88B0, 0.55f) : Color::Hex(0xFFFFFF, 0.6f);
        }
        ++shapesBuilt;
        if (role == "soil" && shape->shape == engine::ShapeKind::Polygon) {
            // Deeper soil as a darker copy of the fill lowered under the surface: the ground
            // reads as layered earth at the cost of one more one-colour fill.
            auto* deep = object.AddComponent<engine::SpriteShapeRenderer>();
            deep->shape = engine::ShapeKind::Polygon;
            deep->sortingLayer = shape->sortingLayer;
            deep->sortingOrder = shape->sortingOrder;
            deep->color = Darker(shape->color, 0.16f);
            deep->still = shape->still;
            const engine::Rect b = shape->LocalBounds();
            const auto& pts = shape->points;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                // Leave out the bottoms of sheer drops (the cup), so the layer runs under them.
                const engine::Vec2 p = pts[i];
                const bool bottom = p.y <= b.y + 1e-3f;
                auto dropsTo = [&](std::size_t j) { return std::fabs(pts[j].x - p.x) < 1e-3f && pts[j].y > p.y; };
                if (!bottom && ((i > 0 && dropsTo(i - 1)) || (i + 1 < pts.size() && dropsTo(i + 1)))) continue;
                deep->points.push_back({p.x, std::max(b.y, p.y - SOIL_LAYER_DEPTH)});
            }
        }
    }
}

}  // namespace game
