// Contacts are recorded while Box2D steps and delivered afterwards, when the world may be
// changed again. Deliveries re-check that both colliders are alive and active before each
// call, so a callback that hides or destroys an object drops what was queued for it.
#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/physics_impl.h"

namespace engine::detail {

namespace {

// Copies the contact's data so that it can be used after the step. Box2D's normal points from
// fixture A to B; negating it on a flip makes it run from the lower collider id to the higher.
ContactSnapshot Snapshot(b2Contact* contact, bool flip) {
    ContactSnapshot s;
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount == 0) return s;  // sensors have no manifold
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    s.count = m->pointCount;
    s.normal = flip ? -FromB2(wm.normal) : FromB2(wm.normal);
    for (int i = 0; i < s.count && i < 2; ++i) s.points[static_cast<std::size_t>(i)] = FromB2(wm.points[i]);
    return s;
}

// Orders the two colliders of a Box2D contact by id; `flip` tells whether A and B swapped.
bool Key(b2Contact* contact, Collider2D*& a, Collider2D*& b, PairKey& key, bool& flip) {
    a = ColliderOf(contact->GetFixtureA());
    b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return false;
    // If A's collider has id 7 and B's has id 3, they are swapped and the key is (3, 7), whichever
    // order Box2D reports them in.
    flip = a->Id() > b->Id();
    if (flip) std::swap(a, b);
    key = {a->Id(), b->Id()};
    return true;
}

bool Usable(const Ref<Collider2D>& r) {
    Collider2D* c = r.Get();
    return c && c->IsActiveAndEnabled();
}

// A collider without a body counts as standing still.
Vec2 BodyVelocity(const Collider2D& c) {
    const b2Body* body = PhysicsAccess::Impl(c).body;
    return body ? FromB2(body->GetLinearVelocity()) : Vec2{};
}

void Call(Component& c, ContactPhase phase, bool trigger, const Collision2D& col, Collider2D& other) {
    if (trigger) {
        switch (phase) {
            case ContactPhase::Enter: c.OnTriggerEnter2D(other); break;
            case ContactPhase::Stay: c.OnTriggerStay2D(other); break;
            case ContactPhase::Exit: c.OnTriggerExit2D(other); break;
        }
        return;
    }
    switch (phase) {
        case ContactPhase::Enter: c.OnCollisionEnter2D(col); break;
        case ContactPhase::Stay: c.OnCollisionStay2D(col); break;
        case ContactPhase::Exit: c.OnCollisionExit2D(col); break;
    }
}

// Every component of our collider's object, then of the object carrying our body when that
// is another one (a parent): the body's owner hears about the shapes of its children.
void DeliverSide(const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef, bool selfIsA,
                 const ContactEvent& ev) {
    // Both references must be live here; DeliverEvent checks them just before each call.
    Collider2D* self = selfRef.Get();
    Collider2D* other = otherRef.Get();
    Collision2D col;
    if (!ev.trigger) {
        col.collider = other;
        col.otherCollider = self;
        col.gameObject = other->Object();
        col.rigidbody = other->AttachedRigidbody();
        col.otherRigidbody = self->AttachedRigidbody();
        col.relativeVelocity = BodyVelocity(*self) - BodyVelocity(*other);
        // The stored normal runs from a to b, while the receiver expects it to run from the other
        // collider toward its own, so side a gets it negated.
        col.normal = selfIsA ? -ev.contact.normal : ev.contact.normal;
        col.pointCount = ev.contact.count;
        col.points = ev.contact.points;
    }
    GameObject* receivers[2] = {self->Object(), nullptr};
    if (Rigidbody2D* rb = self->AttachedRigidbody(); rb && rb->Object() != self->Object()) receivers[1] = rb->Object();
    for (GameObject* target : receivers) {
        if (!target) continue;
        Ref<GameObject> targetRef(target);
        for (std::size_t i = 0;; ++i) {
            // A callback may destroy objects or change the component list, so the references are
            // tested and the list fetched again before each call.
            if (!targetRef || !selfRef || !otherRef) return;
            const auto& comps = target->Components();
            if (i >= comps.size()) break;
            Component* c = comps[i].get();
            if (!c->IsActiveAndEnabled()) continue;
            Call(*c, ev.phase, ev.trigger, col, *otherRef.Get());
        }
    }
}

void DeliverEvent(const ContactEvent& ev) {
    if (!Usable(ev.a) || !Usable(ev.b)) return;
    DeliverSide(ev.a, ev.b, true, ev);
    // Callbacks on the first side may have hidden or destroyed either collider, in which case the
    // second side hears nothing.
    if (!Usable(ev.a) || !Usable(ev.b)) return;
    DeliverSide(ev.b, ev.a, false, ev);
}

// Both references must be live. A pair whose bodies are both asleep gets no Stay.
bool AnyAwake(const ContactPair& p) {
    for (const Ref<Collider2D>* r : {&p.a, &p.b}) {
        const b2Body* body = PhysicsAccess::Impl(*r->Get()).body;
        if (body && body->IsAwake()) return true;
    }
    return false;
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    Collider2D *a, *b;
    PairKey key;
    bool flip;
    if (!Key(contact, a, b, key, flip)) return;
    auto [it, inserted] = world.pairs.try_emplace(key);
    ContactPair& pair = it->second;
    if (inserted) {
        pair.a = a;
        pair.b = b;
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
    // Colliders with several fixtures can have several contacts under one key. Going from 0 to 1
    // queues the Enter, and going from 1 to 2 queues nothing.
    if (pair.touching++ > 0) return;
    // Deliver compares this with the current step, so a pair does not get Enter and Stay for the
    // same step.
    pair.enteredStep = world.stepIndex;
    pair.latest = Snapshot(contact, flip);
    world.events.push_back({ContactPhase::Enter, pair.trigger, pair.a, pair.b, pair.latest});
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider2D *a, *b;
    PairKey key;
    bool flip;
    if (!Key(contact, a, b, key, flip)) return;
    auto it = world.pairs.find(key);
    if (it == world.pairs.end()) return;
    ContactPair& pair = it->second;
    // The Exit waits for the last contact: from 2 to 1 nothing is queued, from 1 to 0 it is.
    if (--pair.touching > 0) return;
    // The Exit carries the last snapshot taken while touching. It must be queued before the erase,
    // since pair refers into the map.
    world.events.push_back({ContactPhase::Exit, pair.trigger, pair.a, pair.b, pair.latest});
    world.pairs.erase(it);
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
    Collider2D *a, *b;
    PairKey key;
    bool flip;
    if (!Key(contact, a, b, key, flip)) return;
    auto it = world.pairs.find(key);
    // Refreshing the snapshot before each solve gives later Stay and Exit events recent points; an
    // empty manifold leaves the old ones in place.
    if (it != world.pairs.end() && contact->GetManifold()->pointCount > 0) it->second.latest = Snapshot(contact, flip);
}

void PhysicsWorldImpl::Deliver() {
    // Events recorded while delivering (contacts ended by a callback) wait for the next step.
    delivering.swap(events);
    for (const ContactEvent& ev : delivering) DeliverEvent(ev);
    delivering.clear();

    stays.clear();
    // Stays are collected first and delivered afterwards, because a callback that ends a contact
    // erases from pairs and would upset this loop.
    for (auto& [key, pair] : pairs) {
        if (pair.touching <= 0 || pair.enteredStep == stepIndex) continue;
        if (!Usable(pair.a) || !Usable(pair.b) || !AnyAwake(pair)) continue;
        stays.push_back({key, {ContactPhase::Stay, pair.trigger, pair.a, pair.b, pair.latest}});
    }
    for (const auto& [key, ev] : stays)
        if (pairs.count(key)) DeliverEvent(ev);
    stays.clear();
}

}  // namespace engine::detail
