#pragma once
// The golfer beside the tee. For now it keeps and reports its pose; the skinned skeleton
// and its animations come with the golfer's drawing.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {

class PlayerCharacter : public engine::Component {
public:
    /// Stands the golfer at the tee in the idle pose.
    void InitGame();
    /// The forces pick the swing of a shot; other poses ignore them.
    void ChangePlayerState(E::PlayerCharacterState playerState, float shootForceX, float shootForceY);
    E::PlayerCharacterState CurrentState() const { return currentState; }

    engine::Vec3 posOffset{0, 0.25f, 0};  // from the level's start point

private:
    E::PlayerCharacterState currentState = E::PlayerCharacterState::Idle;
};

}  // namespace game
