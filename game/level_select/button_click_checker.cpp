/*
 * Pairs a press with a release: the press stores the level id of the node under the pointer, and
 * the release looks up the node again and selects it if the ids match. Both lookups turn the
 * pointer's screen position into a world point and query it with the layer mask set in Awake.
 */
#include "game/level_select/button_click_checker.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/level_select/level_node_pick.h"
#include "game/level_select/ui_level_item.h"

namespace game {

void ButtonClickChecker::Awake() { LevelSeclectBtnLayer = GetEngine().Layers().Mask({LEVEL_SELECT_BTN_LAYER}); }

UILevelItem* ButtonClickChecker::NodeUnderPointer() const {
    engine::Camera* camera = checkCamera.Get();
    auto* physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    if (!camera || !physics) return nullptr;
    const engine::Vec2 pointer = GetEngine().GetInput().MousePosition();
    return PickLevelItem(*physics, camera->ScreenToWorldPoint(pointer).XY(), LevelSeclectBtnLayer);
}

void ButtonClickChecker::OnPointerDown(const engine::PointerEventData&) {
    if (UILevelItem* item = NodeUnderPointer()) selectedID = item->levelItemInfo.levelID;
}

void ButtonClickChecker::OnPointerUp(const engine::PointerEventData&) {
    UILevelItem* item = NodeUnderPointer();
    if (item && item->levelItemInfo.levelID == selectedID) item->OnSelect();
}

}  // namespace game
