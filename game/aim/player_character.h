#pragma once
// The golfer beside the tee: wears the chosen character's skin and plays the idle, swing
// or cheering animation.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/e.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class PlayerCharacter : public engine::Component {
public:
    /// Wears the chosen character's skin, stands at the tee, idles.
    void InitGame();
    /// The forces pick the swing of a shot; other poses ignore them.
    void ChangePlayerState(E::PlayerCharacterState playerState, float shootForceX, float shootForceY);
    E::PlayerCharacterState CurrentState() const { return currentState; }

    // Authored.
    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::array<std::string, 3> shootAnims;  // weak, medium, strong
    std::string idleAnim = "state1";
    std::string winAnim = "state5";
    engine::Vec3 posOffset{0, 0.25f, 0};  // from the level's start point

private:
    E::PlayerCharacterState currentState = E::PlayerCharacterState::Idle;
};

}  // namespace game
