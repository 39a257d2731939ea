#pragma once
// The selection scene, authored in code: the home screen (logo, golfer, play, golfers, options
// and more-games buttons), the chapter map (three pages in their slots, ten nodes each, the
// marker, the next and previous buttons, the locked overlay), the coin counter, the level and
// options popups, the character screen's place and the loading screen. Object names are the
// ones scripts click (README: click targets).
namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class LevelSelectController;
class UILevelSelectManager;

void BuildLevelSelectScene(engine::Scene& scene);
/// The scene without the persistent managers (tests and benchmarks bring their own).
LevelSelectController* BuildLevelSelectObjects(engine::Scene& scene);

/// What the character screen is built into. The screen's world objects go under `worldRoot`
/// (the controller's characterSelectionObj), its interface under `uiRoot` (characterSelectionUI,
/// the object named "CharacterScreen"), the large preview under `bigPos`.
struct CharacterScreenSeam {
    engine::Scene* scene = nullptr;
    engine::GameObject* worldRoot = nullptr;
    engine::GameObject* uiRoot = nullptr;
    engine::GameObject* bigPos = nullptr;
    LevelSelectController* map = nullptr;
    UILevelSelectManager* ui = nullptr;
};

/// Fills the character screen (game/scenes/level_select_characters.cpp). It must give the
/// player a way back to the chapter map (LevelSelectController::OnChapterBtnClick).
void BuildCharacterScreen(CharacterScreenSeam& seam);

namespace level_select_detail {

struct MapUi {
    engine::GameObject* homeUI = nullptr;
    engine::GameObject* chapterSelectionUI = nullptr;
    engine::GameObject* characterSelectionUI = nullptr;
    engine::GameObject* nextChapterBtn = nullptr;
    engine::GameObject* previousChapterBtn = nullptr;
};

/// The interface canvas: home, map and character screen interfaces, coin counter, popups, the
/// data error panel and the loading screen, bound to `map` and `ui`.
MapUi BuildLevelSelectUi(engine::Scene& scene, LevelSelectController& map, UILevelSelectManager& ui);

/// Keeps an interface element anchored at its parent's middle height as far above or below
/// `target` as the 16:9 screen it is laid out for shows it (there the camera's centre is at
/// height 0 and 20 world units fill the 1080 canvas units), on every screen shape.
void KeepBeside(engine::GameObject& element, engine::GameObject& target);

}  // namespace level_select_detail

}  // namespace game
