#pragma once
// One coin of the burst over the hole: pushed once when it shows (the first coin straight
// up, the others up at a slant by the sign of their power), faded out over the second half
// of its life, then hidden or returned by the base.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/ingame_ui/fx_effect_base.h"

namespace game {

class FXSprite;

class FXCoin : public FXEffectBase {
public:
    float power = 10;
    engine::Ref<FXSprite> spriteRenderer;
    void SetFirst(bool first) { mFirst = first; }

    /// Replaces the base's activation: the lifetime, the push and the fade.
    void OnEnable() override;
    void Update() override;

    /// The force of the push: (0, |power|) for the first coin, else (power × 0.2, |power| × 0.9).
    static engine::Vec2 PushForce(float power, bool first);

private:
    bool mFirst = false;
    // Without a physics world the coin flies on its own, as the body would.
    bool selfDriven = false;
    engine::Vec2 velocity;
};

}  // namespace game
