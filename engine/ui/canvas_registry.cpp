/*
 * Canvases add themselves here when enabled and remove themselves when disabled, and each such
 * change tells the engine that the layout changed. The list itself stays in order of arrival; the
 * drawing order is worked out afresh at each request, so a new sorting order or parent needs no
 * update here.
 */
#include "engine/ui/canvas_registry.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

// Sibling indices from the root down, after the scene's rank: the order a scene walk meets it.
std::vector<std::size_t> HierarchyKey(const Engine& engine, const GameObject& object) {
    // Built from the object up, then reversed: sibling 2 under root 1 of the active scene gives
    // {1, 1, 2}. A parent's key is a prefix of its child's, so it compares lower and comes first.
    std::vector<std::size_t> key;
    for (const GameObject* o = &object; o; o = o->Parent()) key.push_back(o->SiblingIndex());
    auto& scenes = const_cast<Engine&>(engine).Scenes();
    const Scene* scene = object.GetScene();
    std::size_t rank = scene == &scenes.PersistentScene() ? 0 : (scene == scenes.ActiveScene() ? 1 : 2);
    key.push_back(rank);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

CanvasRegistry& CanvasRegistry::Of(Engine& engine) {
    if (auto* r = engine.GetService<CanvasRegistry>()) return *r;
    engine.SetService(std::make_shared<CanvasRegistry>(engine));
    return *engine.GetService<CanvasRegistry>();
}

void CanvasRegistry::Add(Canvas* canvas) {
    for (auto& c : canvases)
        if (c.Get() == canvas) return;
    canvases.emplace_back(canvas);
    engine.LayoutChanged();
}

void CanvasRegistry::Remove(Canvas* canvas) {
    // References whose canvas is gone are swept out on the same pass.
    std::erase_if(canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
    engine.LayoutChanged();
}

void CanvasRegistry::SortedCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (auto& c : canvases)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled()) out.push_back(canvas);
    if (out.size() < 2) return;
    // Keys are built once per canvas, not again at each comparison.
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> keyed;
    keyed.reserve(out.size());
    for (Canvas* c : out) keyed.emplace_back(HierarchyKey(engine, *c->Object()), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->SortingOrder() != b.second->SortingOrder()) return a.second->SortingOrder() < b.second->SortingOrder();
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = keyed[i].second;
}

void CanvasRegistry::SetEventSystem(EventSystem* system) { eventSystem = Ref<EventSystem>(system); }

}  // namespace engine
