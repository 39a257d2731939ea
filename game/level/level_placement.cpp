/*
 * Goes from level records to live objects and back. PlaceDynamicObject instantiates the named
 * template and applies the record's transforms in a setup callback; CollectDynamicObjectDatas
 * reads the same values from the placed objects. Both rely on the LevelDynamicObject at the
 * template's root, whose `childs` order decides which stored vectors belong to which part.
 */
#include "game/level/level_placement.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "game/level/level_dynamic_object.h"

namespace game {

engine::Result<engine::GameObject*> PlaceDynamicObject(engine::Resources& resources, engine::Engine& engine,
                                                       engine::GameObject& parent, const DynamicObjectData& record) {
    using R = engine::Result<engine::GameObject*>;
    // Checked here too, since a record built in code has not been through the parser's checks. The
    // name is cut to 64 characters in the message.
    std::string why = CheckPrefabName(record.prefabName);
    if (!why.empty()) return R::Fail("prefabName '" + record.prefabName.substr(0, 64) + "' " + why);
    const std::string path = std::string(MAP_ITEMS_FOLDER) + record.prefabName;
    // Placed before anything wakes, so colliders take their shapes where the object stands.
    return resources.Instantiate(path, engine, *parent.GetScene(), &parent, [&](engine::GameObject& root) -> std::string {
        engine::Transform& t = root.GetTransform();
        t.SetLocalPosition(record.localPosition);
        t.SetLocalScale(record.localScale);
        t.SetLocalEulerAngles(record.localEulerAngles);
        auto* lvo = root.GetComponent<LevelDynamicObject>();
        if (!lvo) return path + ": the template's root has no LevelDynamicObject";
        // With nothing stored for the children, they keep the transforms the template gave them.
        if (lvo->childs.empty() || !record.childTranformInfos || record.childTranformInfos->empty()) return {};
        const auto& infos = *record.childTranformInfos;
        // Compared before any child is moved. Two children need six entries; entries beyond that
        // are ignored.
        if (infos.size() < lvo->childs.size() * 3)
            return path + ": childTranformInfos has " + std::to_string(infos.size()) + " entries for " +
                   std::to_string(lvo->childs.size()) + " children (three per child needed)";
        for (std::size_t j = 0; j < lvo->childs.size(); ++j) {
            engine::Transform* child = lvo->Child(j);
            if (!child) return path + ": child " + std::to_string(j) + " is missing";
            // Child 2 takes entries 6, 7 and 8: position, scale, rotation.
            child->SetLocalPosition(infos[3 * j]);
            child->SetLocalScale(infos[3 * j + 1]);
            child->SetLocalEulerAngles(infos[3 * j + 2]);
        }
        return {};
    });
}

DynamicObjectDatas CollectDynamicObjectDatas(const engine::GameObject& dynamicObjectsRoot) {
    DynamicObjectDatas out;
    for (const auto& child : dynamicObjectsRoot.Children()) {
        auto* lvo = child->GetComponent<LevelDynamicObject>();
        // Objects without a template name are left out because the parser refuses an empty
        // prefabName, and those about to be destroyed because they are no longer part of the
        // level.
        if (!lvo || lvo->prefabName.empty() || child->IsDestroyPending()) continue;
        const engine::Transform& t = child->GetTransform();
        std::vector<engine::Transform*> childs = lvo->ChildTransforms();
        out.dynamicObjectDatas.emplace_back(lvo->objectType, lvo->prefabName, t.LocalPosition(), t.LocalScale(),
                                            t.LocalEulerAngles(), childs);
    }
    return out;
}

}  // namespace game
