#pragma once
// A showcase of golfers stepped through with the arrow keys (or buttons that do the same): the one at the centre stands
// forward and turns slowly. It keeps its own choice under "SelectedIndex".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ease.h"
#include "engine/core/math.h"

namespace game {

class CharacterSelectionController : public engine::Component {
public:
    std::vector<engine::GameObject*> m_Characters;
    float m_RotateSpeed = 50;
    float m_MovementSpeed = 2;
    float m_Spacing = 4;
    float m_ZoomZ = -4;
    engine::Ease zoomEaseType = engine::Ease::OutQuad;
    engine::Ease moveEaseType = engine::Ease::InOutQuad;
    bool scrollRight = true;
    bool scrollLeft = true;
    engine::Vec3 moveLeft;
    engine::Vec3 moveRight;
    engine::Vec3 moveForward;
    bool lockMovement = false;
    engine::GameObject* selectedObject = nullptr;
    float maxLeft = 0;
    float maxRight = 0;
    int32_t savedIndex = 0;
    std::string savedIndexKey = "SelectedIndex";

    void Start() override;
    void Update() override;

    /// The step the left / right arrow key makes (the home screen's arrow buttons make the same):
    /// ignored at that end of the row and while a step runs. True when a step started.
    bool StepLeft();
    bool StepRight();
    void MoveLeft();
    void MoveRight();
    void Move(float duration, engine::Vec3 target, int nextIndex);
    void OnMoveComplete() { lockMovement = false; }
    void PlaceCharacters();
    engine::GameObject* GetObjectAtIndex(int index) const;
    engine::GameObject* GetSelectedObject() const { return selectedObject; }
    int GetSelectedObjectIndex() const;
    void SaveSelection();
};

}  // namespace game
