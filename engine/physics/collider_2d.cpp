/*
 * Puts a collider's shapes into the Box2D world while it is enabled. Build attaches them to the
 * body of the nearest usable rigidbody on the object or its parents, or else to a static body the
 * collider owns. Release undoes this and may be called repeatedly. Geometry and trigger changes
 * release and build again, while friction, bounciness and density are written into the live
 * fixtures. SyncBeforeStep carries layer changes, and moves of an owned body, into Box2D.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/physics_impl.h"
#include "engine/physics/internal/shape_builder.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using detail::PhysicsAccess;

namespace detail {

namespace {
uint64_t nextColliderId = 1;  // one thread; ids order pairs and query results
}  // namespace

b2FixtureDef PhysicsAccess::FixtureDef(const Collider2D& c) {
    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.density = c.density;
    def.isSensor = c.isTrigger;
    // Leads from a fixture back to its collider, so the fixtures must be gone before the collider
    // is.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    return def;
}

Rigidbody2D* FindRigidbody(const Collider2D& c) {
    for (const GameObject* o = c.Object(); o; o = o->Parent()) {
        Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
        // A rigidbody on its way out is passed over and the search goes on upwards, so a collider
        // rebuilt during its teardown does not attach to it again.
        if (rb && !PhysicsAccess::Impl(*rb).destroying && rb->Life()->alive) return rb;
    }
    return nullptr;
}

int ColliderImpl::ValidLayer() {
    int l = owner.Object()->Layer();
    if (l >= 0 && l < LayerTable::MAX_LAYERS) return l;
    // The layer is checked again before steps; the flag keeps a bad one from logging each time.
    if (!badLayerLogged) spdlog::warn("physics: '{}' has layer {}, outside 0..31; using 0", owner.Object()->Name(), l);
    badLayerLogged = true;
    return 0;
}

void ColliderImpl::Build() {
    if (Built()) return;
    if (!world) {
        world = FindWorld(owner);
        if (!world) return;
        // Kept beside the raw world pointer so that a later call can tell whether the world still
        // exists.
        worldLife = world->life;
    }
    if (!WorldLive()) return;
    layer = ValidLayer();
    Rigidbody2D* rb = FindRigidbody(owner);
    b2Body* target = nullptr;
    b2Transform frame;
    if (rb) {
        target = PhysicsAccess::Impl(*rb).EnsureBody();
        if (!target) return;
        const Transform& bt = rb->GetTransform();
        Vec3 p = bt.Position();
        float a = bt.EulerAngles().z;
        // Shapes are placed relative to the rigidbody's transform as it is now; the body's own
        // pose serves only when the transform is not finite or too far out.
        if (IsSaneVec(p.XY(), MAX_COORDINATE) && std::isfinite(a)) frame.Set(ToB2(p.XY()), a * DEG2RAD);
        else frame = target->GetTransform();
    } else {
        const Transform& t = owner.GetTransform();
        Vec3 p = t.Position();
        float a = t.EulerAngles().z;
        // Without a rigidbody there is no other pose to fall back on, so nothing is built and a
        // later Build has to try again.
        if (!IsSaneVec(p.XY(), MAX_COORDINATE) || !std::isfinite(a)) {
            WarnRefused("collider position", owner.Object(), p.XY());
            return;
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(p.XY());
        def.angle = a * DEG2RAD;
        target = world->world.CreateBody(&def);
        frame = target->GetTransform();
        // Remembered so that SyncBeforeStep touches the body only after the transform has changed.
        placedPosition = p;
        placedAngle = a;
    }
    ShapeBuilder builder(target, frame, PhysicsAccess::FixtureDef(owner), owner.Object(), fixtures);
    PhysicsAccess::CreateShapes(owner, builder);
    if (fixtures.empty()) {  // the geometry was refused (and logged)
        // Nothing is registered yet, so only an owned body needs undoing; a rigidbody's body is
        // shared and stays.
        if (!rb) world->world.DestroyBody(target);
        return;
    }
    // Set only once fixtures exist, because Release takes a non-null body to mean there is
    // something to undo.
    body = target;
    ownBody = rb == nullptr;
    rigidbody = rb;
    world->colliders.push_back(&owner);
    if (rb) {
        RigidbodyImpl& ri = PhysicsAccess::Impl(*rb);
        ri.attached.push_back(&owner);
        // Runs after the collider has joined the attached list, so that the list is complete when
        // the mass is worked out.
        ri.ApplyMass();
    }
}

// Must not reach the owning object: the destructor calls this while it is torn down.
void ColliderImpl::Release() {
    // Disable, destroy and the destructor can all come here in turn; the later calls stop at this
    // line.
    if (!body) return;
    // If the world is gone, so are its bodies and fixtures, and only the fields below may be
    // touched. Destroying an owned body takes its fixtures with it; on a shared body they are
    // removed one by one.
    if (WorldLive()) {
        // Box2D ends the touching contacts here; their exits are queued and delivered (or
        // dropped, if this collider is gone by then) after the next step.
        if (ownBody) world->world.DestroyBody(body);
        else
            for (b2Fixture* f : fixtures) body->DestroyFixture(f);
        auto& list = world->colliders;
        list.erase(std::remove(list.begin(), list.end(), &owner), list.end());
    }
    fixtures.clear();
    body = nullptr;
    ownBody = false;
    if (rigidbody) {
        RigidbodyImpl& ri = PhysicsAccess::Impl(*rigidbody);
        ri.attached.erase(std::remove(ri.attached.begin(), ri.attached.end(), &owner), ri.attached.end());
        if (!ri.destroying) ri.ApplyMass();
        rigidbody = nullptr;
    }
}

void ColliderImpl::Refilter() {
    layer = ValidLayer();
    // Box2D does not notice a layer change by itself; this makes it filter existing contacts again
    // and look for new pairs.
    for (b2Fixture* f : fixtures) f->Refilter();
}

void ColliderImpl::SyncBeforeStep() {
    if (!body) return;
    // The second test handles a layer out of range: 40 is stored as 0, so it differs from Layer()
    // at each step, yet ValidLayer() also gives 0 and nothing is refiltered.
    if (owner.Object()->Layer() != layer && ValidLayer() != layer) Refilter();
    // Shapes on a rigidbody move with its body, so only an owned body is placed here.
    if (!ownBody) return;
    const Transform& t = owner.GetTransform();
    Vec3 p = t.Position();
    float a = t.EulerAngles().z;
    // Exact comparison is enough, as an unchanged transform yields the same floats. NaN never
    // equals itself, so a broken transform gets past this at each step; the flag below limits it
    // to one log line, and the body stays where it was.
    if (p.x == placedPosition.x && p.y == placedPosition.y && a == placedAngle) return;
    placedPosition = p;
    placedAngle = a;
    if (IsSaneVec(p.XY(), MAX_COORDINATE) && std::isfinite(a)) {
        body->SetTransform(ToB2(p.XY()), a * DEG2RAD);
        refusedPlacementLogged = false;
    } else if (!refusedPlacementLogged) {
        WarnRefused("collider position", owner.Object(), p.XY());
        refusedPlacementLogged = true;
    }
}

}  // namespace detail

Collider2D::Collider2D() : impl(std::make_unique<detail::ColliderImpl>(*this)), id(detail::nextColliderId++) {}

Collider2D::~Collider2D() { impl->Release(); }

void Collider2D::OnEnable() { impl->Build(); }
void Collider2D::OnDisable() { impl->Release(); }
void Collider2D::OnDestroy() { impl->Release(); }

void Collider2D::Rebuild() {
    // Must come first, since Build returns at once for a collider that is already built.
    impl->Release();
    if (IsActiveAndEnabled()) impl->Build();
}

void Collider2D::GeometryChanged() {
    // An enabled collider may be unbuilt because its geometry was refused; new geometry gives it
    // another try. A disabled one waits for OnEnable.
    if (impl->Built() || IsActiveAndEnabled()) Rebuild();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger) return;
    isTrigger = trigger;
    GeometryChanged();  // a fresh fixture: Box2D would keep a touching contact across the change
}

namespace {
void ResetContactMixing(b2Body* body) {
    if (!body) return;
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        // Box2D mixes both surfaces' values when a contact begins and keeps the result, so without
        // this reset, shapes already touching would go on with the old values.
        ce->contact->ResetFriction();
        ce->contact->ResetRestitution();
    }
}
}  // namespace

void Collider2D::SetFriction(float f) {
    if (!detail::AcceptFloat("friction", Object(), f, 0, detail::MAX_FACTOR)) return;
    friction = f;
    for (b2Fixture* fx : impl->fixtures) fx->SetFriction(f);
    ResetContactMixing(impl->body);
}

void Collider2D::SetBounciness(float b) {
    if (!detail::AcceptFloat("bounciness", Object(), b, 0, detail::MAX_FACTOR)) return;
    bounciness = b;
    for (b2Fixture* fx : impl->fixtures) fx->SetRestitution(b);
    ResetContactMixing(impl->body);
}

void Collider2D::SetRollingResistance(float r) {
    if (!detail::AcceptFloat("rolling resistance", Object(), r, 0, detail::MAX_FACTOR)) return;
    rollingResistance = r;
}

void Collider2D::SetDensity(float d) {
    if (!detail::AcceptFloat("density", Object(), d, 0, detail::MAX_FACTOR)) return;
    density = d;
    for (b2Fixture* fx : impl->fixtures) fx->SetDensity(d);
    // SetDensity on a fixture leaves the body's mass as it was, so it is worked out anew here. An
    // owned body is static and needs no mass.
    if (impl->rigidbody) PhysicsAccess::Impl(*impl->rigidbody).ApplyMass();
}

void Collider2D::SetOffset(Vec2 o) {
    if (!detail::AcceptVec("collider offset", Object(), o, detail::MAX_COORDINATE)) return;
    offset = o;
    GeometryChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return impl->rigidbody; }

bool Collider2D::IsInWorld() const { return impl->Built(); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    // A collider that is not built has no fixtures and so contains no point.
    for (b2Fixture* f : impl->fixtures)
        if (f->TestPoint(detail::ToB2(worldPoint))) return true;
    return false;
}

// The offset is added before scaling and turning: with offset (1, 0) and scale 2, the local origin
// lands 2 units from the object.
Vec2 Collider2D::LocalToWorld(Vec2 local) const { return GetTransform().TransformPoint(Vec3(local + offset)).XY(); }

float Collider2D::RadiusScale() const {
    Vec3 s = GetTransform().LossyScale();
    // Absolute values, so a mirrored object keeps a positive radius: scales of -3 and 2 give 3.
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace engine
