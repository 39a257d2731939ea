#pragma once
// One page of the chapter map: background, path picture and ten level nodes.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/level/chapter_item_info.h"

namespace game {

class MapSpriteRenderer;
class UILevelItem;

class UIChapterItem : public engine::Component {
public:
    /// The chapter shown; none until the first initialisation.
    std::optional<ChapterItemInfo> chapterItemInfo;
    std::vector<engine::Ref<UILevelItem>> levelBtns;
    engine::Ref<MapSpriteRenderer> wayLine;
    engine::Ref<MapSpriteRenderer> background;

    /// Draws the page; given no record, does nothing (the page keeps what it shows).
    void InitUI(const ChapterItemInfo* info);

    /// The chapter shown, -1 before the first initialisation.
    int ChapterID() const { return chapterItemInfo ? chapterItemInfo->chapterID : -1; }
    /// Node `levelID` of the page; null outside the page's nodes.
    UILevelItem* LevelBtn(int levelID) const;
};

}  // namespace game
