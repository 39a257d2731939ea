/*
 * Builds the selection scene in code: camera, layers and physics, the home world, three map pages
 * side by side with ten level nodes each, the overlays, and the hook-up of interface and character
 * screen. One LevelSelectController collects the pieces, and later steps read what earlier ones
 * stored in it, so the order of the build matters. The home and chapter worlds must be stored
 * before the interface is built, because some of its buttons are tied to their heights. The
 * interface in turn comes before the character screen, which is placed inside it.
 */
#include "game/scenes/level_select_scene.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_anchor.h"
#include "game/camera/width_keeping_camera.h"
#include "game/level_select/level_node_pick.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/map_pictures.h"
#include "game/level_select/map_sprite.h"
#include "game/level_select/map_view_fill.h"
#include "game/level_select/swipe_manager.h"
#include "game/level_select/ui_chapter_item.h"
#include "game/level_select/ui_level_item.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/scenes/persistent_managers.h"
#include "game/scenes/scene_setup.h"

namespace game {

namespace {

namespace pictures = map_pictures;
using engine::Vec3;

// Pages sit one background width apart, so neighbours never show on a wide screen.
constexpr float SLOT_SPACING = pictures::PAGE_SIZE.x;
// The pictures are stacked by these numbers, from a page's background up to the overlays that
// cover nodes, stars and marker alike.
constexpr int BACKGROUND_ORDER = 0, WAY_ORDER = 1, NODE_ORDER = 2, STAR_ORDER = 3, NUMBER_ORDER = 4,
              MARKER_ORDER = 5, OVERLAY_ORDER = 8;
// The sky above a page reaches a little way down over the page's own top row, of the same
// colour, so no seam shows between them.
constexpr float SKY_OVERLAP = 0.05f;

// A null sprite leaves the renderer without a picture for now. Node pictures, page backgrounds and
// way lines start like that; the sets they are chosen from are given to the controller.
MapSpriteRenderer* AddSprite(engine::GameObject& object, MapSprite sprite, int order) {
    auto* r = object.AddComponent<MapSpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

// Makes one level button: a collider for picking it, and a picture, a number and three stars
// handed to the UILevelItem. Each star is its own object and starts hidden, so it can be lit
// alone.
UILevelItem* BuildNode(engine::Scene& scene, engine::GameObject& page, int i, const MapSprite& star) {
    engine::GameObject* node = scene.CreateObject("Level" + std::to_string(i), &page);
    node->SetLayer(LEVEL_SELECT_BTN_LAYER_INDEX);  // before the collider joins the world
    auto* item = node->AddComponent<UILevelItem>();
    node->AddComponent<engine::CircleCollider2D>()->SetRadius(pictures::NODE_RADIUS);
    item->btnSpr = AddSprite(*scene.CreateObject("Picture", node), nullptr, NODE_ORDER);
    engine::GameObject* number = scene.CreateObject("Number", node);
    number->GetTransform().SetLocalPosition({0, 0.16f, 0});
    auto* label = number->AddComponent<MapLabelRenderer>();
    label->sortingOrder = NUMBER_ORDER;
    item->levelNumTxt = label;
    const Vec3 starPos[3] = {{-0.62f, -0.92f, 0}, {0, -1.08f, 0}, {0.62f, -0.92f, 0}};
    for (int s = 0; s < 3; ++s) {
        engine::GameObject* o = scene.CreateObject("Star" + std::to_string(s), node);
        o->GetTransform().SetLocalPosition(starPos[s]);
        AddSprite(*o, star, STAR_ORDER);
        o->SetActive(false);
        item->stars[static_cast<std::size_t>(s)] = o;
    }
    return item;
}

UIChapterItem* BuildPage(engine::Scene& scene, engine::GameObject& parent, int slot, const MapSprite& star) {
    engine::GameObject* pageObject = scene.CreateObject("Page" + std::to_string(slot), &parent);
    // Slots 0, 1 and 2 stand at -SLOT_SPACING, 0 and +SLOT_SPACING. BuildLevelSelectObjects fills
    // chapterItemsPos with the same sum, and the two must stay equal.
    pageObject->GetTransform().SetLocalPosition({(slot - 1) * SLOT_SPACING, 0, 0});
    auto* page = pageObject->AddComponent<UIChapterItem>();
    page->background = AddSprite(*scene.CreateObject("Background", pageObject), nullptr, BACKGROUND_ORDER);
    // A screen taller than 16:9 sees over the top of the picture: the sky's top colour goes on.
    auto* skyAbove = scene.CreateObject("SkyAbove", pageObject)->AddComponent<MapViewFill>();
    skyAbove->areaMin = {-pictures::PAGE_SIZE.x / 2, pictures::PAGE_SIZE.y / 2 - SKY_OVERLAP};
    skyAbove->areaMax = {pictures::PAGE_SIZE.x / 2, MapViewFill::UNBOUNDED};
    // Asked for through a function, so the colour can follow the page when it is given another
    // chapter.
    skyAbove->color = [page] { return pictures::SkyTopColor(page->ChapterID()); };
    skyAbove->sortingOrder = BACKGROUND_ORDER;
    page->wayLine = AddSprite(*scene.CreateObject("WayLine", pageObject), nullptr, WAY_ORDER);
    for (int i = 0; i < 10; ++i) page->levelBtns.emplace_back(BuildNode(scene, *pageObject, i, star));
    return page;
}

// Stores homeObj and the golfer in the controller, and has to run before the interface is built:
// BuildHomeUi and the golfer showcase look homeObj up.
void BuildHomeWorld(engine::Scene& scene, LevelSelectController& map, const MapSprite& backdrop) {
    engine::GameObject* home = scene.CreateObject("HomeWorld");
    AddSprite(*scene.CreateObject("Backdrop", home), backdrop, BACKGROUND_ORDER);
    engine::GameObject* golferObject = scene.CreateObject("HomeGolfer", home);
    golferObject->GetTransform().SetLocalPosition({8.5f, -7.0f, 0});
    golferObject->GetTransform().SetLocalScale({3.2f, 3.2f, 1});
    auto* golfer = golferObject->AddComponent<engine::SkeletonAnimation>();
    golfer->sortingOrder = NODE_ORDER;
    golfer->SetSkeletonData(engine::GolferSkeleton());
    golfer->SetSkin("char1");
    golfer->SetAnimation(engine::GOLFER_IDLE_ANIMATION, true);
    map.homeObj = home;
    map.characterAnim = golfer;
}

}  // namespace

// Turns the element's laid-out height into an offset from the target and hands it to a
// WorldAnchor. An element at 60 beside a target at world height -3.6 gets 60 + 3.6 * 54 = 254.4.
// Both heights are read once, so place element and target first; an element without a
// RectTransform is left as it is.
void level_select_detail::KeepBeside(engine::GameObject& element, engine::GameObject& target) {
    constexpr float REFERENCE_CANVAS_UNITS_PER_WORLD_UNIT = 1080.0f / 20.0f;
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return;
    auto* anchor = element.AddComponent<engine::WorldAnchor>();
    anchor->target = &target;
    anchor->offset = rect->AnchoredPosition().y - target.GetTransform().Position().y * REFERENCE_CANVAS_UNITS_PER_WORLD_UNIT;
}

LevelSelectController* BuildLevelSelectObjects(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    // The nodes set their layer by index, so the layers are defined before any node exists.
    DefineLevelSelectLayers(engine.Layers());
    // Added before any node collider is made, and only when the engine has none, so building the
    // scene again does not add another world.
    if (!engine.GetSystem<engine::PhysicsWorld>()) engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine));
    engine::EventSystem::Ensure(engine);

    engine::GameObject* cameraObject = scene.CreateObject("MapCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Hex(0x5DB8F5);
    cameraObject->AddComponent<WidthKeepingCamera>();  // the map is laid out for 16:9

    auto* map = scene.CreateObject("LevelSelectController")->AddComponent<LevelSelectController>();
    // Without the service, or with an empty folder, the controller keeps its own default.
    // BuildLevelSelectUi loads the link file through this root, so it must be set before that
    // call.
    if (auto* setup = engine.GetService<SceneSetup>(); setup && !setup->assetsDir.empty()) map->assetsRoot = setup->assetsDir;
    map->chapterBgs = pictures::ChapterBackgrounds();
    map->wayLines = pictures::WayLines();
    map->wayLinesColor = pictures::WayLineColors();
    map->levelBtnSprites = pictures::LevelButtonSprites();
    for (int s = 0; s < 3; ++s) map->chapterItemsPos[static_cast<std::size_t>(s)] = {(s - 1) * SLOT_SPACING, 0, 0};

    BuildHomeWorld(scene, *map, pictures::HomeBackdrop());

    engine::GameObject* chapters = scene.CreateObject("ChapterSelection");
    // One picture is shared by all 3 * 10 * 3 = 90 star sprites.
    const MapSprite star = pictures::StarPicture();
    for (int s = 0; s < 3; ++s) map->uIChapterItems[static_cast<std::size_t>(s)] = BuildPage(scene, *chapters, s, star);
    engine::GameObject* marker = scene.CreateObject("LevelSelectionIcon", chapters);
    AddSprite(*marker, pictures::SelectionMarkerPicture(), MARKER_ORDER);
    map->levelSelectionIcon = marker;
    engine::GameObject* locked = scene.CreateObject("ChapterLockedArea", chapters);
    // The veil darkens the whole screen, however tall; the lock stands over it on the page.
    auto* veil = locked->AddComponent<MapViewFill>();
    veil->color = [] { return pictures::LOCKED_VEIL; };
    veil->sortingOrder = OVERLAY_ORDER;
    // Has the same order number as the veil, so the number alone does not put it in front; the
    // veil is made first.
    AddSprite(*scene.CreateObject("Lock", locked), pictures::LockedAreaPicture(), OVERLAY_ORDER);
    locked->SetActive(false);
    map->chapterLockedArea = locked;
    engine::GameObject* allClear = scene.CreateObject("AllClear", chapters);
    AddSprite(*allClear, pictures::AllClearPicture(), OVERLAY_ORDER);
    engine::GameObject* cheer = scene.CreateObject("Cheer", allClear);
    cheer->GetTransform().SetLocalPosition({1.6f, -7.6f, 0});
    auto* cheerText = cheer->AddComponent<MapLabelRenderer>();
    cheerText->text = "Every level won!";
    cheerText->characterSize = 1.3f;
    cheerText->color = engine::Color::Hex(0xFFC83D);
    cheerText->outlineWidth = 0.14f;
    cheerText->sortingOrder = OVERLAY_ORDER;
    allClear->SetActive(false);
    map->allClearObj = allClear;
    map->chapterSelectionObj = chapters;

    engine::GameObject* characters = scene.CreateObject("CharacterSelection");
    engine::GameObject* bigPos = scene.CreateObject("BigPos", characters);
    map->characterSelectionObj = characters;
    map->bigPos = bigPos;

    scene.CreateObject("SwipeManager")->AddComponent<SwipeManager>();

    auto* ui = scene.CreateObject("UILevelSelect")->AddComponent<UILevelSelectManager>();
    level_select_detail::MapUi parts = level_select_detail::BuildLevelSelectUi(scene, *map, *ui);
    // The controller needs homeUI at this point already: BuildCharacterScreen reads it from there
    // for the showcase arrows.
    map->homeUI = parts.homeUI;
    map->chapterSelectionUI = parts.chapterSelectionUI;
    map->characterSelectionUI = parts.characterSelectionUI;
    map->nextChapterBtn = parts.nextChapterBtn;
    map->previousChapterBtn = parts.previousChapterBtn;

    // Positional, in the order the struct declares its fields. The three objects in the middle
    // have the same type, so swapping the world root, the interface root and the big place would
    // still compile.
    CharacterScreenSeam seam{&scene, characters, parts.characterSelectionUI, bigPos, map, ui};
    BuildCharacterScreen(seam);

    // Until the scene shows a screen (its controller's first frame), nothing but the sky.
    chapters->SetActive(false);
    characters->SetActive(false);
    return map;
}

// The managers go first, as building the showcase already asks GameDataManager which golfers are
// unlocked.
void BuildLevelSelectScene(engine::Scene& scene) {
    BuildPersistentManagers(scene);
    BuildLevelSelectObjects(scene);
}

}  // namespace game
