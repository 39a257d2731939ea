#pragma once
// One golfer of the character row: small in its slot, or growing toward (and standing at)
// the large place in front of the row.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/characters/item_data.h"

namespace game {

class ItemScrollingElement : public engine::Component {
public:
    enum class State : int32_t { Small = 0, Growing = 1, Big = 2, Shrinking = 3 };

    engine::Ref<engine::GameObject> targetBigPos;
    engine::Vec3 targetBigScale{1.6f, 1.6f, 1.0f};
    float zoomSpeed = 15;
    engine::SkeletonAnimation* skeleton = nullptr;
    std::shared_ptr<const engine::SkeletonData> lockedMat;
    std::shared_ptr<const engine::SkeletonData> normalMat;
    State currentState = State::Small;
    engine::Vec3 initialLocalPos;
    engine::Vec3 initialLocalScale{1, 1, 1};
    bool playerOwnsItem = true;
    bool hasUsedItem = false;

    /// Shared so the row can find "the same record" by identity.
    const std::shared_ptr<ItemData>& GetItemData() const { return itemData; }
    void SetItemData(std::shared_ptr<ItemData> data) { itemData = std::move(data); }

    void Init();
    void UpdateCharacterSkin();
    void Grow();
    void Shrink();
    void SetState(State newState);
    void Update() override;

private:
    void ChooseLook();

    std::shared_ptr<ItemData> itemData = std::make_shared<ItemData>();
};

const char* StateName(ItemScrollingElement::State state);

}  // namespace game
