/*
 * Steps a row of golfers past a fixed centre, one slot at a time. Start reads the stored index,
 * works out the limits and step vectors that later steps need, and places the row. Update
 * refreshes the two end flags from the outermost golfers' positions, then turns key presses into
 * steps. A step takes lockMovement, Move tweens this object's own transform, which the golfers are
 * expected to follow, and OnMoveComplete releases the lock. The choice is stored by SaveSelection,
 * not by a step.
 */
#include "game/characters/character_selection_controller.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/tweener.h"
#include "engine/store/key_value_store.h"

namespace game {

void CharacterSelectionController::Start() {
    const float n = static_cast<float>(m_Characters.size());
    moveForward = {0, 0, m_ZoomZ};
    moveRight = {m_Spacing, 0, 0};
    moveLeft = {-m_Spacing, 0, 0};
    // The first golfer's x when the last is centred, then the last golfer's x when the first is:
    // ten golfers at spacing 4 give -36 and 36.
    maxLeft = m_Spacing - m_Spacing * n;
    maxRight = m_Spacing * n - m_Spacing;
    if (auto* store = GetEngine().GetService<engine::KeyValueStore>()) savedIndex = store->GetInt(savedIndexKey, savedIndex);
    // A stored index outside the row would centre nothing, and the first step would read
    // past the row.
    const int32_t last = static_cast<int32_t>(m_Characters.size()) - 1;
    if (savedIndex < 0 || savedIndex > last) {
        // std::clamp needs ordered bounds and last is -1 for an empty row, hence the max. In a row
        // of ten, a stored 12 becomes 9.
        int32_t clamped = std::clamp(savedIndex, 0, std::max(0, last));
        if (!m_Characters.empty()) spdlog::warn("showcase: stored choice {} is outside the row; using {}", savedIndex, clamped);
        savedIndex = clamped;
    }
    PlaceCharacters();
}

void CharacterSelectionController::PlaceCharacters() {
    // Puts the saved golfer on x = 0: with index 2 and spacing 4 the row starts at -8, and -8 + 2
    // * 4 meets the exact comparison below.
    const float x0 = -static_cast<float>(savedIndex) * m_Spacing;
    for (std::size_t i = 0; i < m_Characters.size(); ++i) {
        engine::Transform& t = m_Characters[i]->GetTransform();
        t.SetPosition({x0 + static_cast<float>(i) * m_Spacing, 0, 0});
        if (t.Position().x == 0) {
            selectedObject = m_Characters[i];
            t.SetPosition({0, t.Position().y, m_ZoomZ});
        }
    }
}

void CharacterSelectionController::Update() {
    if (m_Characters.empty()) return;
    const float firstX = m_Characters.front()->GetTransform().Position().x;
    const float lastX = m_Characters.back()->GetTransform().Position().x;
    // scrollLeft says the row may still slide left, so it is the first golfer reaching maxLeft
    // that ends it.
    if (maxLeft < firstX) scrollLeft = true;
    else if (maxLeft == firstX) scrollLeft = false;
    if (maxRight > lastX) scrollRight = true;
    else if (maxRight == lastX) scrollRight = false;

    const engine::Input& input = GetEngine().GetInput();
    if (input.GetKeyDown(engine::Key::LeftArrow)) StepLeft();
    if (input.GetKeyDown(engine::Key::RightArrow)) StepRight();
    if (selectedObject) {
        engine::Transform& t = selectedObject->GetTransform();
        engine::Vec3 e = t.LocalEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y + m_RotateSpeed * GetEngine().Time().deltaTime, e.z});
    }
}

bool CharacterSelectionController::StepLeft() {
    if (!scrollLeft || lockMovement) return false;
    // Taken before MoveLeft, because Move drops it again when it refuses the step.
    lockMovement = true;
    MoveLeft();
    return lockMovement;  // cleared again when the row had no golfer to bring in
}

bool CharacterSelectionController::StepRight() {
    if (!scrollRight || lockMovement) return false;
    lockMovement = true;
    MoveRight();
    return lockMovement;
}

void CharacterSelectionController::MoveLeft() {
    // Sliding left brings in the golfer on the right, hence +1. Spacing 4 at speed 2 takes 2
    // seconds. The target counts from the current position, so a call during a running step would
    // end between slots; the lock in StepLeft prevents that.
    Move(m_Spacing / m_MovementSpeed, GetTransform().Position() + moveLeft, +1);
}

void CharacterSelectionController::MoveRight() {
    Move(m_Spacing / m_MovementSpeed, GetTransform().Position() + moveRight, -1);
}

void CharacterSelectionController::Move(float duration, engine::Vec3 target, int nextIndex) {
    engine::Tweener& tweens = GetEngine().Tweens();
    auto zoomTo = [&](engine::GameObject* object, float z) {
        engine::Transform* t = &object->GetTransform();
        tweens
            .To<float>(*object, [t] { return t->LocalPosition().z; },
                       [t](float v) {
                           engine::Vec3 p = t->LocalPosition();
                           t->SetLocalPosition({p.x, p.y, v});
                       },
                       z, duration)
            .SetEase(zoomEaseType)
            .SetTarget(t);
    };
    // Whatever the floats did to the limits, a step never reads past the row.
    const int next = GetSelectedObjectIndex() + nextIndex;
    // With nothing selected the index is -1, so a +1 step picks the first golfer and a -1 step is
    // refused.
    if (next < 0 || next >= static_cast<int>(m_Characters.size())) {
        lockMovement = false;
        return;
    }
    if (selectedObject) zoomTo(selectedObject, 0);
    selectedObject = m_Characters[static_cast<std::size_t>(next)];
    zoomTo(selectedObject, m_ZoomZ);
    tweens.Move(GetTransform(), target, duration).SetEase(moveEaseType).OnComplete([this] { OnMoveComplete(); });
}

engine::GameObject* CharacterSelectionController::GetObjectAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Characters.size())) return nullptr;
    return m_Characters[static_cast<std::size_t>(index)];
}

int CharacterSelectionController::GetSelectedObjectIndex() const {
    auto it = std::find(m_Characters.begin(), m_Characters.end(), selectedObject);
    return it == m_Characters.end() ? -1 : static_cast<int>(it - m_Characters.begin());
}

void CharacterSelectionController::SaveSelection() {
    // With nothing selected this stores -1, which Start turns back into 0.
    savedIndex = GetSelectedObjectIndex();
    if (auto* store = GetEngine().GetService<engine::KeyValueStore>()) store->SetInt(savedIndexKey, savedIndex);
}

}  // namespace game
