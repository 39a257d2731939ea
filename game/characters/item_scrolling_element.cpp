/*
 * Moves one golfer between its slot in the row and the large place, and picks its locked or
 * unlocked skeleton data. The row sets the item data and slot position, then calls Init, which
 * records that position as home. After that Grow and Shrink set a direction and Update eases along
 * it, while SetState with Small or Big jumps straight to the end pose. Home is a local position
 * and the large place a world one, so the row must change the parent before calling these.
 */
#include "game/characters/item_scrolling_element.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/characters/character_select_controller.h"
#include "game/core/game_data_manager.h"

namespace game {

namespace {

engine::Vec3 Toward(engine::Vec3 from, engine::Vec3 to, float f) { return from + (to - from) * f; }

}  // namespace

const char* StateName(ItemScrollingElement::State state) {
    switch (state) {
        case ItemScrollingElement::State::Small: return "Small";
        case ItemScrollingElement::State::Growing: return "Growing";
        case ItemScrollingElement::State::Big: return "Big";
        case ItemScrollingElement::State::Shrinking: return "Shrinking";
    }
    return "?";
}

void ItemScrollingElement::Init() {
    initialLocalPos = GetTransform().LocalPosition();
    initialLocalScale = GetTransform().LocalScale();
    ChooseLook();
    if (skeleton) {
        // Skin names count from 1, so id 0 wears "char1".
        skeleton->SetSkin("char" + std::to_string(itemData->id + 1));
        skeleton->Initialize(true);
    }
}

void ItemScrollingElement::UpdateCharacterSkin() {
    ChooseLook();
    if (skeleton) skeleton->Initialize(true);
}

void ItemScrollingElement::ChooseLook() {
    if (!skeleton) return;
    auto* data = GameDataManager::Instance();
    // Without a data manager just the first golfer counts as unlocked.
    bool unlocked = data ? data->GetCharacterUnlocked(itemData->id) : itemData->id == 0;
    const auto& look = unlocked ? normalMat : lockedMat;
    if (look && skeleton->Data() != look) {
        // Swapping the data keeps the skin name, so the figure stays the same golfer.
        std::string skin = skeleton->SkinName();
        skeleton->SetSkeletonData(look);
        if (!skin.empty()) skeleton->SetSkin(skin);
    }
}

void ItemScrollingElement::SetState(State newState) {
    engine::Transform& t = GetTransform();
    if (newState == State::Small) {
        t.SetLocalScale(initialLocalScale);
        // Local to the row, so the golfer has to be back under it by now.
        t.SetLocalPosition(initialLocalPos);
    } else if (newState == State::Big) {
        t.SetLocalScale(targetBigScale);
        if (auto* big = targetBigPos.Get()) t.SetPosition(big->GetTransform().Position());
    }
    currentState = newState;
}

void ItemScrollingElement::Grow() {
    if (currentState == State::Big) return;
    SetState(State::Growing);
    // The panel follows the golfer as soon as it starts to grow, not when it arrives.
    if (auto* panel = CharacterSelectController::Instance()) panel->UpdateUI(itemData->id);
}

void ItemScrollingElement::Shrink() {
    if (currentState == State::Small) return;
    SetState(State::Shrinking);
}

void ItemScrollingElement::Update() {
    if (currentState != State::Growing && currentState != State::Shrinking) return;
    // The share of the remaining gap closed this frame: 0.25 at 60 frames a second and speed 15.
    // The cap at 1 keeps a long frame from overshooting the target.
    float f = std::min(1.0f, GetEngine().Time().deltaTime * zoomSpeed);
    engine::Transform& t = GetTransform();
    if (currentState == State::Shrinking) {
        t.SetLocalScale(Toward(t.LocalScale(), initialLocalScale, f));
        t.SetLocalPosition(Toward(t.LocalPosition(), initialLocalPos, f));
    } else {
        t.SetLocalScale(Toward(t.LocalScale(), targetBigScale, f));
        if (auto* big = targetBigPos.Get()) t.SetPosition(Toward(t.Position(), big->GetTransform().Position(), f));
    }
}

}  // namespace game
