#pragma once
// The row of golfers on the character screen: dragged sideways with friction, a rubber band
// beyond the ends, a spring back and a gentle snap; the entry at the centre steps out of the
// row and grows into the large place.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/characters/item_data.h"
#include "game/characters/item_scrolling_element.h"

namespace game {

class ItemsScrollingScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> scrollRoot;
    ItemScrollingElement* initialItem = nullptr;
    /// Builds another entry like `initialItem` (the scene is built in code, so a copy is the
    /// same recipe run again); it is re-parented under `scrollRoot` afterwards.
    std::function<ItemScrollingElement*()> copyInitialItem;
    int32_t itemsCount = 10;
    float distanceBetweenItems = 4;
    float dragMovingScale = 0.1f;
    float slideFriction = 0.35f;
    float brakeFriction = 0.5f;
    float minInputMoveStops = 1;
    float minVelocity = 0.01f;
    float rubberSize = 30;
    float edgeLerp = 5;
    float alignGridVelocityThreshold = 1;
    float alignToGridSpeed = 0.04f;
    float alignToGridSpeedMultiple = 2.8f;
    float scrollVelocity = 0;
    engine::Vec2 lastMousePos;
    engine::Vec2 lastTouchPos;
    int32_t prevSelectedItemIndex = -1;
    bool isInited = false;

    void Init();
    void Refresh();
    void SetActiveItem(int id);
    const std::shared_ptr<ItemData>& SelectedItem() const { return selectedItem; }
    void SetSelectedItem(std::shared_ptr<ItemData> item) { selectedItem = std::move(item); }
    const std::vector<ItemScrollingElement*>& ListItems() const { return listItems; }
    void SetListItems(std::vector<ItemScrollingElement*> items) { listItems = std::move(items); }

    void OnEnable() override;
    void Update() override;

    /// The nearest whole number, a half going to the even neighbour.
    static int NearestEven(float value);

private:
    bool ValidIndex(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(listItems.size()); }
    float RowX() const;
    void SetRowX(float x);
    void LeaveRow(ItemScrollingElement& item);
    void BackToRow(ItemScrollingElement& item);

    std::shared_ptr<ItemData> selectedItem;
    std::vector<ItemScrollingElement*> listItems;
    // Only a press that began on this screen drags the row: the release of the button that
    // opened it, measured against a pointer position from before, would be a flick.
    bool mousePressOwned = false;
    bool touchPressOwned = false;
};

}  // namespace game
