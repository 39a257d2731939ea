// The character screen of the selection scene. For now a titled screen with the way back to
// the chapter map; the golfer carousel and the coin purchase are built here.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_style.h"
#include "game/level_select/level_select_controller.h"
#include "game/scenes/level_select_scene.h"

namespace game {

void BuildCharacterScreen(CharacterScreenSeam& seam) {
    namespace ui_style = engine::ui_style;
    if (!seam.uiRoot || !seam.map) return;
    ui_style::CreateLabel(*seam.uiRoot, "CharactersTitle", "Golfers", ui_style::TITLE_SIZE, engine::AnchorPreset::Top,
                          {0, -40}, {900, 100});
    LevelSelectController* map = seam.map;
    ui_style::CreateButton(*seam.uiRoot, "ChapterMapButton", "Map", ui_style::ButtonStyle::Primary,
                           engine::AnchorPreset::BottomLeft, {60, 50}, {260, 120})
        ->onClick.Add([map] { map->OnChapterBtnClick(); });
}

}  // namespace game
