/*
 * Registers the factories for physics records and the check for drawn shapes. A physics factory
 * adds its component to the object first, then reads the record's fields through the RecordReader,
 * which also collects failures. Colliders share one path for their common settings before their
 * own shape is read. A shape record builds no component: it is read into a temporary renderer only
 * to learn whether it could be drawn, and an error text refuses it.
 */
#include "engine/resources/engine_records.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_shape_renderer.h"
#include "engine/resources/outline_check.h"

namespace engine {

namespace {

// Generous for a 2D course measured in metres, far inside what Box2D tolerates.
constexpr float MAX_EXTENT = 1000.0f;
// Lower limit for a circle's radius and for both sides of a box, which keeps zero and negative
// sizes out.
constexpr float MIN_EXTENT = 0.001f;
constexpr std::size_t MAX_CHAIN_POINTS = 4096;
constexpr std::size_t MAX_POLYGON_POINTS = 256;

// The settings every collider shares; read before the shape so one record reads in order.
void ReadColliderSettings(RecordReader& r, Collider2D& c) {
    // Friction, bounciness, density and offset fall back to the component's own current values, so
    // a field left out changes nothing. The trigger and enabled flags have fixed defaults instead.
    c.SetIsTrigger(r.Bool("isTrigger", false));
    c.SetFriction(r.Float("friction", c.Friction(), 0.0f, 10.0f));
    c.SetBounciness(r.Float("bounciness", c.Bounciness(), 0.0f, 2.0f));
    c.SetDensity(r.Float("density", c.Density(), 0.001f, 1000.0f));
    c.SetOffset(r.Vector2("offset", c.Offset(), MAX_EXTENT));
    c.SetEnabled(r.Bool("enabled", true));
}

// T must derive from Collider2D, as the shared settings are written through that base. The
// component is on the object from here on, even if the record fails later.
template <typename T>
T* AddCollider(FactoryContext& ctx) {
    T* c = ctx.object.AddComponent<T>();
    ReadColliderSettings(ctx.record, *c);
    return c;
}

// A sprite shape is drawn frames after its template was read: everything the drawing reads
// is read here first, so a shape that cannot be drawn refuses the template instead.
std::string CheckSpriteShape(const nlohmann::json& fields, const ColorNameCheck& isColorName) {
    // A field that ReadSpriteShape learns to read must be added here too, or templates using it
    // are refused. Fields that are not an object skip this test and go straight to
    // ReadSpriteShape.
    static constexpr std::string_view KNOWN[] = {"shape",  "points",      "size",         "cornerRadius", "radius",
                                                 "width",  "offset",      "color",        "bottomColor",  "outline",
                                                 "outlineWidth", "flipX", "style",        "sortingOrder", "sortingLayer"};
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (std::find(std::begin(KNOWN), std::end(KNOWN), it.key()) == std::end(KNOWN))
                return "unknown field '" + it.key().substr(0, 64) + "'";
    // Only whether the name is known matters, because the shape is dropped after the check; any
    // colour will do as the answer. Without an isColorName function every name is unknown.
    const ColorResolver names = [&isColorName](std::string_view name) -> std::optional<Color> {
        if (isColorName && isColorName(name)) return Color{};
        return std::nullopt;
    };
    SpriteShapeRenderer shape;
    std::string why = ReadSpriteShape(fields, names, shape);
    // Tested only once the record has been read without error, so the points are complete. Other
    // kinds do not fill an outline given by points.
    if (why.empty() && shape.shape == ShapeKind::Polygon && OutlineCrossesItself(shape.points, true))
        why = "the outline crosses itself";
    return why;
}

RigidbodyType2D ReadBodyType(RecordReader& r) {
    std::string t = r.String("bodyType", "Dynamic", 16);
    if (t == "Dynamic") return RigidbodyType2D::Dynamic;
    if (t == "Kinematic") return RigidbodyType2D::Kinematic;
    if (t == "Static") return RigidbodyType2D::Static;
    // The failure is kept in the reader; the value returned after it only gives the caller
    // something valid to set.
    r.Fail("'bodyType' must be \"Dynamic\", \"Kinematic\" or \"Static\"");
    return RigidbodyType2D::Dynamic;
}

}  // namespace

void RegisterEngineRecords(ComponentRegistry& registry, ColorNameCheck isColorName) {
    registry.Register("Rigidbody2D", [](FactoryContext& ctx) {
        RecordReader& r = ctx.record;
        auto* body = ctx.object.AddComponent<Rigidbody2D>();
        body->SetBodyType(ReadBodyType(r));
        // A record without a mass never calls SetMass, so the body keeps the mass behaviour it was
        // created with.
        if (r.Has("mass")) body->SetMass(r.Float("mass", 1.0f, 0.0001f, 100000.0f));
        body->SetLinearDrag(r.Float("linearDrag", body->LinearDrag(), 0.0f, 1000.0f));
        body->SetAngularDrag(r.Float("angularDrag", body->AngularDrag(), 0.0f, 1000.0f));
        body->SetGravityScale(r.Float("gravityScale", body->GravityScale(), -100.0f, 100.0f));
        body->SetFreezeRotation(r.Bool("freezeRotation", false));
        body->SetBullet(r.Bool("bullet", false));
    });
    registry.Register("CircleCollider2D", [](FactoryContext& ctx) {
        auto* c = AddCollider<CircleCollider2D>(ctx);
        c->SetRadius(ctx.record.Float("radius", c->Radius(), MIN_EXTENT, MAX_EXTENT));
    });
    registry.Register("BoxCollider2D", [](FactoryContext& ctx) {
        auto* c = AddCollider<BoxCollider2D>(ctx);
        Vec2 size = ctx.record.Vector2("size", c->Size(), MAX_EXTENT);
        // A size of {2, 0} fails because 0 is below 0.001, and a negative side fails likewise.
        // SetSize is then skipped, so the collider never sees such a size.
        if (size.x < MIN_EXTENT || size.y < MIN_EXTENT) ctx.record.Fail("'size' must be positive");
        else c->SetSize(size);
    });
    registry.Register("PolygonCollider2D", [](FactoryContext& ctx) {
        auto* c = AddCollider<PolygonCollider2D>(ctx);
        auto points = ctx.record.Points("points", 3, MAX_POLYGON_POINTS, MAX_EXTENT);
        // The crossing test runs only on points that were read without error, and its own failure
        // in turn keeps SetPoints from running.
        if (ctx.record.Ok() && OutlineCrossesItself(points, true)) ctx.record.Fail("'points' outline crosses itself");
        if (ctx.record.Ok()) c->SetPoints(std::move(points));
    });
    registry.Register("ChainCollider2D", [](FactoryContext& ctx) {
        auto* c = AddCollider<ChainCollider2D>(ctx);
        c->SetLoop(ctx.record.Bool("loop", false));
        auto points = ctx.record.Points("points", 2, MAX_CHAIN_POINTS, MAX_EXTENT);
        if (ctx.record.Ok()) c->SetPoints(std::move(points));
    });
    registry.Register("EdgeCollider2D", [](FactoryContext& ctx) {
        auto* c = AddCollider<EdgeCollider2D>(ctx);
        auto points = ctx.record.Points("points", 2, MAX_CHAIN_POINTS, MAX_EXTENT);
        if (ctx.record.Ok()) c->SetPoints(std::move(points));
    });
    // Shapes to draw: colour, outline, points, sorting order. Kept until the renderer draws them.
    registry.RegisterDataOnly("SpriteShape", [isColorName](const nlohmann::json& fields) {
        // The lambda owns a copy of isColorName, because the registry can run this check after
        // RegisterEngineRecords has returned.
        return CheckSpriteShape(fields, isColorName);
    });
}

}  // namespace engine
