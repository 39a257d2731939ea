/*
 * Runs an endless alpha tween on the sprite while the component is enabled.
 */
#include "game/ingame_ui/fade_alpha_tween.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ingame_ui/fx_sprite.h"

namespace game {

void FadeAlphaTween::OnEnable() {
    FXSprite* sprite = spriteRenderer.Get();
    if (!sprite) return;
    // The tween's callbacks hold a Ref, so a destroyed sprite is skipped.
    engine::Ref<FXSprite> ref(sprite);
    GetEngine()
        .Tweens()
        .To<float>(*sprite->Object(), [ref] { return ref.Get() ? ref.Get()->Alpha() : 0.0f; },
                   [ref](float a) { if (FXSprite* s = ref.Get()) s->SetAlpha(a); }, LOW_ALPHA, HALF_PERIOD)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(sprite);
}

void FadeAlphaTween::OnDisable() {
    // Finds the tween by the target set in OnEnable; with endless loops it would not finish by
    // itself.
    if (FXSprite* sprite = spriteRenderer.Get()) GetEngine().Tweens().Kill(sprite);
}

}  // namespace game
