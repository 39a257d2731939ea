/*
 * Builds the selection scene's interface on canvases stacked by order: screens and coin counter at
 * the bottom, popups above them, the loading screen on top. The builders make the elements, bind
 * their clicks to the controller, the manager or a popup, and store the parts those need in them
 * or in the returned MapUi. Handlers hold references to controller and manager, so both must
 * outlive the canvases. The link settings are loaded after the buttons are made, which therefore
 * read them only when pressed. The caller has to set homeObj, chapterSelectionObj and assetsRoot
 * on the controller beforehand.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/link_opener.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clear_placement.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_icons.h"
#include "engine/ui/ui_style.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/link_press.h"
#include "game/level_select/ui_chapter_item.h"
#include "game/level_select/ui_level_select_manager.h"
#include "game/level_select/ui_loading_screen.h"
#include "game/level_select/ui_popup_options.h"
#include "game/level_select/ui_popup_select_level.h"
#include "game/scenes/level_select_scene.h"
#include "game/services/rewarded_video_button.h"

namespace game::level_select_detail {

namespace {

using engine::AnchorPreset;
using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;
namespace ui_style = engine::ui_style;
namespace icons = engine::ui_icons;

constexpr int MAP_CANVAS_ORDER = 10;
constexpr int POPUP_CANVAS_ORDER = 20;
constexpr int LOADING_CANVAS_ORDER = 100;

// A group has no look of its own: it is stretched over its whole parent, so a screen or popup can
// be shown and hidden as one object.
engine::GameObject* Group(engine::GameObject& parent, const std::string& name) {
    return ui_style::CreateElement(parent, name, AnchorPreset::Stretch, {0, 0}, {0, 0})->Object();
}

// A button that opens one of the link settings also arms the platform's opener at its press.
engine::Button* OpensLink(engine::Button* button, UILevelSelectManager& ui, std::string LevelSelectLinks::*link) {
    auto* press = button->Object()->AddComponent<LinkPress>();
    // Fetched at the press through the member pointer, because ui.links has not been loaded yet
    // when the buttons are built; an address copied here would miss what the file says.
    press->address = [&ui, link] { return ui.links.*link; };
    press->arm = [&ui](const std::string& url, engine::Rect screenRect) {
        // Checked at the press as well: armLink is set at the end of BuildLevelSelectUi, and while
        // it is unset nothing is armed.
        if (ui.armLink) ui.armLink(url, screenRect);
    };
    return button;
}

// Arrow pointing right (or left), for the chapter buttons.
void Arrow(DrawList& list, Rect r, bool right) {
    // Sizes follow the shorter side s, and d mirrors the x offsets. For a 100 by 100 rectangle at
    // the origin the right arrow runs (28, 14), (80, 50), (28, 86) and the left one (72, 14), (20,
    // 50), (72, 86).
    const float s = std::min(r.width, r.height), cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const float d = right ? 1.0f : -1.0f;
    const std::vector<Vec2> pts = {{cx - d * s * 0.22f, cy - s * 0.36f}, {cx + d * s * 0.3f, cy},
                                   {cx - d * s * 0.22f, cy + s * 0.36f}};
    list.StrokePolyline(std::vector<Vec2>{pts[0] + Vec2{0, s * 0.06f}, pts[1] + Vec2{0, s * 0.06f}, pts[2] + Vec2{0, s * 0.06f}},
                        s * 0.17f, Color{0, 0, 0, 0.25f});
    list.StrokePolyline(pts, s * 0.17f, Color{1, 1, 1, 1});
}

// A cog for the options button.
void Cog(DrawList& list, Rect r) {
    const float s = std::min(r.width, r.height);
    const Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    std::vector<Vec2> teeth;
    // The 32 points lie 11.25 degrees apart and change radius in pairs: points 0 and 1 are at 0.46
    // s, 2 and 3 at 0.34 s, 4 and 5 out again. Four points make one tooth and its gap, so the cog
    // has 32 / 4 = 8 teeth.
    for (int i = 0; i < 32; ++i) {
        float a = i * engine::PI / 16;
        float rad = (i / 2) % 2 == 0 ? s * 0.46f : s * 0.34f;
        teeth.push_back(c + Vec2{std::cos(a), std::sin(a)} * rad);
    }
    list.FillPolygon(teeth, Color{1, 1, 1, 1});
    // The hole is only a disc in the secondary button's colour, so the cog looks pierced on that
    // style alone.
    list.FillCircle(c, s * 0.15f, ui_style::SECONDARY);
}

// A golfer's head and shoulders for the character buttons.
void GolferBadge(DrawList& list, Rect r) {
    const float s = std::min(r.width, r.height);
    const Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    list.FillEllipse(c + Vec2{0, s * 0.32f}, {s * 0.36f, s * 0.2f}, Color{1, 1, 1, 1});
    list.FillCircle(c + Vec2{0, -s * 0.06f}, s * 0.2f, Color{1, 1, 1, 1});
    list.FillEllipse(c + Vec2{s * 0.04f, -s * 0.24f}, {s * 0.26f, s * 0.08f}, Color{1, 1, 1, 1});  // cap peak
}

// The game's logo: the name under a ball in flight with its dotted arc.
void Logo(DrawList& list, Rect r) {
    // Nine points are walked and the first eight drawn as dots; the ninth stays in this variable
    // and becomes the ball. In the 760 by 300 logo the arc starts at (76, 60), peaks near (372,
    // 12) and ends at about (669, 60).
    Vec2 last;
    for (int i = 0; i <= 8; ++i) {
        const float t = i / 8.0f;
        last = {r.x + r.width * (0.1f + 0.78f * t), r.y + r.height * (0.2f - 0.16f * std::sin(t * engine::PI))};
        if (i < 8) list.FillCircle(last, 5 + 2 * t, Color{1, 1, 1, 0.5f + 0.4f * t});
    }
    // Three discs make the ball, from back to front: a soft shadow 3 units off, a dark one of
    // radius 20 and a white one of 17, which leaves an outline 3 wide.
    list.FillCircle(last + Vec2{0, 3}, 21, Color{0, 0, 0, 0.2f});
    list.FillCircle(last, 20, Color::Hex(0x1B2838));
    list.FillCircle(last, 17, Color{1, 1, 1, 1});
}

engine::Text* Title(engine::GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos,
                    AnchorPreset anchor = AnchorPreset::Top) {
    return ui_style::CreateLabel(parent, name, text, size, anchor, pos, {900, size * 1.4f});
}

// Expects map.homeObj to be set already; without it Play and Golfers keep their plain anchored
// places instead of following the world.
engine::GameObject* BuildHomeUi(engine::GameObject& root, LevelSelectController& map, UILevelSelectManager& ui) {
    engine::GameObject* home = Group(root, "HomeUI");
    engine::RectTransform* logo = ui_style::CreateElement(*home, "Logo", AnchorPreset::TopLeft, {140, -80}, {760, 300});
    logo->Object()->AddComponent<engine::Image>()->SetStillCustomDraw(Logo);
    logo->Object()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* name = ui_style::CreateLabel(*logo->Object(), "Name", "Flickmoor", 150, AnchorPreset::Center, {-40, -10}, {760, 200});
    name->SetOutline(ui_style::TEXT_OUTLINE, 10);
    ui_style::CreateLabel(*logo->Object(), "Tagline", "flick it in the hole", 44, AnchorPreset::Bottom, {-40, -30}, {760, 60});
    engine::Button* play =
        ui_style::CreateButton(*home, "PlayButton", "Play", ui_style::ButtonStyle::Primary, AnchorPreset::Left, {220, -40}, {420, 150});
    play->onClick.Add([&map] { map.OpenChaptersWithLoading(); });
    engine::Button* golfers = ui_style::CreateButton(*home, "HomeCharactersButton", "Golfers", ui_style::ButtonStyle::Secondary,
                                                     AnchorPreset::Left, {220, -230}, {420, 110});
    golfers->onClick.Add([&map] { map.OnCharacterBtnClick(); });
    // Play and Golfers stand beside the golfer showcase, also where a tall screen puts it.
    if (engine::GameObject* world = map.homeObj.Get()) {
        KeepBeside(*play->Object(), *world);
        KeepBeside(*golfers->Object(), *world);
    }
    ui_style::CreateIconButton(*home, "HomeOptionsButton", Cog, ui_style::ButtonStyle::Secondary, AnchorPreset::BottomLeft,
                               {60, 50}, 120)
        ->onClick.Add([&ui] { ui.OpenOptionsPopup(); });
    OpensLink(ui_style::CreateButton(*home, "MoreGamesButton", "More games", ui_style::ButtonStyle::Secondary,
                                     AnchorPreset::BottomLeft, {220, 50}, {330, 110}),
              ui, &LevelSelectLinks::moreGames)
        ->onClick.Add([&ui] { ui.OnMoreGameClick(); });
    // A rewarded video for coins; its reward updates the coin counter.
    engine::Button* video = ui_style::CreateButton(*home, "CoinVideoButton", "+50", ui_style::ButtonStyle::Coin,
                                                   AnchorPreset::TopRight, {-40, -150}, {250, 100});
    // The caption moves to the right to clear the icon, which takes 18 to 82 from the left edge of
    // the 250 wide button. The lookup goes by the name Label and is skipped if there is no such
    // child.
    if (auto* label = video->Object()->FindChild("Label")) label->GetTransform().SetLocalPosition({34, 0, 0});
    engine::RectTransform* videoIcon = ui_style::CreateElement(*video->Object(), "VideoIcon", AnchorPreset::Left, {18, 0}, {64, 64});
    videoIcon->Object()->AddComponent<engine::Image>()->SetStillCustomDraw(icons::Play);
    videoIcon->Object()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The component is told only the kind of reward; the +50 on the button is plain text and has
    // to be changed by hand if the amount changes.
    video->Object()->AddComponent<RewardedVideoButton>()->rewardType = static_cast<int32_t>(E::VideoRewardType::Coin);
    return home;
}

// "Chapter N" over the map, following the page in the centre.
class ChapterTitle : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    // Writes the text only when the centre page's chapter differs from the one last shown. While
    // there is no controller or page the old title stays.
    void LateUpdate() override {
        LevelSelectController* map = LevelSelectController::Instance();
        UIChapterItem* page = map ? map->currentChapterItem.Get() : nullptr;
        if (!page || !text.Get() || page->ChapterID() == shown) return;
        shown = page->ChapterID();
        text->SetText("Chapter " + std::to_string(shown + 1));
    }

private:
    // Must not equal a real chapter id: if it started at 0, a map opening on the first chapter
    // would leave the title empty.
    int shown = -2;
};

// Fills three of the five parts; the caller adds homeUI and characterSelectionUI.
MapUi BuildMapUi(engine::GameObject& root, LevelSelectController& map, UILevelSelectManager& ui) {
    MapUi parts;
    engine::GameObject* mapUi = Group(root, "ChapterSelectionUI");
    auto* title = Title(*mapUi, "ChapterTitle", "", ui_style::TITLE_SIZE, {0, -40});
    mapUi->AddComponent<ChapterTitle>()->text = title;
    ui_style::CreateIconButton(*mapUi, "MapOptionsButton", Cog, ui_style::ButtonStyle::Secondary, AnchorPreset::TopLeft,
                               {40, -40}, 116)
        ->onClick.Add([&ui] { ui.OpenOptionsPopup(); });
    ui_style::CreateIconButton(*mapUi, "MapCharactersButton", GolferBadge, ui_style::ButtonStyle::Secondary,
                               AnchorPreset::TopLeft, {180, -40}, 116)
        ->onClick.Add([&map] { map.OnCharacterBtnClick(); });
    auto* next = ui_style::CreateIconButton(*mapUi, "NextChapterButton", [](DrawList& l, Rect r) { Arrow(l, r, true); },
                                            ui_style::ButtonStyle::Primary, AnchorPreset::Right, {-30, 0}, 124);
    next->onClick.Add([&map] { map.MoveToNextChapter(); });
    auto* previous = ui_style::CreateIconButton(*mapUi, "PreviousChapterButton", [](DrawList& l, Rect r) { Arrow(l, r, false); },
                                                ui_style::ButtonStyle::Primary, AnchorPreset::Left, {30, 0}, 124);
    previous->onClick.Add([&map] { map.MoveToPreviousChapter(); });
    // The arrows page the map: they stay at its middle height, also where a tall screen puts it.
    if (engine::GameObject* world = map.chapterSelectionObj.Get()) {
        KeepBeside(*next->Object(), *world);
        KeepBeside(*previous->Object(), *world);
    }
    parts.chapterSelectionUI = mapUi;
    parts.nextChapterBtn = next->Object();
    parts.previousChapterBtn = previous->Object();
    return parts;
}

void BuildCoinCounter(engine::GameObject& root, UILevelSelectManager& ui) {
    // A point without size near the top right, from which plate, number and icon are all placed,
    // so x = 0 is the number's right end.
    engine::RectTransform* counter = ui_style::CreateElement(root, "CoinCounter", AnchorPreset::TopRight, {-100, -58}, {0, 0});
    // The plate's width is (w + 75) / 0.6 for a number w wide. Pinned at 0.8 of its width, 5
    // units left of the number's end, it grows about the middle of icon and number (whose
    // span is w + 85), so both sit centred with w / 3 + 20 of plate either side; the counter
    // stands far enough in for a four-digit plate to keep clear of the screen's edge.
    engine::RectTransform* plate = ui_style::CreateElement(*counter->Object(), "CoinPlate", AnchorPreset::Center, {-5, 0}, {200, 92});
    // For a number 40 wide the plate is 115 / 0.6 = 191.7 wide. It ends 0.2 of that to the right
    // of -5, at 33.3, and starts at -158.3. The icon's left edge is at -90 - 35 = -125, so 33.3 is
    // left on both sides.
    plate->SetPivot({0.8f, 0.5f});
    auto* plateImage = plate->Object()->AddComponent<engine::Image>();
    plateImage->SetRoundedRect(46);
    plateImage->SetColor(ui_style::PLATE);
    plateImage->SetBorder(Color{1, 1, 1, 0.25f}, 3);
    plateImage->SetRaycastTarget(false);
    auto* number = ui_style::CreateLabel(*counter->Object(), "CoinNumber", "0", ui_style::HUD_NUMBER_SIZE, AnchorPreset::Center,
                                         {0, 0}, {40, 80}, true);
    // Pinned by its right edge, so a wider number grows to the left, towards the icon.
    number->GetRectTransform()->SetPivot({1, 0.5f});
    number->SetAlignment(engine::TextAnchor::MiddleRight);
    engine::RectTransform* icon = ui_style::CreateElement(*counter->Object(), "CoinIcon", AnchorPreset::Center, {-90, 0}, {70, 70});
    auto* iconImage = icon->Object()->AddComponent<engine::Image>();
    iconImage->SetStillCustomDraw(icons::Coin);
    iconImage->SetRaycastTarget(false);
    ui.coinNumTxt = number;
    ui.coinIcon = icon;
    ui.coinBG = plate;
}

engine::RectTransform* PopupPanel(engine::GameObject& popup, engine::Image*& dim, Vec2 size) {
    // Made before the panel so that it lies behind it. The caller gets it through the reference
    // and stores it as the popup's bg.
    dim = ui_style::CreateDim(popup, "Dim", Color{0, 0, 0, 1});
    return ui_style::CreatePanel(popup, "Panel", AnchorPreset::Center, {0, 0}, size)->GetRectTransform();
}

void BuildLevelPopup(engine::GameObject& root, UILevelSelectManager& ui) {
    engine::GameObject* popupObject = Group(root, "UIPopupSelectLevel");
    auto* popup = popupObject->AddComponent<UIPopupSelectLevel>();
    engine::Image* dim = nullptr;
    engine::RectTransform* panel = PopupPanel(*popupObject, dim, {760, 640});
    ui_style::CreateLabel(*panel->Object(), "Heading", "Level", ui_style::BODY_SIZE, AnchorPreset::Top, {0, -50}, {600, 60});
    popup->levelTxt = ui_style::CreateLabel(*panel->Object(), "LevelNumber", "#1", 110, AnchorPreset::Top, {0, -110}, {600, 140});
    for (int i = 0; i < 3; ++i) {
        const Vec2 pos{(i - 1) * 150.0f, i == 1 ? 30.0f : 0.0f};
        engine::RectTransform* slot = ui_style::CreateElement(*panel->Object(), "StarSlot" + std::to_string(i), AnchorPreset::Center, pos, {130, 130});
        auto* empty = slot->Object()->AddComponent<engine::Image>();
        empty->SetStillCustomDraw([](DrawList& l, Rect r) { icons::Star(l, r, false); });
        empty->SetRaycastTarget(false);
        // The lit star is stretched over the empty one as its child: showing it covers the empty
        // star, hiding it uncovers it. No star is lit at the start.
        engine::RectTransform* lit = ui_style::CreateElement(*slot->Object(), "Star", AnchorPreset::Stretch, {0, 0}, {0, 0});
        auto* litImage = lit->Object()->AddComponent<engine::Image>();
        litImage->SetStillCustomDraw([](DrawList& l, Rect r) { icons::Star(l, r, true); });
        litImage->SetRaycastTarget(false);
        lit->Object()->SetActive(false);
        popup->stars[static_cast<std::size_t>(i)] = lit->Object();
    }
    ui_style::CreateButton(*panel->Object(), "LevelPopupPlay", "Play", ui_style::ButtonStyle::Primary, AnchorPreset::Bottom,
                           {0, 60}, {360, 130})
        ->onClick.Add([popup] { popup->OnPlayBtnClick(); });
    ui_style::CreateIconButton(*panel->Object(), "LevelPopupClose", icons::Close, ui_style::ButtonStyle::Cancel,
                               AnchorPreset::TopRight, {30, 30}, 110)
        ->onClick.Add([popup] { popup->OnCloseBtnClick(); });
    popup->popupContent = panel;
    popup->bg = dim;
    popupObject->SetActive(false);
    ui.popupSelectLevel = popup;
}

// One line of the panel: icon, label and switch share the height y, counted from the panel's top.
// The switch is handed back through toggle for the caller to bind.
void OptionRow(engine::GameObject& panel, const std::string& name, const std::string& label, engine::Image::CustomDraw icon,
               float y, engine::Toggle*& toggle) {
    engine::RectTransform* i = ui_style::CreateElement(panel, name + "Icon", AnchorPreset::Top, {-230, y}, {90, 90});
    auto* img = i->Object()->AddComponent<engine::Image>();
    img->SetStillCustomDraw(std::move(icon));
    img->SetRaycastTarget(false);
    auto* text = ui_style::CreateLabel(panel, name + "Label", label, ui_style::BODY_SIZE, AnchorPreset::Top, {-40, y}, {260, 90});
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    toggle = ui_style::CreateSwitch(panel, name + "Toggle", AnchorPreset::Top, {210, y});
}

void BuildOptionsPopup(engine::GameObject& root, UILevelSelectManager& ui) {
    engine::GameObject* popupObject = Group(root, "UIPopupOptions");
    auto* popup = popupObject->AddComponent<UIPopupOptions>();
    engine::Image* dim = nullptr;
    engine::RectTransform* panel = PopupPanel(*popupObject, dim, {760, 700});
    ui_style::CreateLabel(*panel->Object(), "Heading", "Options", ui_style::TITLE_SIZE, AnchorPreset::Top, {0, -40}, {600, 100});
    engine::Toggle* music = nullptr;
    engine::Toggle* sound = nullptr;
    // The rows are 90 high and 120 apart, which leaves 30 between them; a further row would go at
    // -410.
    OptionRow(*panel->Object(), "Music", "Music", icons::Music, -170, music);
    OptionRow(*panel->Object(), "Sound", "Sound", icons::Sound, -290, sound);
    // The new value is dropped here, as the popup's methods take no argument; the popup is given
    // the toggles themselves as bgmToggle and sfxToggle below.
    music->onValueChanged.Add([popup](bool) { popup->OnClickBGMToggleButton(); });
    sound->onValueChanged.Add([popup](bool) { popup->OnClickSFXToggleButton(); });
    OpensLink(ui_style::CreateButton(*panel->Object(), "RateUsButton", "Rate us", ui_style::ButtonStyle::Primary,
                                     AnchorPreset::Bottom, {-160, 60}, {280, 110}),
              ui, &LevelSelectLinks::rateUs)
        ->onClick.Add([popup] { popup->OnRateUsClick(); });
    OpensLink(ui_style::CreateButton(*panel->Object(), "LikeButton", "Like us", ui_style::ButtonStyle::Secondary,
                                     AnchorPreset::Bottom, {160, 60}, {280, 110}),
              ui, &LevelSelectLinks::socialPage)
        ->onClick.Add([popup] { popup->OnFacebookLikeClick(); });
    ui_style::CreateIconButton(*panel->Object(), "OptionsClose", icons::Close, ui_style::ButtonStyle::Cancel,
                               AnchorPreset::TopRight, {30, 30}, 110)
        ->onClick.Add([popup] { popup->OnCloseBtnClick(); });
    popup->popupContent = panel;
    popup->bg = dim;
    popup->bgmToggle = music;
    popup->sfxToggle = sound;
    popupObject->SetActive(false);
    ui.uIPopupOptions = popup;
}

// The reason the map cannot open, over the home screen; the home screen's buttons stay usable,
// so it takes the first of its places that hides neither a control nor the game's name.
void BuildDataError(engine::GameObject& root, LevelSelectController& map, engine::GameObject* title) {
    // Starts hidden and with an empty message; the controller receives both the object and its
    // text.
    engine::GameObject* error = Group(root, "DataError");
    engine::Image* panel = ui_style::CreatePanel(*error, "Panel", AnchorPreset::Center, {580, 150}, {680, 220});
    // The popup canvas lies in front of the home screen, so a panel that took presses would block
    // the buttons under it.
    panel->SetRaycastTarget(false);
    // Stretched over the panel and shrunk by 40 and 30, which leaves a margin of 20 at the sides
    // and 15 above and below.
    auto* text = ui_style::CreateLabel(*panel->Object(), "Message", "", 26, AnchorPreset::Stretch, {0, 0}, {-40, -30});
    auto* clear = panel->Object()->AddComponent<engine::StayClearOfControls>();
    // Under the video button, right of the showcase; low between the buttons and the golfer;
    // across the top.
    clear->places = {{580, 150}, {60, -330}, {0, 380}};
    // The logo is no control, so it has to be named here to be avoided. With no title, or one
    // without a RectTransform, the panel minds the controls alone.
    if (auto* titleRect = title ? title->GetComponent<engine::RectTransform>() : nullptr) clear->alsoAvoid.emplace_back(titleRect);
    error->SetActive(false);
    map.dataErrorObj = error;
    map.dataErrorText = text;
}

// The same loading screen as the play scene's, so every change of scene looks alike.
void BuildLoadingScreen(engine::Scene& scene, LevelSelectController& map) {
    UILoadingScreen* screen = CreateLoadingScreen(scene, LOADING_CANVAS_ORDER);
    screen->openChapterMap = [&map] { map.OpenChapterSelectionUI(true); };
    map.loadingScreen = screen;
}

}  // namespace

MapUi BuildLevelSelectUi(engine::Scene& scene, LevelSelectController& map, UILevelSelectManager& ui) {
    engine::Canvas* canvas = ui_style::CreateCanvas(scene, "LevelSelectCanvas", MAP_CANVAS_ORDER);
    engine::GameObject* root = canvas->Object();
    MapUi parts = BuildMapUi(*root, map, ui);
    parts.homeUI = BuildHomeUi(*root, map, ui);
    // Left empty here; BuildCharacterScreen fills it later.
    engine::GameObject* characterScreen = Group(*root, "CharacterScreen");
    parts.characterSelectionUI = characterScreen;
    // Placed beside the screens and not inside one of them, so it does not vanish with the screen
    // that is switched off.
    BuildCoinCounter(*root, ui);

    engine::Canvas* popups = ui_style::CreateCanvas(scene, "LevelSelectPopups", POPUP_CANVAS_ORDER);
    BuildLevelPopup(*popups->Object(), ui);
    BuildOptionsPopup(*popups->Object(), ui);
    // The logo is found by its object name, so renaming it in BuildHomeUi would quietly drop it
    // from the places to avoid.
    BuildDataError(*popups->Object(), map, parts.homeUI ? parts.homeUI->FindChild("Logo") : nullptr);
    BuildLoadingScreen(scene, map);

    engine::Resources& resources = engine::Resources::Ensure(scene.GetEngine(), map.assetsRoot);
    // If the file cannot be read the links keep their defaults. The buttons built above still see
    // the result, because they look the address up at the press.
    if (auto text = resources.LoadText(LEVEL_SELECT_LINKS_PATH)) ui.links = ParseLevelSelectLinks(text.Value());
    engine::Engine* engine = &scene.GetEngine();
    // The service is looked up at each call, so an opener registered after the scene was built is
    // still found. With none the result is false, otherwise it is whatever OpenURL reports.
    ui.openLink = [engine](const std::string& url) {
        auto* opener = engine->GetService<engine::ILinkOpener>();
        return opener && opener->OpenURL(url);
    };
    ui.armLink = [engine](const std::string& url, engine::Rect screenRect) {
        if (auto* opener = engine->GetService<engine::ILinkOpener>()) opener->ArmLink(url, screenRect);
    };
    return parts;
}

}  // namespace game::level_select_detail
