#pragma once
// Pulses a sprite for as long as it is shown: its alpha goes to 0.65 and back every half second.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class FXSprite;

class FadeAlphaTween : public engine::Component {
public:
    static constexpr float LOW_ALPHA = 0.65f;
    static constexpr float HALF_PERIOD = 0.5f;

    engine::Ref<FXSprite> spriteRenderer;  ///< authored

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
