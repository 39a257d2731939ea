/*
 * Fills one page of the map from a chapter record and hands each node its level record. The page
 * stores its own copy of the record, which ChapterID reads. Nodes are filled before the controller
 * is needed, so they are set up even when there is no controller to supply pictures.
 */
#include "game/level_select/ui_chapter_item.h"

#include <algorithm>

#include "game/level_select/level_select_controller.h"
#include "game/level_select/map_sprite.h"
#include "game/level_select/ui_level_item.h"

namespace game {

void UIChapterItem::InitUI(const ChapterItemInfo* info) {
    if (!info) return;
    chapterItemInfo = *info;
    LevelSelectController* map = LevelSelectController::Instance();
    const int32_t id = info->chapterID;
    // A record from the data file is checked to have its index as id; guard the pictures anyway.
    const bool known = id >= 0 && id < 16;
    // The shorter list sets the count; nodes without a record keep what they showed.
    const std::size_t nodes = std::min(levelBtns.size(), info->levelItemInfos.size());
    for (std::size_t i = 0; i < nodes; ++i) {
        if (auto* node = levelBtns[i].Get()) node->InitUI(info->levelItemInfos[i], *info);
    }
    if (!map || !known) return;
    const auto c = static_cast<std::size_t>(id);
    if (auto* w = wayLine.Get()) {
        w->sprite = map->wayLines[id % 2 == 0 ? 0 : 1];
        w->color = map->wayLinesColor[c];
    }
    if (auto* bg = background.Get()) bg->sprite = map->chapterBgs[c];
}

UILevelItem* UIChapterItem::LevelBtn(int levelID) const {
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (levelID < 0 || static_cast<std::size_t>(levelID) >= levelBtns.size()) return nullptr;
    return levelBtns[static_cast<std::size_t>(levelID)].Get();
}

}  // namespace game
