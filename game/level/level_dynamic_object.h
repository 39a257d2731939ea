#pragma once
// The role and template name of a placed course object (on the root of every template
// under "MapItems/" and on every marker), and the sub-parts whose transforms each
// placement stores in the level data file.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/e.h"

namespace game {

class LevelDynamicObject : public engine::Component {
public:
    E::DynamicObjectType objectType = E::DynamicObjectType::None;
    std::string prefabName;
    /// Sub-parts in level-file order; may be empty.
    std::vector<engine::Ref<engine::GameObject>> childs;

    /// Child j's transform; null when j is out of range or the part is gone.
    engine::Transform* Child(std::size_t j) const {
        engine::GameObject* o = j < childs.size() ? childs[j].Get() : nullptr;
        return o ? &o->GetTransform() : nullptr;
    }
    std::vector<engine::Transform*> ChildTransforms() const {
        std::vector<engine::Transform*> out;
        out.reserve(childs.size());
        for (std::size_t j = 0; j < childs.size(); ++j) out.push_back(Child(j));
        return out;
    }
};

}  // namespace game
