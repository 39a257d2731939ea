#pragma once
// Base of the effects that end themselves: once active, an effect waits its lifetime, then
// goes back to the object pool (returnToPool) or just hides.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class FXEffectBase : public engine::Component {
public:
    float lifeTime = 1;
    bool returnToPool = false;

    void OnEnable() override { Init(); }

    /// Starts the effect's routine.
    virtual void Init();
    /// Waits lifeTime seconds, then ends the effect.
    virtual engine::Routine ProcessEffect();

protected:
    void EndEffect();
};

}  // namespace game
