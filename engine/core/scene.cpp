/*
 * Builds, searches and empties a tree of objects. Roots are owned by the scene and children by
 * their parent, so the pointers returned here are borrowed.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine(engine), name(std::move(name)) {}

Scene::~Scene() { Clear(); }

GameObject* Scene::CreateObject(std::string objectName, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, std::move(objectName));
    GameObject* raw = obj.get();
    engine.StructureChanged();
    if (parent) {
        // The parent's scene wins over the one this was called on, keeping a subtree within one
        // scene.
        raw->scene = parent->scene;
        raw->parent = parent;
        raw->transform.parent = &parent->transform;
        parent->children.push_back(std::move(obj));
    } else {
        roots.push_back(std::move(obj));
    }
    return raw;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->Name() != first || r->IsDestroyPending()) continue;
        if (slash == std::string_view::npos) return r.get();
        // When the rest of the path isn't found here, the search goes on to the next root of the
        // same name.
        if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Clear() {
    while (!roots.empty()) {
        GameObject* last = roots.back().get();
        engine.DestroyImmediate(last);
        // Drops the root if DestroyImmediate left it in the list; otherwise the loop would never
        // end.
        if (!roots.empty() && roots.back().get() == last) roots.pop_back();  // already gone from view
    }
}

}  // namespace engine
