/*
 * Joins a component to its owner object and engine, and keeps its enabled flag, its OnEnable and
 * OnDisable pairing and its routines in step.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Engine& Component::GetEngine() const { return owner->GetEngine(); }

bool Component::IsActiveAndEnabled() const { return enabled && life->alive && owner && owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    LayoutChanged();
    // On a hidden object only the flag changes; no hook runs here.
    if (!owner || !owner->ActiveInHierarchy()) return;
    if (value) {
        if (!GetEngine().DeferringAwake()) GetEngine().AwakeAndEnable(*this);
    } else {
        // Cleared before the hook runs, so OnDisable is called once for each OnEnable, and not at
        // all if OnEnable never came.
        if (enabledCalled) {
            enabledCalled = false;
            OnDisable();
        }
        GetEngine().routines.StopAll(*this);
    }
}

void Component::LayoutChanged() const {
    if (owner) GetEngine().LayoutChanged();
}

void Component::StartCoroutine(Routine routine) {
    if (!IsActiveAndEnabled()) return;  // a hidden object runs no routines
    Engine& e = GetEngine();
    e.routines.Start(*this, std::move(routine), e.Time().time, e.Time().frameCount);
}

void Component::StopAllCoroutines() { GetEngine().routines.StopAll(*this); }

}  // namespace engine
