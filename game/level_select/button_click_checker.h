#pragma once
// Turns a press and a release on its object into the choice of a level node: the node is
// chosen only when the release lands on a node with the same level id as the press did.
// Nodes are found under the pointer by a point query on the "LevelSelectBtn" layer.
//
// The selection scene does not carry one beside the map's swipe input, which picks taps
// itself: with both, one tap would choose a node twice.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Camera;
}

namespace game {

class UILevelItem;

class ButtonClickChecker : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Camera> checkCamera;
    uint32_t LevelSeclectBtnLayer = 0;
    /// levelID of the node the last press landed on; a press on nothing leaves it.
    int32_t selectedID = 0;

    void Awake() override;
    /// The press and release of the pointer on this object; they read the pointer position.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

private:
    UILevelItem* NodeUnderPointer() const;
};

}  // namespace game
