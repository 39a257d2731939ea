#include "game/aim/player_character.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/level/level_tile_loader.h"

namespace game {

void PlayerCharacter::InitGame() {
    auto* loader = LevelTileLoader::Instance();
    if (StartPoint* tee = loader ? loader->CurrentStartPoint() : nullptr)
        GetTransform().SetPosition(tee->GetTransform().Position() + posOffset);
    ChangePlayerState(E::PlayerCharacterState::Idle, 0, 0);
}

void PlayerCharacter::ChangePlayerState(E::PlayerCharacterState playerState, float, float) {
    currentState = playerState;
    GetEngine().GetTrace().Write("golfer", {{"state", Name(playerState)}});
}

}  // namespace game
