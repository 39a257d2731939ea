#pragma once
// Settings shared by an interface subtree: its alpha multiplies everything drawn below it, and it
// can let pointer presses through (blocksRaycasts false) or make the controls below it
// unresponsive (interactable false). Alpha never blocks: a group at alpha 0 still takes presses.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    /// Only a look (alpha never blocks): it asks for no new hit test, so it may pulse every frame.
    void SetAlpha(float a) { alpha = IsFinite(a) ? Clamp01(a) : 1.0f; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool b) { SetLayoutValue(blocksRaycasts, b); }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool b) { SetLayoutValue(interactable, b); }

private:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine
