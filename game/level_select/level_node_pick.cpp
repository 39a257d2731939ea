/*
 * Finds the level node at a world point by querying the colliders there and returning the first
 * that qualifies.
 */
#include "game/level_select/level_node_pick.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "game/level_select/ui_level_item.h"

namespace game {

UILevelItem* PickLevelItem(const engine::PhysicsWorld& physics, engine::Vec2 worldPoint, uint32_t mask) {
    // An empty mask or a NaN or infinite coordinate picks nothing, without a query.
    if (mask == 0 || !engine::IsFinite(worldPoint)) return nullptr;
    const int layer = physics.GetEngine().Layers().NameToLayer(LEVEL_SELECT_BTN_LAYER);
    for (engine::Collider2D* collider : physics.OverlapPoint(worldPoint, mask, engine::QueryTriggers::Collide)) {
        engine::GameObject* object = collider->Object();
        // The caller's mask may include further layers, so the nodes' own layer is checked here.
        if (!object || object->Layer() != layer) continue;
        if (auto* item = object->GetComponent<UILevelItem>()) return item;
    }
    return nullptr;
}

}  // namespace game
