#pragma once
// One level node of a chapter page: its number, its place on the page, its stars and the
// playable or locked picture; choosing it opens the level popup.
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/level/chapter_item_info.h"
#include "game/level/level_item_info.h"

namespace engine {
class GameObject;
}

namespace game {

class MapLabelRenderer;
class MapSpriteRenderer;

class UILevelItem : public engine::Component {
public:
    LevelItemInfo levelItemInfo;
    ChapterItemInfo chapterItemInfo;
    engine::Ref<MapLabelRenderer> levelNumTxt;
    engine::Ref<MapSpriteRenderer> btnSpr;
    std::array<engine::Ref<engine::GameObject>, 3> stars;

    /// Time from the tap to the popup (the node's swell shows first).
    static constexpr float POPUP_DELAY = 0.1f;

    void InitUI(const LevelItemInfo& level, const ChapterItemInfo& chapter);
    /// Chooses the level: ignored when locked or while the selection marker moves.
    void OnSelect();

    /// The node's global number, chapter × 10 + level.
    int64_t GlobalNumber() const;
    bool IsLocked() const;
};

}  // namespace game
