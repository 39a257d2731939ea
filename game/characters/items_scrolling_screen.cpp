/*
 * Turns mouse or touch drags into the x position of a row of golfers and keeps the entry nearest
 * the centre out of the row, enlarged. Init lays the entries out at multiples of
 * distanceBetweenItems, so entry k is centred when the row stands at x = -k *
 * distanceBetweenItems. Update moves the row each frame, then reads the centred index back from x
 * and swaps entries when it changes; Refresh jumps straight to selectedItem instead. Both rely on
 * prevSelectedItemIndex to tell which entry is out of the row and has to go back first.
 */
#include "game/characters/items_scrolling_screen.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/characters/character_select_controller.h"
#include "game/core/game_data_manager.h"

namespace game {

// Odd results are possible too: 2.6 gives 3, while 2.5 gives 2 and 3.5 gives 4.
int ItemsScrollingScreen::NearestEven(float value) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

float ItemsScrollingScreen::RowX() const {
    auto* root = scrollRoot.Get();
    return root ? root->GetTransform().LocalPosition().x : 0.0f;
}

void ItemsScrollingScreen::SetRowX(float x) {
    if (auto* root = scrollRoot.Get()) {
        engine::Vec3 p = root->GetTransform().LocalPosition();
        root->GetTransform().SetLocalPosition({x, p.y, p.z});
    }
}

void ItemsScrollingScreen::LeaveRow(ItemScrollingElement& item) {
    // The big figure stands in front of the row, so it must not scroll with it.
    auto* root = scrollRoot.Get();
    if (root) item.GetTransform().SetParent(root->GetTransform().Parent(), true);
}

void ItemsScrollingScreen::BackToRow(ItemScrollingElement& item) {
    if (auto* root = scrollRoot.Get()) item.GetTransform().SetParent(&root->GetTransform(), true);
}

void ItemsScrollingScreen::Init() {
    if (isInited) return;
    scrollVelocity = 0;
    if (static_cast<int32_t>(listItems.size()) != itemsCount) {
        listItems.clear();
        SetRowX(0);
        for (int32_t i = 0; i < itemsCount; ++i) {
            // Entry 0 is initialItem itself. A null entry ends the loop, so the list gets no nulls
            // and the ids keep matching the indexes.
            ItemScrollingElement* item = i == 0 ? initialItem : (copyInitialItem ? copyInitialItem() : nullptr);
            if (!item) {
                spdlog::error("character row: entry {} could not be built", i);
                break;
            }
            auto data = std::make_shared<ItemData>();
            data->id = i;
            item->SetItemData(data);
            BackToRow(*item);
            item->GetTransform().SetLocalPosition({static_cast<float>(i) * distanceBetweenItems, 0, 0});
            item->Init();
            listItems.push_back(item);
        }
    }
    Refresh();
    isInited = true;
}

void ItemsScrollingScreen::Refresh() {
    if (ValidIndex(prevSelectedItemIndex)) {
        ItemScrollingElement& previous = *listItems[static_cast<std::size_t>(prevSelectedItemIndex)];
        BackToRow(previous);
        previous.SetState(ItemScrollingElement::State::Small);
        prevSelectedItemIndex = -1;
    }
    for (std::size_t k = 0; k < listItems.size(); ++k) {
        ItemScrollingElement& item = *listItems[k];
        // Records are matched by pointer, not by id: a selectedItem that is a separate copy finds
        // no entry, and the row stays where it is.
        if (!selectedItem || item.GetItemData() != selectedItem) continue;
        prevSelectedItemIndex = static_cast<int32_t>(k);
        LeaveRow(item);
        item.SetState(ItemScrollingElement::State::Big);
        // Entry 3 at spacing 4 puts the row at -12. With the row at rest, Update reads index 3
        // back, equal to prevSelectedItemIndex, and starts no second growth.
        SetRowX(-(distanceBetweenItems * static_cast<float>(k)));
        item.UpdateCharacterSkin();
        break;
    }
    if (auto* panel = CharacterSelectController::Instance()) {
        if (selectedItem) {
            panel->UpdateUI(selectedItem->id);
        } else if (auto* data = GameDataManager::Instance()) {
            panel->UpdateUI(data->GetSelectedCharacter());
        }
    }
}

void ItemsScrollingScreen::SetActiveItem(int id) {
    for (ItemScrollingElement* item : listItems) {
        if (item->GetItemData()->id != id) continue;
        selectedItem = item->GetItemData();
        Refresh();
        return;
    }
    spdlog::warn("No item with id : {}", id);
}

void ItemsScrollingScreen::OnEnable() {
    // A press that began while the screen was hidden (the one that opened it) is not ours,
    // and nothing carries the row on from the last visit.
    mousePressOwned = false;
    touchPressOwned = false;
    scrollVelocity = 0;
}

void ItemsScrollingScreen::Update() {
    engine::Engine& e = GetEngine();
    const engine::Input& input = e.GetInput();
    const float s = distanceBetweenItems;
    const float n = static_cast<float>(listItems.size());
    const float L = s * (n - 1);
    const float dt = e.Time().deltaTime;
    float x = RowX();

    float d = 0;
    bool mouseHeld = false;
    if (input.GetMouseButtonDown(0)) {
        mousePressOwned = true;
        mouseHeld = true;
        scrollVelocity *= brakeFriction;
        lastMousePos = input.MousePosition();
    } else if (mousePressOwned && (input.GetMouseButtonUp(0) || input.GetMouseButton(0))) {
        mouseHeld = input.GetMouseButton(0);
        d = input.MousePosition().x - lastMousePos.x;
        lastMousePos = input.MousePosition();
    }
    if (!input.GetMouseButton(0)) mousePressOwned = false;
    bool touchHeld = false;
    if (input.TouchCount() > 0) {
        const engine::Touch& touch = input.GetTouch(0);
        if (touch.began) touchPressOwned = true;
        if (touchPressOwned) {
            if (touch.phase == engine::TouchPhase::Moved) d = touch.position.x - lastTouchPos.x;
            else if (touch.phase == engine::TouchPhase::Stationary) scrollVelocity *= brakeFriction;
            touchHeld = touch.phase != engine::TouchPhase::Ended;
        }
        lastTouchPos = touch.position;
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) touchPressOwned = false;
    } else {
        touchPressOwned = false;
    }
    const bool held = mouseHeld || touchHeld;
    const int width = std::max(1, input.ScreenWidth());
    // Dividing by the screen width makes the same fraction of the screen move the row equally at
    // any resolution: 20 pixels on a width of 916 give 20 * 0.1 * 458 / 916 = 1.
    const float m = d * dragMovingScale * 458.0f / static_cast<float>(width);

    if (held) {
        scrollVelocity = m;
        // Only a pull further outward is damped: 10 past the end leaves 30 / 40 of the movement,
        // 30 past it leaves half.
        if (x > 0 && scrollVelocity > 0) scrollVelocity *= rubberSize / (rubberSize + x);
        else if (x < -L && scrollVelocity < 0) scrollVelocity *= rubberSize / (rubberSize + (-L - x));
    } else {
        if (std::fabs(d) > minInputMoveStops) scrollVelocity += m;
        if (x > -L && x < 0 && scrollVelocity < alignGridVelocityThreshold) {
            // Example with spacing 4: x = -9 has target -8, p = 0.16 and a dead zone of 0.448, so
            // the velocity gains 0.16. Inside the dead zone nothing pushes, which lets the row
            // come to rest.
            float target = static_cast<float>(NearestEven(x / s)) * s;
            float p = s * alignToGridSpeed;
            if (x < target - p * alignToGridSpeedMultiple) scrollVelocity += p;
            else if (x > target + p * alignToGridSpeedMultiple) scrollVelocity -= p;
        }
        // Capped at 1 so that a long frame lands on the end instead of overshooting it.
        float f = std::min(1.0f, dt * edgeLerp);
        if (x > 0) {
            scrollVelocity = 0;
            x += (0 - x) * f;
        } else if (x < -L) {
            scrollVelocity = 0;
            x += (-L - x) * f;
        }
    }

    // Velocity is distance per frame. The row moves by the value before friction; a lone push of 1
    // goes on as 0.35, 0.12, 0.04, 0.015 and then 0.
    float v = scrollVelocity;
    scrollVelocity = v * slideFriction;
    if (std::fabs(scrollVelocity) <= minVelocity) scrollVelocity = 0;
    float newX = std::clamp(x + v, -(s * static_cast<float>(itemsCount)), s);
    SetRowX(newX);

    // The clamp lets x reach one spacing past either end, so c can be -1 or itemsCount. No entry
    // is out of the row then, and selectedItem keeps the last golfer.
    int c = s != 0 ? NearestEven(-newX / s) : 0;
    if (c == prevSelectedItemIndex) return;
    if (ValidIndex(prevSelectedItemIndex)) {
        ItemScrollingElement& previous = *listItems[static_cast<std::size_t>(prevSelectedItemIndex)];
        BackToRow(previous);
        previous.Shrink();
    }
    if (ValidIndex(c)) {
        ItemScrollingElement& next = *listItems[static_cast<std::size_t>(c)];
        LeaveRow(next);
        next.Grow();
        selectedItem = next.GetItemData();
    }
    prevSelectedItemIndex = c;
}

}  // namespace game
