#pragma once
// The engine's list of live canvases and its event system, kept as an engine service so several
// engines (tests) never share interface state.
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Canvas;
class Engine;
class EventSystem;

class CanvasRegistry {
public:
    explicit CanvasRegistry(Engine& engine) : engine(engine) {}
    /// The engine's registry, made on first use.
    static CanvasRegistry& Of(Engine& engine);

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    /// Enabled canvases in drawing order (bottom first): sortingOrder, then hierarchy order
    /// (the persistent scene before the active one).
    void SortedCanvases(std::vector<Canvas*>& out) const;

    EventSystem* CurrentEventSystem() const { return eventSystem.Get(); }
    void SetEventSystem(EventSystem* system);

private:
    Engine& engine;
    std::vector<Ref<Canvas>> canvases;
    Ref<EventSystem> eventSystem;
};

}  // namespace engine
