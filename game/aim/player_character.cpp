/*
 * Dresses, places and animates the golfer. InitGame puts on the skin, moves the object to the tee
 * and ends in ChangePlayerState, which records the pose, traces it and picks the animation. The
 * data manager, the tile loader, the start point and the figure may each be absent, and then just
 * the step that needs them is skipped.
 */
#include "game/aim/player_character.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/aim/shot_strength.h"
#include "game/core/game_data_manager.h"
#include "game/core/saved_numbers.h"
#include "game/level/level_tile_loader.h"

namespace game {

void PlayerCharacter::InitGame() {
    if (auto* data = GameDataManager::Instance()) {
        if (engine::SkeletonAnimation* figure = skeleton.Get()) {
            figure->SetSkin(CharacterSkinName(data->GetSelectedCharacter()));
            // Applies the skin just set; ChangePlayerState initializes again once an animation is
            // chosen.
            figure->Initialize(true);
        }
    }
    auto* loader = LevelTileLoader::Instance();
    if (StartPoint* tee = loader ? loader->CurrentStartPoint() : nullptr)
        GetTransform().SetPosition(tee->GetTransform().Position() + posOffset);
    ChangePlayerState(E::PlayerCharacterState::Idle, 0, 0);
}

void PlayerCharacter::ChangePlayerState(E::PlayerCharacterState playerState, float shootForceX, float shootForceY) {
    // Recorded before the figure is looked up, so CurrentState is right even for a golfer without
    // one.
    currentState = playerState;
    engine::SkeletonAnimation* figure = skeleton.Get();
    if (!figure) {
        GetEngine().GetTrace().Write("golfer", {{"state", Name(playerState)}});
        return;
    }
    GetEngine().GetTrace().Write("golfer", {{"state", Name(playerState)}, {"skin", figure->SkinName()}});
    switch (playerState) {
        case E::PlayerCharacterState::Idle: figure->SetAnimation(idleAnim, true); break;
        case E::PlayerCharacterState::Win: figure->SetAnimation(winAnim, true); break;
        case E::PlayerCharacterState::Shooting:
            // The strength class, 0 to 2, is the index into shootAnims. Forces of (1, 2) are
            // neither weak nor strong, so they pick entry 1.
            figure->SetAnimation(shootAnims[static_cast<size_t>(ShotStrengthOf(shootForceX, shootForceY))], false);
            break;
        // Returning here skips the Initialize below, so the running animation is not restarted.
        default: return;  // no new animation
    }
    figure->Initialize(true);  // the named animation starts anew
}

}  // namespace game
