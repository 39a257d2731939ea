/*
 * Creates the play scene's effects and hints in code: the coin burst, a glow that follows the
 * hole, the first-play and wind tutorials, and the watch-video buttons. BuildMainGameEffects
 * builds all but the buttons and hands back the coin set; BuildRewardedVideoButtons is separate
 * because it needs a HUD whose popups already exist. Objects meant for later are built inactive
 * and reach their managers through fields. FollowHole and WindPanelArrows ask the level loader for
 * the current level at run time, so the glow and the arrows adapt to a newly loaded level.
 */
#include "game/scenes/main_game_effects.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/resources/object_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_icons.h"
#include "engine/ui/ui_style.h"
#include "game/core/e.h"
#include "game/ingame_ui/fade_alpha_tween.h"
#include "game/ingame_ui/fx_coin.h"
#include "game/ingame_ui/fx_coin_set.h"
#include "game/ingame_ui/fx_particle_items.h"
#include "game/ingame_ui/fx_sprite.h"
#include "game/ingame_ui/fx_spotlight.h"
#include "game/ingame_ui/masking_anim.h"
#include "game/ingame_ui/particle_manager.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level/finish_point.h"
#include "game/level/level_tile_loader.h"
#include "game/scenes/main_game_hud.h"
#include "game/services/rewarded_video_button.h"

namespace game {

namespace {

using engine::AnchorPreset;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace ui_style = engine::ui_style;

constexpr int TUTORIAL_CANVAS_ORDER = 15;  // over the HUD, under the loading screen
constexpr float COIN_MIN_POWER = 340;      // a force for one 0.02 s step on a 1 kg coin: 6.8 to 9 units/s
constexpr float COIN_MAX_POWER = 450;

// --- coin burst ---------------------------------------------------------------------------

void BuildPerfectEffect(engine::GameObject& parent, FXCoinSet& set) {
    engine::GameObject* perfect = parent.CreateChild("PerfectEffect");
    perfect->SetActive(false);
    auto* glow = perfect->AddComponent<FXSprite>();
    glow->shape = FXSpriteShape::Glow;
    glow->color = Color::Hex(0xFFE58A, 0.9f);
    glow->size = 3.2f;
    perfect->AddComponent<FadeAlphaTween>()->spriteRenderer = glow;
    auto* ends = perfect->AddComponent<FXEffectBase>();
    ends->lifeTime = 1.6f;  // hides itself; the burst shows it again next time

    engine::GameObject* sparkles = perfect->CreateChild("Sparkles");
    sparkles->GetTransform().SetLocalEulerAngles({-90, 0, 0});  // a fountain: up, and out to both sides
    auto* ps = sparkles->AddComponent<engine::ParticleSystem>();
    ps->sortingOrder = FXSprite::SORTING_ORDER;
    ps->duration = 0.9f;
    ps->bursts = {{0, 26}};
    ps->rateOverTime = 24;
    ps->coneAngle = 70;
    ps->startSpeedMin = 2.5f;
    ps->startSpeedMax = 6;
    ps->startSizeMin = 0.1f;
    ps->startSizeMax = 0.22f;
    ps->startLifetimeMin = 0.5f;
    ps->startLifetimeMax = 0.9f;
    ps->startColorA = Color::Hex(0xFFC83D);
    ps->startColorB = Color::Hex(0xFFF6C8);
    ps->gravityModifier = 0.45f;
    ps->look = engine::ParticleLook::Square;
    ps->startSpinMax = 720;
    ps->colorOverLifetime = engine::ParticleGradient::FadeOut();

    // Three stars that drift upward over and over while the effect lasts.
    const float xs[3] = {-0.9f, 0.0f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star = perfect->CreateChild("Star" + std::to_string(i));
        auto* sprite = star->AddComponent<FXSprite>();
        sprite->shape = FXSpriteShape::Sparkle;
        sprite->color = Color::Hex(0xFFF2B0);
        // i % 2 sets the middle star apart: the sizes are 0.55, 0.45 and 0.55, and below it starts
        // at height 0.4 where the outer two start at 0.2.
        sprite->size = 0.55f - 0.1f * static_cast<float>(i % 2);
        auto* slide = star->AddComponent<MaskingAnim>();
        slide->startPos = {xs[i], 0.2f + 0.2f * static_cast<float>(i % 2), 0};
        // The 1.3 fans the outer stars outward, from -0.9 to -1.17 and from 0.95 to about 1.24,
        // while the middle one rises straight. The tops are at 1.6, 1.9 and 2.2, so the last star
        // climbs furthest.
        slide->endPos = {xs[i] * 1.3f, 1.6f + 0.3f * static_cast<float>(i), 0};
        slide->time = 0.6f;
        slide->delayTime = 0.15f * static_cast<float>(i);
    }
    set.perfectEffect = perfect;
}

FXCoinSet* BuildCoinSet(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateObject("FXCoinSet");
    object->SetActive(false);  // the ball shows it when it is holed
    auto* set = object->AddComponent<FXCoinSet>();
    set->minPower = COIN_MIN_POWER;
    set->maxPower = COIN_MAX_POWER;
    set->trans = object;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* coinObject = object->CreateChild("Coin" + std::to_string(i));
        // Hidden on its own besides the inactive parent, so showing the set does not by itself
        // show the coins.
        coinObject->SetActive(false);
        auto* body = coinObject->AddComponent<engine::Rigidbody2D>();
        // COIN_MIN_POWER and COIN_MAX_POWER are worked out for this mass: 340 x 0.02 / 1 = 6.8
        // units/s, so a mass of 2 would halve the launch speed.
        body->SetMass(1);
        body->SetFreezeRotation(true);
        auto* sprite = coinObject->AddComponent<FXSprite>();
        sprite->shape = FXSpriteShape::Coin;
        sprite->size = 0.75f;
        auto* coin = coinObject->AddComponent<FXCoin>();
        coin->lifeTime = 1;
        coin->spriteRenderer = sprite;
        set->child.emplace_back(coinObject);
    }
    BuildPerfectEffect(*object, *set);
    return set;
}

// --- decorations --------------------------------------------------------------------------

// Keeps its object a little above the level's hole, wherever the loader put it; its sprite
// shows only while there is a hole (not over a level that could not be built).
class FollowHole : public engine::Component {
public:
    Vec3 offset{0, 1.3f, 0};
    engine::Ref<FXSprite> sprite;
    // Looks the hole up each time instead of keeping a pointer, so nothing here refers to a hole
    // of a level that was replaced. Without a hole the object stays where it was and only the
    // sprite is switched off; switching off the whole object would stop this update and the glow
    // would not come back.
    void LateUpdate() override {
        const LevelTileLoader* loader = LevelTileLoader::Instance();
        const FinishPoint* hole = loader ? loader->CurrentFinishPoint() : nullptr;
        if (hole) GetTransform().SetPosition(hole->GetTransform().Position() + offset);
        if (FXSprite* s = sprite.Get()) s->SetEnabled(hole != nullptr);
    }
};

// A warm glow behind the flag that breathes slowly, so the eye finds the target.
void BuildHoleGlow(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateObject("HoleGlow");
    auto* follow = object->AddComponent<FollowHole>();
    auto* glow = object->AddComponent<FXSprite>();
    // Off until the first LateUpdate finds a hole, so the glow does not flash at the origin.
    glow->SetEnabled(false);
    follow->sprite = glow;
    glow->shape = FXSpriteShape::Glow;
    glow->color = Color::Hex(0xFFE6A0, 0.7f);
    glow->size = 2.4f;
    glow->sortingOrder = -20;  // behind the course, over the sky: it rims the flag
    object->AddComponent<FadeAlphaTween>()->spriteRenderer = glow;
}

// --- tutorials ----------------------------------------------------------------------------

// A pointing hand with a touch ripple at its fingertip, drawn in the element's frame
// (y down). The fingertip is at the rect's top-left quarter.
void DrawHand(engine::DrawList& list, engine::Rect r) {
    const float w = r.width, h = r.height;
    const Color ink = Color::Hex(0x1B2838), skin = Color::Hex(0xFFFFFF), shade = Color::Hex(0xDCE4EE);
    const Vec2 tip{r.x + w * 0.34f, r.y + h * 0.08f};
    list.StrokeCircle(tip, w * 0.2f, w * 0.035f, Color{1, 1, 1, 0.55f});
    list.FillCircle(tip, w * 0.09f, Color{1, 1, 1, 0.35f});
    // Draws an ink rectangle larger by o on each side, 6.65 units at a width of 190, and the skin
    // over it, which leaves an outline. Later parts cover earlier ones, so the order of the calls
    // decides which outlines stay visible.
    auto part = [&](engine::Rect p, float radius) {
        const float o = w * 0.035f;
        list.FillRoundedRect({p.x - o, p.y - o, p.width + 2 * o, p.height + 2 * o}, radius + o, ink);
        list.FillRoundedRect(p, radius, skin);
    };
    part({r.x + w * 0.26f, r.y + h * 0.08f, w * 0.16f, h * 0.55f}, w * 0.08f);   // index finger
    part({r.x + w * 0.26f, r.y + h * 0.46f, w * 0.56f, h * 0.46f}, w * 0.14f);   // palm
    for (int i = 0; i < 3; ++i)                                                  // folded fingers
        part({r.x + w * (0.42f + 0.13f * i), r.y + h * (0.42f + 0.02f * i), w * 0.14f, h * 0.2f}, w * 0.07f);
    part({r.x + w * 0.1f, r.y + h * 0.56f, w * 0.26f, h * 0.14f}, w * 0.07f);    // thumb
    list.FillRoundedRect({r.x + w * 0.3f, r.y + h * 0.8f, w * 0.48f, h * 0.08f}, w * 0.04f, shade);
}

// One chevron per unit of the level's wind power, pointing the way it blows, brighter
// towards the way it blows.
void DrawWindArrows(engine::DrawList& list, engine::Rect r, int count, bool left) {
    const Color c = Color::Hex(0xBFE6FF);
    const float spacing = r.width * 0.3f, depth = r.height * 0.3f;
    // Centres the whole row: a chevron is depth wide and starts spacing after the one before. In a
    // 360 x 110 rect these are 33 and 108, so three take 2 x 108 + 33 = 249 and the first begins
    // 55.5 from the left edge.
    const float first = r.x + r.width * 0.5f - (spacing * static_cast<float>(count - 1) + depth) * 0.5f;
    for (int i = 0; i < count; ++i) {
        // Rank along the wind, 0 for the chevron furthest upwind. With wind to the left the
        // leftmost one, i = 0, gets the highest rank.
        const int downwind = left ? count - 1 - i : i;
        // Three chevrons get 0.45, 0.72 and 0.99. A single one takes full alpha, which also avoids
        // dividing by zero.
        const float alpha = count == 1 ? 1.0f : 0.45f + 0.54f * static_cast<float>(downwind) / static_cast<float>(count - 1);
        const float x = first + spacing * static_cast<float>(i);
        // Only tip and back swap with the direction; the slot from x to x + depth is the same, so
        // the row stays centred.
        const float tip = left ? x : x + depth, back = left ? x + depth : x;
        const Vec2 pts[3] = {{back, r.y + r.height * 0.2f}, {tip, r.y + r.height * 0.5f}, {back, r.y + r.height * 0.8f}};
        list.StrokePolyline(pts, r.height * 0.12f, c.WithAlpha(alpha));
    }
}

// The panel's arrows follow the level that is loaded when the panel shows, and drift the
// way its wind blows.
class WindPanelArrows : public engine::Component {
public:
    static constexpr float DRIFT = 70;
    engine::Ref<engine::Image> image;
    engine::Ref<MaskingAnim> drift;

    // Sets the ends of the drift on each showing, but changes the drawing only when the count or
    // the side differs. Without a loader or an image it leaves both as they were.
    void OnEnable() override {
        const LevelTileLoader* loader = LevelTileLoader::Instance();
        engine::Image* target = image.Get();
        if (!loader || !target) return;
        // The cast drops the fraction and the clamp bounds the result: 2.7 gives 2, 0.4 gives 1
        // and 5 gives 3.
        const int count = std::clamp(static_cast<int>(loader->CurrentWindPower()), 1, 3);
        const bool left = loader->CurrentWindDirection() == E::WindDirectionType::Left;
        if (MaskingAnim* d = drift.Get()) {
            const float y = d->startPos.y;
            d->startPos = {left ? DRIFT : -DRIFT, y, 0};
            d->endPos = {left ? -DRIFT : DRIFT, y, 0};
        }
        // Comes after the drift update so that the update is not skipped. shownCount starts at 0,
        // which the clamp cannot yield, so the first pass that gets here sets the drawing.
        if (count == shownCount && left == shownLeft) return;
        shownCount = count;
        shownLeft = left;
        // Captures by value because the drawing runs after this method has returned.
        target->SetStillCustomDraw([count, left](engine::DrawList& l, engine::Rect r) { DrawWindArrows(l, r, count, left); });
    }

private:
    int shownCount = 0;
    bool shownLeft = false;
};

engine::CanvasGroup* PassThroughGroup(engine::GameObject& object) {
    auto* group = object.AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);  // the player aims right through the hint
    return group;
}

void BuildFirstPlayTutorial(engine::GameObject& canvas, TutorialManager& tutorials) {
    engine::RectTransform* hint = ui_style::CreateElement(canvas, "TutorialHint", AnchorPreset::Stretch, {0, 0}, {0, 0});
    PassThroughGroup(*hint->Object());
    engine::RectTransform* hand = ui_style::CreateElement(*hint->Object(), "Hand", AnchorPreset::Center, {0, 0}, {190, 230});
    // DrawHand puts the tip at 0.34 of the width and 0.08 of the height, counted down from the
    // top; the pivot counts up from the bottom, hence 1 - 0.08 = 0.92. Both places must change
    // together.
    hand->SetPivot({0.34f, 0.92f});  // the fingertip sits on the anchored position
    auto* handImage = hand->Object()->AddComponent<engine::Image>();
    handImage->SetStillCustomDraw(DrawHand);
    handImage->SetRaycastTarget(false);
    hint->Object()->SetActive(false);

    engine::RectTransform* textRect = ui_style::CreateElement(canvas, "TutorialText", AnchorPreset::Top, {0, -210}, {1200, 100});
    engine::CanvasGroup* textGroup = PassThroughGroup(*textRect->Object());
    ui_style::CreateLabel(*textRect->Object(), "Label", "Drag to aim, let go to shoot!", ui_style::TITLE_SIZE * 0.8f,
                          AnchorPreset::Stretch, {0, 0}, {0, 0});
    textRect->Object()->SetActive(false);

    tutorials.tutorialObj = hint->Object();
    tutorials.handHelp = hand->Object();
    tutorials.tutorialText = textGroup;
    // Pressing and sliding forward and up, as a shot towards the flag is aimed: the ball
    // flies the way the finger moves.
    tutorials.startHandPos = {-60, -60, 0};
    // The hand moves 260 to the right and 170 up, with y counting upward here, unlike in DrawHand.
    tutorials.endHandPos = {200, 110, 0};
}

void BuildWindTutorial(engine::Scene& scene, engine::GameObject& canvas, TutorialManager& tutorials) {
    // The spotlight: an invisible mask that the backdrop cuts open around the hole.
    engine::GameObject* mask = scene.CreateObject("SpotlightMask");
    mask->SetActive(false);
    engine::GameObject* backdrop = scene.CreateObject("SpotlightBackdrop");
    backdrop->AddComponent<FXSpotlight>()->mask = mask;
    backdrop->SetActive(false);
    tutorials.masking = mask;
    tutorials.blackBG = backdrop;

    engine::RectTransform* caption = ui_style::CreateElement(canvas, "TutorialWindCaption", AnchorPreset::Top, {0, -140}, {1200, 100});
    PassThroughGroup(*caption->Object());
    ui_style::CreateLabel(*caption->Object(), "Label", "Windy hole ahead!", ui_style::TITLE_SIZE, AnchorPreset::Stretch,
                          {0, 0}, {0, 0});
    caption->Object()->SetActive(false);
    tutorials.tutorialWindObj = caption->Object();

    // The panel is modal: its dim backdrop takes every press until it is dismissed.
    engine::RectTransform* panelRoot = ui_style::CreateElement(canvas, "TutorialWindPanel", AnchorPreset::Stretch, {0, 0}, {0, 0});
    // Comes before the panel so that it lies behind it; the other order would dim the panel and
    // take the presses meant for its button.
    ui_style::CreateDim(*panelRoot->Object(), "Dim");
    engine::Image* panel = ui_style::CreatePanel(*panelRoot->Object(), "Panel", AnchorPreset::Center, {0, -50}, {1040, 620});
    engine::GameObject& p = *panel->Object();
    ui_style::CreateLabel(p, "Title", "Wind!", ui_style::TITLE_SIZE, AnchorPreset::Top, {0, -40}, {800, 100});
    engine::RectTransform* arrows = ui_style::CreateElement(p, "WindArrows", AnchorPreset::Center, {0, 95}, {360, 110});
    auto* arrowImage = arrows->Object()->AddComponent<engine::Image>();
    arrowImage->SetStillCustomDraw([](engine::DrawList& l, engine::Rect r) { DrawWindArrows(l, r, 3, false); });
    arrowImage->SetRaycastTarget(false);
    // Before the drift, so the drift starts from the side the wind comes from.
    auto* follow = arrows->Object()->AddComponent<WindPanelArrows>();
    follow->image = arrowImage;
    auto* drift = arrows->Object()->AddComponent<MaskingAnim>();
    follow->drift = drift;
    // 95 repeats the y given to the arrow row above, and WindPanelArrows keeps it when it swaps
    // the ends, so moving the row means changing all three values.
    drift->startPos = {-WindPanelArrows::DRIFT, 95, 0};
    drift->endPos = {WindPanelArrows::DRIFT, 95, 0};
    drift->time = 0.9f;
    drift->delayTime = 0.25f;
    ui_style::CreateLabel(p, "Line1", "The wind pushes the ball while it flies.", ui_style::BODY_SIZE, AnchorPreset::Center,
                          {0, -5}, {960, 60});
    ui_style::CreateLabel(p, "Line2", "Follow the arrows and aim with it!", ui_style::BODY_SIZE, AnchorPreset::Center,
                          {0, -65}, {960, 60});
    engine::Button* ok = ui_style::CreateButton(p, "TutorialWindOkButton", "Got it!", ui_style::ButtonStyle::Primary,
                                                AnchorPreset::Bottom, {0, 50}, {420, 120});
    engine::Ref<TutorialManager> ref(&tutorials);
    ok->onClick.Add([ref] {
        if (TutorialManager* t = ref.Get()) t->DeactiveTutorialWind();
    });
    panelRoot->Object()->SetActive(false);
    tutorials.tutorialWindUI = panelRoot->Object();
}

// Puts both tutorials under one manager and on one canvas, except the spotlight's mask and
// backdrop, which stand outside the canvas. The manager's object links are filled in by the two
// builders, so both must run before a tutorial is shown.
void BuildTutorials(engine::Scene& scene) {
    auto* tutorials = scene.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    engine::Canvas* canvas = ui_style::CreateCanvas(scene, "TutorialCanvas", TUTORIAL_CANVAS_ORDER);
    BuildFirstPlayTutorial(*canvas->Object(), *tutorials);
    BuildWindTutorial(scene, *canvas->Object(), *tutorials);
}

// --- watch-video buttons ------------------------------------------------------------------

void AddCoinVideoButton(engine::GameObject* popup, const std::string& name) {
    // Relies on the popup having a child named Panel; without it, or without a popup, no button is
    // added and nothing is reported.
    engine::GameObject* panel = popup ? popup->FindChild("Panel") : nullptr;
    if (!panel) return;
    // Beside the coin total: watch a video, get 50 more.
    engine::Button* button = ui_style::CreateButton(*panel, name, "+50", ui_style::ButtonStyle::Coin, AnchorPreset::TopRight,
                                                    {-24, -420}, {196, 110});
    engine::RectTransform* mark = ui_style::CreateElement(*button->Object(), "Icon", AnchorPreset::Left, {18, 0}, {54, 54});
    auto* markImage = mark->Object()->AddComponent<engine::Image>();
    markImage->SetStillCustomDraw(engine::ui_icons::Play);
    markImage->SetRaycastTarget(false);
    // Moves the text 28 to the right to make room for the icon, which takes 18 to 72 of the
    // button's 196 units. A button without a child named Label is left as it is.
    if (auto* label = button->Object()->FindChild("Label")) label->GetComponent<engine::RectTransform>()->SetAnchoredPosition({28, 0});
    button->Object()->AddComponent<RewardedVideoButton>()->rewardType = static_cast<int32_t>(E::VideoRewardType::Coin);
}

}  // namespace

// Items are registered with the pool before the ParticleManager is created, and a scene without an
// ObjectPool skips that step. The returned set is still hidden; it belongs to its scene object, so
// the caller only keeps the pointer.
FXCoinSet* BuildMainGameEffects(engine::Scene& scene) {
    if (engine::GameObject* poolObject = scene.Find("ObjectPool"))
        if (auto* pool = poolObject->GetComponent<engine::ObjectPool>()) RegisterParticleItems(*pool);
    scene.CreateObject("ParticleManager")->AddComponent<ParticleManager>();
    FXCoinSet* coins = BuildCoinSet(scene);
    BuildHoleGlow(scene);
    BuildTutorials(scene);
    return coins;
}

// Call it once per HUD, since each call adds further components and buttons. The parts are
// optional: the save button is handled even when hud is null, and a missing win or lose popup
// skips only its own button.
void BuildRewardedVideoButtons(const MainGameHud& built) {
    if (built.saveMeButton)
        built.saveMeButton->AddComponent<RewardedVideoButton>()->rewardType = static_cast<int32_t>(E::VideoRewardType::SaveMe);
    UIInGameManager* hud = built.hud;
    if (!hud) return;
    if (UIPopupWin* win = hud->uIPopupWin.Get()) AddCoinVideoButton(win->Object(), "BtnWinCoinVideo");
    if (UIPopupLose* lose = hud->uIPopupLose.Get()) AddCoinVideoButton(lose->Object(), "BtnLoseCoinVideo");
}

}  // namespace game
