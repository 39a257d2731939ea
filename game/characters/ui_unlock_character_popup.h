#pragma once
// The celebration after buying a golfer: the new figure pops in, then fireworks.
#include "engine/core/component.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/rect_transform.h"

namespace game {

class UIUnlockCharacterPopup : public engine::Component {
public:
    engine::RectTransform* popupContent = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::GameObject* effect = nullptr;

    void OpenPopup(int characterID);
    void ClosePopup();
};

}  // namespace game
