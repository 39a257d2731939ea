/*
 * A coroutine started on enable snaps the object to startPos, tweens it to endPos and waits out
 * the cycle, endlessly.
 */
#include "game/ingame_ui/masking_anim.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

void MaskingAnim::OnEnable() { StartCoroutine(Slide()); }

void MaskingAnim::OnDisable() { GetEngine().Tweens().Kill(&GetTransform()); }

// With the default times a cycle is 2 seconds, one sliding and one resting.
engine::Routine MaskingAnim::Slide() {
    // A zero-length cycle would spin inside one frame.
    const float cycle = std::max(time + delayTime, 0.05f);
    while (true) {
        GetTransform().SetLocalPosition(startPos);
        GetEngine().Tweens().LocalMove(GetTransform(), endPos, time);
        co_await engine::WaitForSeconds{cycle};
    }
}

}  // namespace game
