#include "game/ingame_ui/fx_coin.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/tweener.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/ingame_ui/fx_sprite.h"

namespace game {

namespace {
constexpr float GRAVITY = 9.81f;
}

engine::Vec2 FXCoin::PushForce(float power, bool first) {
    const float up = std::fabs(power);
    return first ? engine::Vec2{0, up} : engine::Vec2{power * 0.2f, up * 0.9f};
}

void FXCoin::OnEnable() {
    Init();
    const engine::Vec2 force = PushForce(power, mFirst);
    auto* body = Object()->GetComponent<engine::Rigidbody2D>();
    selfDriven = !body || !body->IsSimulated();
    if (!selfDriven) {
        // A body without colliders has no mass of its own, and a force would not move it.
        if (body->Mass() <= 0) body->SetMass(1);
        body->SetVelocity({0, 0});  // a reused coin keeps nothing of its last flight
        body->AddForce(force, engine::ForceMode2D::Force);
    } else {
        // A force acts for one physics step: the velocity it gives is F / m · step.
        const float mass = body ? body->Mass() : 1.0f;
        velocity = force * (GetEngine().Time().fixedDeltaTime / (mass > 0 ? mass : 1.0f));
    }

    if (FXSprite* sprite = spriteRenderer.Get()) {
        engine::Tweener& tweens = GetEngine().Tweens();
        tweens.Kill(sprite);
        sprite->SetAlpha(1);
        const float half = lifeTime * 0.5f;
        engine::Ref<FXSprite> ref(sprite);
        tweens.To<float>(*Object(), [ref] { return ref.Get() ? ref.Get()->Alpha() : 0.0f; },
                         [ref](float a) { if (FXSprite* s = ref.Get()) s->SetAlpha(a); }, 0.0f, half)
            .SetDelay(half)
            .SetEase(engine::Ease::InQuart)
            .SetTarget(sprite);
    }
}

void FXCoin::Update() {
    if (!selfDriven) return;
    const float dt = GetEngine().Time().deltaTime;
    velocity.y -= GRAVITY * dt;
    engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + engine::Vec3(velocity * dt));
}

}  // namespace game
