#pragma once
// A pool of reusable objects by item name. An item is made by a builder (code that fills a
// fresh object) or from a template. Spawn hands out an object outside the pool, at the
// root of the pool's scene, at a position and rotation; Return hides it and keeps it for
// the next Spawn of the same item.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/resources/result.h"

namespace engine {

class GameObject;

class ObjectPool : public Component {
public:
    using Builder = std::function<void(GameObject&)>;

    /// The pool of the active scene, if it has one.
    static ObjectPool* Instance();
    void Awake() override;

    void RegisterItem(const std::string& name, Builder build);
    /// An item instantiated from a template through the engine's Resources service.
    void RegisterTemplateItem(const std::string& name, const std::string& templatePath);
    bool HasItem(std::string_view name) const { return items.find(name) != items.end(); }

    /// An object of item `name`, active, at `position` with Euler rotation `euler` (degrees).
    /// Awake runs once the whole object is built. Fails for an unknown item.
    Result<GameObject*> Spawn(std::string_view name, Vec3 position, Vec3 euler = {});
    /// Hides `object` and keeps it for reuse; an object the pool did not make is destroyed.
    void Return(GameObject* object);
    std::size_t PooledCount(std::string_view name) const;

private:
    struct Item {
        Builder build;
        std::string templatePath;
        std::vector<Ref<GameObject>> idle;
    };
    struct Made {
        Ref<GameObject> object;
        std::string item;
    };
    std::map<std::string, Item, std::less<>> items;
    std::vector<Made> made;
};

}  // namespace engine
