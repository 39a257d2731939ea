/*
 * Hands out game objects by item name, taking returned ones before making new ones. Registration
 * fills `items`; Spawn empties an item's idle list from the back, and when nothing usable is left
 * it runs the builder or instantiates the template and notes the new object in `made`. Return
 * looks the object up in `made` to learn which idle list takes it back. Both lists hold Refs, so
 * an entry can outlast its object and has to be tested when read.
 */
#include "engine/resources/object_pool.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/resources/resources.h"

namespace engine {

ObjectPool* ObjectPool::Instance() { return SceneInstance<ObjectPool>::Get(); }

void ObjectPool::Awake() { SceneInstance<ObjectPool>::Register(this); }

void ObjectPool::RegisterItem(const std::string& name, Builder build) {
    // Registering a name again changes only how new objects are made: the idle list stays, so
    // objects made the earlier way still come out first.
    Item& item = items[name];
    item.build = std::move(build);
    item.templatePath.clear();
}

void ObjectPool::RegisterTemplateItem(const std::string& name, const std::string& templatePath) {
    Item& item = items[name];
    // Spawn chooses by the builder, so it must be cleared for the template path to be used.
    item.build = nullptr;
    item.templatePath = templatePath;
}

Result<GameObject*> ObjectPool::Spawn(std::string_view name, Vec3 position, Vec3 euler) {
    using R = Result<GameObject*>;
    auto it = items.find(name);
    if (it == items.end()) return R::Fail("object pool: no item named '" + std::string(name.substr(0, 64)) + "'");
    if (!IsFinite(position) || !IsFinite(euler)) return R::Fail("object pool: a spawn position must be finite");
    Item& item = it->second;
    // A pooled object comes back out at the root of the scene, placed before it shows.
    while (!item.idle.empty()) {
        GameObject* o = item.idle.back().Get();
        // Popped before the null test, so entries of destroyed objects drop out and the loop ends.
        item.idle.pop_back();
        if (!o) continue;
        o->SetParent(nullptr, false);
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalEulerAngles(euler);
        o->SetActive(true);
        return R::Ok(o);
    }
    Scene* scene = Object()->GetScene();
    Engine& engine = GetEngine();
    GameObject* o = nullptr;
    if (item.build) {
        engine.BeginDeferAwake();
        o = scene->CreateObject(it->first);
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalEulerAngles(euler);
        item.build(*o);
        engine.EndDeferAwake();
    } else {
        Resources* res = engine.GetService<Resources>();
        if (!res) return R::Fail("object pool: item '" + it->first + "' needs the resources service");
        auto inst = res->Instantiate(item.templatePath, engine, *scene, nullptr, [&](GameObject& root) {
            root.GetTransform().SetLocalPosition(position);
            root.GetTransform().SetLocalEulerAngles(euler);
            return std::string();
        });
        if (!inst) return R::Fail("object pool: item '" + it->first + "': " + inst.Error());
        o = inst.Value();
    }
    // Only newly made objects are recorded; a reused one still has its entry from its first Spawn.
    made.push_back({Ref<GameObject>(o), it->first});
    return R::Ok(o);
}

void ObjectPool::Return(GameObject* object) {
    if (!object || !object->Life()->alive) return;
    auto rec = std::find_if(made.begin(), made.end(), [&](const Made& m) { return m.object.Get() == object; });
    if (rec == made.end()) {
        GetEngine().Destroy(object);
        return;
    }
    std::vector<Ref<GameObject>>& idle = items[rec->item].idle;
    // Returned twice, it would be handed out twice, to two users at once.
    if (std::any_of(idle.begin(), idle.end(), [&](const Ref<GameObject>& r) { return r.Get() == object; })) return;
    object->SetActive(false);
    object->SetParent(Object(), false);
    idle.push_back(Ref<GameObject>(object));
}

std::size_t ObjectPool::PooledCount(std::string_view name) const {
    auto it = items.find(name);
    if (it == items.end()) return 0;
    // Skips destroyed objects, which stay listed until Spawn pops them: three idle entries with
    // one destroyed count as 2.
    return static_cast<std::size_t>(
        std::count_if(it->second.idle.begin(), it->second.idle.end(), [](const Ref<GameObject>& r) { return r.Get(); }));
}

}  // namespace engine
