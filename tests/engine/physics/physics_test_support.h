#pragma once
// A bare engine with the physics system and one loaded scene, plus builders for the shapes
// the tests drop, roll and cast against.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::physics_test {

constexpr float DT = 0.02f;

/// Records every contact and trigger callback its object receives.
struct ContactLog : Component {
    struct Entry {
        std::string what;   // "CollisionEnter", "TriggerExit", ...
        std::string other;  // the other collider's object
        Collision2D collision;
        Vec2 ownVelocity;   // our body's velocity as seen inside the callback
    };
    std::vector<Entry> entries;
    std::function<void(const Entry&)> onEvent;  // runs inside the callback

    int Count(const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (const auto& e : entries)
            if (e.what == what && (other.empty() || e.other == other)) ++n;
        return n;
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D& c) override { AddTrigger("TriggerEnter", c); }
    void OnTriggerStay2D(Collider2D& c) override { AddTrigger("TriggerStay", c); }
    void OnTriggerExit2D(Collider2D& c) override { AddTrigger("TriggerExit", c); }

private:
    Vec2 OwnVelocity() const {
        auto* rb = Object()->GetComponentInParent<Rigidbody2D>();
        return rb ? rb->Velocity() : Vec2{};
    }
    void Add(const char* what, const Collision2D& c) {
        entries.push_back({what, c.gameObject->Name(), c, OwnVelocity()});
        if (onEvent) onEvent(entries.back());
    }
    void AddTrigger(const char* what, Collider2D& other) {
        entries.push_back({what, other.Object()->Name(), {}, OwnVelocity()});
        if (onEvent) onEvent(entries.back());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld* physics = nullptr;

    void SetUp() override {
        physics = engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
        engine.Scenes().Register("Test", [](Scene&) {});
        engine.Scenes().LoadScene("Test");
        engine.Scenes().ActivatePending();
        engine.Layers().Define(8, "Terrain");
        engine.Layers().Define(9, "Ball");
        engine.Layers().Define(4, "Water");
        engine.Layers().Define(10, "Hole");
    }

    Scene& S() { return *engine.Scenes().ActiveScene(); }

    /// Steps the physics alone: exactly n steps, with callbacks after each.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) physics->FixedStep(DT);
    }
    /// A frame with no physics step: runs deferred destruction.
    void EndFrame() { engine.Tick(0); }

    GameObject* Ball(const std::string& name, Vec2 at, float radius = 0.25f, float bounciness = 0) {
        GameObject* o = S().CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(9);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetBounciness(bounciness);
        o->AddComponent<Rigidbody2D>();
        return o;
    }

    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false, int layer = 0) {
        GameObject* o = S().CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(layer);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return o;
    }

    /// Flat ground along y = 0 from x = -50 to 50, as a chain of points 0.5 apart.
    GameObject* FlatChain(const std::string& name = "Ground", float spacing = 0.5f, float from = -50, float to = 50) {
        std::vector<Vec2> pts;
        for (float x = from; x <= to + 1e-3f; x += spacing) pts.push_back({x, 0});
        GameObject* o = S().CreateObject(name);
        o->SetLayer(8);
        o->AddComponent<ChainCollider2D>()->SetPoints(pts);
        return o;
    }
};

}  // namespace engine::physics_test
