// The character screen of the selection scene: the golfer row in the world, the big centred
// golfer, the panel's locked and unlocked controls, and the celebration popup.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_icons.h"
#include "engine/ui/ui_style.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_purchase.h"
#include "game/characters/character_select_controller.h"
#include "game/characters/character_selection_controller.h"
#include "game/characters/showcase_figure_look.h"
#include "game/core/game_data_manager.h"
#include "game/characters/item_scrolling_element.h"
#include "game/characters/items_scrolling_screen.h"
#include "game/characters/ui_skeleton_figure.h"
#include "game/characters/ui_unlock_character_popup.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/map_sprite.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/scenes/level_select_scene.h"

namespace game {

namespace {

namespace ui_style = engine::ui_style;
using engine::AnchorPreset;
using engine::Vec2;

// The same height places the row's root and the ground in StagePicture, so a change here moves the
// golfers and their turf together.
constexpr float ROW_Y = -8.2f;               // the row stands along the bottom of the view
constexpr float ROW_SCALE = 1.0f;
// StagePicture draws its podium around this point and BuildCharacterScreen puts bigPos there,
// which keeps the big golfer on the podium.
constexpr engine::Vec3 BIG_PLACE{0, -3.6f, 0};  // the centred golfer, large, above the row
constexpr engine::Vec3 BIG_SCALE{2.7f, 2.7f, 1};
constexpr int FIGURE_ORDER = 6;

// A meadow for the golfers to stand on: far hills, the ground under the row, a podium under
// the big golfer.
MapSprite StagePicture() {
    // The shapes are painted from back to front in world units, so a later one hides the edge of
    // those before it. The draw function ignores the colour and the number it is given.
    auto picture = std::make_shared<MapPicture>();
    picture->name = "CharacterStage";
    picture->draw = [](engine::DrawList& list, engine::Color, double) {
        using engine::Color;
        const Vec2 hills[] = {{-30, ROW_Y}, {-30, -2.5f}, {-22, -0.8f}, {-13, -2.8f}, {-5, -1.2f}, {4, -3.2f},
                              {12, -0.9f}, {21, -2.6f}, {30, -1.5f}, {30, ROW_Y}};
        list.FillPolygon(hills, Color::Hex(0x9BD38A));
        // The earth runs from -12 up to just below the row: its height is -8.2 + 12 - 0.05 = 3.75,
        // so it ends at -8.25. The turf strip painted next spans -8.65 to -8.15 and covers the gap
        // up to the hills' foot at -8.2.
        list.FillRect({-30, -12, 60, ROW_Y + 12 - 0.05f}, Color::Hex(0x8A5A3B));
        list.FillRect({-30, ROW_Y - 0.45f, 60, 0.5f}, Color::Hex(0x6CC24A));
        list.FillEllipse({BIG_PLACE.x, BIG_PLACE.y}, {2.4f, 0.45f}, Color::Hex(0x6CC24A));
        list.FillEllipse({BIG_PLACE.x, BIG_PLACE.y + 0.08f}, {2.0f, 0.3f}, Color::Hex(0x8FDA6A));
    };
    return picture;
}

// Both skeletons are fetched once and shared. Copying a Looks copies two shared pointers, so
// whoever holds one keeps the data alive without a second copy of it.
struct Looks {
    std::shared_ptr<const engine::SkeletonData> normal = engine::GolferSkeleton();
    std::shared_ptr<const engine::SkeletonData> locked = engine::LockedGolferSkeleton();
};

// Makes one golfer of the row, for the first item and again for each copy the carousel asks for.
// The entry gets both looks and its target in the big preview; the figure starts in the normal
// look, and no skin is chosen here.
ItemScrollingElement* BuildEntry(engine::Scene& scene, engine::GameObject& row, engine::GameObject& bigPos,
                                 const Looks& looks) {
    engine::GameObject* o = scene.CreateObject("Golfer", &row);
    o->GetTransform().SetLocalScale({ROW_SCALE, ROW_SCALE, 1});
    auto* entry = o->AddComponent<ItemScrollingElement>();
    entry->targetBigPos = &bigPos;
    entry->targetBigScale = BIG_SCALE;
    entry->normalMat = looks.normal;
    entry->lockedMat = looks.locked;
    auto* figure = o->AddComponent<engine::SkeletonAnimation>();
    figure->sortingOrder = FIGURE_ORDER;
    figure->SetSkeletonData(looks.normal);
    figure->SetAnimation(engine::GOLFER_IDLE_ANIMATION, true);
    entry->skeleton = figure;
    return entry;
}

// Builds the whole popup under uiRoot and returns it hidden, with popupContent, skeleton and
// effect filled in. The dim is itself the popup's root object, so switching that one object shows
// or hides the shade, the panel, the stars and the button together.
UIUnlockCharacterPopup* BuildPopup(engine::Scene& scene, engine::GameObject& uiRoot, const Looks& looks) {
    engine::GameObject* popupObject = ui_style::CreateDim(uiRoot, "UIUnlockCharacterPopup")->Object();
    auto* popup = popupObject->AddComponent<UIUnlockCharacterPopup>();
    engine::Image* panel = ui_style::CreatePanel(*popupObject, "Content", AnchorPreset::Center, {0, 0}, {920, 760});
    popup->popupContent = panel->Object()->GetComponent<engine::RectTransform>();
    ui_style::CreateLabel(*panel->Object(), "Title", "New golfer!", ui_style::TITLE_SIZE, AnchorPreset::Top, {0, -40},
                          {800, 100});

    // The figure is drawn by the interface, over the panel.
    engine::GameObject* figureObject = scene.CreateObject("PopupGolfer", popupObject);
    auto* figure = figureObject->AddComponent<engine::SkeletonAnimation>();
    figure->SetSkeletonData(looks.normal);
    figure->SetAnimation(engine::GOLFER_WIN_ANIMATION, true);
    // Switched off as a world component, because the stage panel paints this skeleton through the
    // drawer; left on, it could be drawn a second time in the scene.
    figure->SetEnabled(false);
    auto* drawer = figureObject->AddComponent<UISkeletonFigure>();
    drawer->skeleton = figure;
    engine::Image* stage = ui_style::CreatePanel(*panel->Object(), "Figure", AnchorPreset::Center, {0, 10}, {420, 440});
    // The moving figure uses SetCustomDraw, while the unchanging stars and icons go through
    // SetStillCustomDraw.
    stage->SetCustomDraw([drawer](engine::DrawList& list, engine::Rect r) { drawer->DrawInto(list, r); });
    popup->skeleton = figure;

    // The celebration: gold stars around the figure once the panel has popped in.
    engine::RectTransform* effect = ui_style::CreateElement(*panel->Object(), "Effect", AnchorPreset::Center, {0, 0}, {900, 700});
    // Three mirrored pairs around the centre of a 900 by 700 area. The first pair, indices 0 and
    // 1, is 130 units large and the others 96; the outermost stars reach 380 + 48 = 428, inside
    // the area's half width of 450.
    const Vec2 starAt[6] = {{-330, 200}, {330, 200}, {-380, -40}, {380, -40}, {-250, -230}, {250, -230}};
    for (int i = 0; i < 6; ++i) {
        auto* star = ui_style::CreateElement(*effect->Object(), "Star", AnchorPreset::Center, starAt[i],
                                             {i < 2 ? 130.0f : 96.0f, i < 2 ? 130.0f : 96.0f})
                         ->Object()
                         ->AddComponent<engine::Image>();
        star->SetStillCustomDraw([](engine::DrawList& list, engine::Rect r) { engine::ui_icons::Star(list, r); });
    }
    popup->effect = effect->Object();

    ui_style::CreateButton(*panel->Object(), "BtnCloseUnlockPopup", "OK", ui_style::ButtonStyle::Primary,
                           AnchorPreset::Bottom, {0, 50}, {320, 120})
        ->onClick.Add([popup] { popup->ClosePopup(); });
    popupObject->SetActive(false);
    return popup;
}

// A white chevron for the showcase's arrow buttons, pointing the way the row moves.
void Chevron(engine::DrawList& list, engine::Rect r, bool right) {
    // Sizes follow the shorter side s, and d mirrors the x offsets about the centre. For a 100 by
    // 100 rectangle at the origin the right chevron runs (34, 20), (70, 50), (34, 80) and the left
    // one (66, 20), (30, 50), (66, 80).
    const float s = std::min(r.width, r.height), d = right ? 1.0f : -1.0f;
    const Vec2 c = r.Center();
    const Vec2 line[3] = {{c.x - d * s * 0.16f, c.y - s * 0.3f}, {c.x + d * s * 0.2f, c.y}, {c.x - d * s * 0.16f, c.y + s * 0.3f}};
    const Vec2 drop[3] = {line[0] + Vec2{0, s * 0.05f}, line[1] + Vec2{0, s * 0.05f}, line[2] + Vec2{0, s * 0.05f}};
    list.StrokePolyline(drop, s * 0.16f, engine::Color{0, 0, 0, 0.25f});
    list.StrokePolyline(line, s * 0.16f, engine::Color{1, 1, 1, 1});
}

// Lights an arrow only while its step can be taken, so the first golfer shows one way on.
class ShowcaseArrowState : public engine::Component {
public:
    engine::Ref<CharacterSelectionController> showcase;
    engine::Ref<engine::Button> left, right;
    // Reads the flags every frame instead of after a click, since the arrow keys move the same row
    // and must light or dim the buttons too. Once the showcase is gone the buttons keep their last
    // state.
    void LateUpdate() override {
        const CharacterSelectionController* s = showcase.Get();
        if (!s) return;
        if (engine::Button* b = left.Get()) b->SetInteractable(s->scrollLeft);
        if (engine::Button* b = right.Get()) b->SetInteractable(s->scrollRight);
    }
};

// Touch targets beside the podium that take the same steps as the arrow keys.
void BuildShowcaseArrows(engine::GameObject& homeUi, CharacterSelectionController& showcase) {
    constexpr float ARROW_X = 170, ARROW_Y = -10;
    // Makes the click handler for one direction. The outer function holds showcase by reference
    // and runs only inside this call; the handler it returns outlives the call, so it carries its
    // own Ref and checks it at each click.
    auto step = [&showcase](bool right) {
        engine::Ref<CharacterSelectionController> target(&showcase);
        return [target, right] {
            CharacterSelectionController* s = target.Get();
            // A refused step returns before the sound, so the click is heard only when a step was
            // taken.
            if (!s || !(right ? s->StepRight() : s->StepLeft())) return;
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
        };
    };
    auto* state = homeUi.AddComponent<ShowcaseArrowState>();
    state->showcase = &showcase;
    for (bool right : {false, true}) {
        engine::Button* button = ui_style::CreateIconButton(
            homeUi, right ? "ShowcaseRightButton" : "ShowcaseLeftButton",
            [right](engine::DrawList& l, engine::Rect r) { Chevron(l, r, right); }, ui_style::ButtonStyle::Secondary,
            AnchorPreset::Center, {right ? ARROW_X : -ARROW_X, ARROW_Y}, ui_style::MIN_TOUCH_TARGET);
        button->onClick.Add(step(right));
        level_select_detail::KeepBeside(*button->Object(), *showcase.Object());
        (right ? state->right : state->left) = button;
    }
}

// The home screen's golfer showcase, stepped with the left and right arrow keys or the arrow
// buttons beside it: the golfers stand in a row through the middle of the view and only the
// centred one is seen.
void BuildHomeShowcase(engine::Scene& scene, engine::GameObject& home, engine::GameObject* homeUi, const Looks& looks) {
    engine::GameObject* podium = scene.CreateObject("ShowcasePodium", &home);
    podium->GetTransform().SetPosition({0, -0.1f, 0});
    auto* podiumLook = podium->AddComponent<MapSpriteRenderer>();
    auto picture = std::make_shared<MapPicture>();
    picture->name = "ShowcasePodium";
    picture->draw = [](engine::DrawList& list, engine::Color, double) {
        list.FillEllipse({0, 0}, {1.7f, 0.32f}, engine::Color::Hex(0x4E9A3A, 0.55f));
    };
    podiumLook->sprite = picture;
    podiumLook->sortingOrder = FIGURE_ORDER - 1;

    engine::GameObject* rowObject = scene.CreateObject("CharacterSelectionController", &home);
    auto* showcase = rowObject->AddComponent<CharacterSelectionController>();
    auto* data = GameDataManager::Instance();
    for (int i = 0; i < engine::GOLFER_SKIN_COUNT; ++i) {
        // Two objects for each golfer: the outer one is what the showcase lists and carries the
        // look, the inner one holds the skeleton that the look is given.
        engine::GameObject* golfer = scene.CreateObject("ShowcaseGolfer" + std::to_string(i), rowObject);
        engine::GameObject* figureObject = scene.CreateObject("Figure", golfer);
        auto* figure = figureObject->AddComponent<engine::SkeletonAnimation>();
        figure->sortingOrder = FIGURE_ORDER;
        // With no data manager only golfer 0 counts as unlocked, and the others get the locked
        // skeleton.
        const bool unlocked = data ? data->GetCharacterUnlocked(i) : i == 0;
        figure->SetSkeletonData(unlocked ? looks.normal : looks.locked);
        // Skins are counted from 1 and golfers from 0: golfer 0 wears char1, golfer 2 wears char3.
        figure->SetSkin("char" + std::to_string(i + 1));
        figure->SetAnimation(engine::GOLFER_IDLE_ANIMATION, true);
        auto* look = golfer->AddComponent<ShowcaseFigureLook>();
        look->figure = figure;
        look->baseScale = 0.9f;
        showcase->m_Characters.push_back(golfer);
    }
    if (homeUi) BuildShowcaseArrows(*homeUi, *showcase);
}

}  // namespace

// Builds the world row and its carousel first, then the panel that acts on them, the home
// showcase, and last the popup and purchase, because later steps capture pointers made by earlier
// ones.
void BuildCharacterScreen(CharacterScreenSeam& seam) {
    // Each of these is needed, so a missing one leaves the screen empty instead of half built.
    // seam.ui may be null; that case is handled at the end.
    if (!seam.scene || !seam.uiRoot || !seam.map || !seam.worldRoot || !seam.bigPos) return;
    engine::Scene& scene = *seam.scene;
    // Copied out of the seam, which is a local variable of the caller: the click handlers outlive
    // it and must hold the controller's pointer itself.
    LevelSelectController* map = seam.map;
    const Looks looks;

    ui_style::CreateLabel(*seam.uiRoot, "CharactersTitle", "Golfers", ui_style::TITLE_SIZE, AnchorPreset::Top, {0, -40},
                          {900, 100});
    // Top left, where the map keeps its own buttons: along the bottom it would hide the row.
    ui_style::CreateButton(*seam.uiRoot, "ChapterMapButton", "Map", ui_style::ButtonStyle::Secondary,
                           AnchorPreset::TopLeft, {60, -40}, {260, 120})
        ->onClick.Add([map] { map->OnChapterBtnClick(); });

    // The row and the big place in the world.
    auto* stage = scene.CreateObject("CharacterStage", seam.worldRoot)->AddComponent<MapSpriteRenderer>();
    stage->sprite = StagePicture();
    stage->sortingOrder = 0;
    // Set before the KeepBeside calls below, which read this height once to work out their
    // offsets.
    seam.bigPos->GetTransform().SetPosition(BIG_PLACE);
    engine::GameObject* row = scene.CreateObject("ScrollRoot", seam.worldRoot);
    row->GetTransform().SetPosition({0, ROW_Y, 0});
    auto* carousel = scene.CreateObject("ItemsScrollingScreen", seam.worldRoot)->AddComponent<ItemsScrollingScreen>();
    carousel->scrollRoot = row;
    engine::GameObject* bigPos = seam.bigPos;
    carousel->initialItem = BuildEntry(scene, *row, *bigPos, looks);
    // A copy is built afresh by the same function and not cloned. The looks are captured by value
    // because the local ends with this call; scene, row and bigPos are only referred to, so they
    // must outlive the carousel.
    carousel->copyInitialItem = [&scene, row, bigPos, looks] { return BuildEntry(scene, *row, *bigPos, looks); };

    // The panel: the lock over a locked golfer, the price and the unlock button, or the choose button.
    engine::GameObject* panelObject = scene.CreateObject("CharacterSelectController", seam.uiRoot);
    auto* panel = panelObject->AddComponent<CharacterSelectController>();
    panel->itemsScrolling = carousel;
    auto* lock = ui_style::CreateElement(*seam.uiRoot, "LockIcon", AnchorPreset::Center, {0, -20}, {150, 150})
                     ->Object()
                     ->AddComponent<engine::Image>();
    lock->SetStillCustomDraw([](engine::DrawList& list, engine::Rect r) { engine::ui_icons::Lock(list, r); });
    panel->lockIcon = lock;
    level_select_detail::KeepBeside(*lock->Object(), *seam.bigPos);

    engine::Image* lockedPlate = ui_style::CreatePanel(*seam.uiRoot, "LockedArea", AnchorPreset::Right, {-80, 60}, {460, 330});
    panel->lockedArea = lockedPlate->Object();
    level_select_detail::KeepBeside(*lockedPlate->Object(), *seam.bigPos);
    auto* coin = ui_style::CreateElement(*lockedPlate->Object(), "PriceCoin", AnchorPreset::Top, {-80, -40}, {90, 90})
                     ->Object()
                     ->AddComponent<engine::Image>();
    coin->SetStillCustomDraw([](engine::DrawList& list, engine::Rect r) { engine::ui_icons::Coin(list, r); });
    panel->characterCoinPrice = ui_style::CreateLabel(*lockedPlate->Object(), "Price", "500", ui_style::HUD_NUMBER_SIZE,
                                                      AnchorPreset::Top, {50, -40}, {200, 90});
    panel->characterCoinBtn = ui_style::CreateButton(*lockedPlate->Object(), "BtnUnlockCharacter", "Unlock",
                                                     ui_style::ButtonStyle::Primary, AnchorPreset::Bottom, {0, 40},
                                                     {340, 120});
    panel->characterCoinBtn->onClick.Add([panel] { panel->UnlockCharacter(); });

    engine::RectTransform* unlockedArea = ui_style::CreateElement(*seam.uiRoot, "UnlockedArea", AnchorPreset::Right,
                                                                  {-80, 60}, {460, 330});
    ui_style::CreateButton(*unlockedArea->Object(), "BtnChooseCharacter", "Choose", ui_style::ButtonStyle::Primary,
                           AnchorPreset::Center, {0, 0}, {340, 130})
        ->onClick.Add([panel] { panel->SelectCharacter(); });
    panel->unlockedArea = unlockedArea->Object();
    level_select_detail::KeepBeside(*unlockedArea->Object(), *seam.bigPos);
    panel->openChapterMap = [map] { map->OpenChapterSelectionUI(true); };
    // Built now rather than at the screen's first opening, so that opening finds the golfers.
    carousel->Init();

    // The caller must have set homeObj and homeUI on the controller by now: with no homeObj the
    // showcase is left out, with no homeUI it lacks its arrow buttons.
    if (engine::GameObject* home = map->homeObj.Get()) BuildHomeShowcase(scene, *home, map->homeUI.Get(), looks);

    // The purchase belongs to the screen's manager; it shows the new coin total on its counter.
    UIUnlockCharacterPopup* popup = BuildPopup(scene, *seam.uiRoot, looks);
    // Shared because no object here owns it: the unlock handler captures the pointer and keeps the
    // purchase alive for as long as the handler exists.
    auto purchase = std::make_shared<CharacterPurchase>();
    purchase->popup = popup;
    if (UILevelSelectManager* ui = seam.ui) {
        ui->UIUnlockCharacter = popup;
        purchase->updateCoinNumber = [ui](int coins) { ui->UpdateCoinNumber(coins); };
        engine::GameObject* owner = panelObject;
        // A tap on Unlock goes to the panel, whose purchase hook asks the manager, and the manager
        // is handed this function to carry it out. The new total comes back through
        // updateCoinNumber.
        ui->unlockCharacter = [purchase, owner](int id) { purchase->UnlockCharacter(id, *owner); };
        panel->purchase = [ui](int id) { ui->UnlockCharacter(id); };
    } else {
        // With no manager the panel's hook calls the purchase directly, and updateCoinNumber stays
        // unset as there is no counter to refresh.
        panel->purchase = [purchase, panelObject](int id) { purchase->UnlockCharacter(id, *panelObject); };
    }
}

}  // namespace game
