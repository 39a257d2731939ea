#pragma once
// The level popup: the level's number and stars, a play button and a close button.
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/level/chapter_item_info.h"
#include "game/level/level_item_info.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIPopupSelectLevel : public engine::Component {
public:
    engine::Ref<engine::Text> levelTxt;
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    engine::Ref<engine::RectTransform> popupContent;
    engine::Ref<engine::Image> bg;
    float animTime = 0.35f;

    void OpenPopup(const LevelItemInfo& levelItemInfo, const ChapterItemInfo& chapterItemInfo);
    void RefreshUI(const LevelItemInfo& levelItemInfo, const ChapterItemInfo& chapterItemInfo);
    void OnCloseBtnClick();
    void OnPlayBtnClick();
};

}  // namespace game
