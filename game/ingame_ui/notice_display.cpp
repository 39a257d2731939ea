/*
 * Keeps one current notice and a queue behind it, shown through a single panel that is reused.
 * Enqueue either extends a matching notice, begins a new one at once or queues it; Update ages the
 * current one and begins the next when it expires. An empty current text is the mark for nothing
 * showing, so an empty notice must never get in.
 */
#include "game/ingame_ui/notice_display.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"

namespace game {

namespace ui_style = engine::ui_style;

namespace {

constexpr float NOTICE_BOTTOM = 8;
constexpr float NOTICE_HEIGHT = 84;

}  // namespace

NoticeDisplay* NoticeDisplay::Instance() { return engine::SceneInstance<NoticeDisplay>::Get(); }

// Null only when there is no active scene, in which case Show drops the message. A new display
// registers itself in Awake, which is how Instance finds it later.
NoticeDisplay* NoticeDisplay::Ensure(engine::Engine& engine) {
    if (NoticeDisplay* d = Instance()) return d;
    engine::Scene* scene = engine.Scenes().ActiveScene();
    if (!scene) return nullptr;
    engine::Canvas* canvas = ui_style::CreateCanvas(*scene, "NoticeCanvas", SORTING_ORDER);
    return canvas->Object()->AddComponent<NoticeDisplay>();
}

void NoticeDisplay::Show(engine::Engine& engine, const std::string& text, float seconds) {
    if (NoticeDisplay* d = Ensure(engine)) d->Enqueue(text, seconds);
}

void NoticeDisplay::Awake() {
    engine::SceneInstance<NoticeDisplay>::Register(this);
    Build();
}

void NoticeDisplay::Build() {
    // A dark pill along the bottom edge, low and slim enough to stay clear of the end popups'
    // round buttons (their lips end 112 units up); it takes no presses, so a notice never
    // blocks the game.
    engine::RectTransform* rect = ui_style::CreateElement(*Object(), "NoticePanel", engine::AnchorPreset::Bottom,
                                                          {0, NOTICE_BOTTOM}, {900, NOTICE_HEIGHT});
    auto* bg = rect->Object()->AddComponent<engine::Image>();
    bg->SetRoundedRect(NOTICE_HEIGHT / 2);
    bg->SetColor(engine::Color::Hex(0x101A2C, 0.82f));
    bg->SetBorder(engine::Color{1, 1, 1, 0.18f}, 3);
    bg->SetShadow(ui_style::SHADOW, {0, 8}, 18);
    bg->SetRaycastTarget(false);
    group = engine::Ref<engine::CanvasGroup>(rect->Object()->AddComponent<engine::CanvasGroup>());
    group.Get()->SetBlocksRaycasts(false);
    label = engine::Ref<engine::Text>(ui_style::CreateLabel(*rect->Object(), "NoticeText", "", ui_style::BODY_SIZE,
                                                            engine::AnchorPreset::Center, {0, 0}, {100, 80}, true));
    panel = engine::Ref<engine::RectTransform>(rect);
    // Only the panel is hidden between notices; this component sits on the canvas object above it,
    // which is left active.
    rect->Object()->SetActive(false);
}

void NoticeDisplay::Enqueue(const std::string& text, float seconds) {
    if (text.empty()) return;
    // A NaN or infinite time becomes 1.5 s, and the rest is held within 0.3 to 30.
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.3f, 30.0f) : 1.5f;
    if (current.text == text) {
        // seconds counts from the notice's start, so the time already shown is added: 1 s into a
        // 1.5 s notice, a repeat asking for 1.5 makes it 2.5. A shorter request never cuts it.
        current.seconds = std::max(current.seconds, shownFor + seconds);
        return;
    }
    for (Notice& n : waiting)
        if (n.text == text) {
            // This one has not started, so the longer time simply wins and it keeps its place in
            // the queue.
            n.seconds = std::max(n.seconds, seconds);
            return;
        }
    if (!IsShowing()) Begin({text, seconds});
    else waiting.push_back({text, seconds});
}

void NoticeDisplay::Begin(Notice notice) {
    current = std::move(notice);
    shownFor = 0;
    GetEngine().GetTrace().Write("notice", {{"text", current.text}, {"seconds", current.seconds}});
    if (engine::Text* t = label.Get()) {
        t->SetText(current.text);
        // The 110 leaves room for the rounded ends: text 500 wide gives a panel of 610, while text
        // 200 wide gets the minimum of 420.
        if (engine::RectTransform* p = panel.Get())
            p->SetSizeDelta({std::max(420.0f, t->PreferredWidth() + 110), NOTICE_HEIGHT});
    }
    if (engine::RectTransform* p = panel.Get()) p->Object()->SetActive(true);
    // Sets alpha to 0 for the new notice right away, so it does not appear with the alpha left by
    // the last one.
    Apply();
}

void NoticeDisplay::Update() {
    if (!IsShowing()) return;
    shownFor += GetEngine().Time().deltaTime;
    if (shownFor >= current.seconds) {
        // Clearing the text makes IsShowing false, so with an empty queue the next Enqueue begins
        // at once.
        current = {};
        if (engine::RectTransform* p = panel.Get()) p->Object()->SetActive(false);
        if (!waiting.empty()) {
            Notice next = std::move(waiting.front());
            waiting.pop_front();
            Begin(std::move(next));
        }
        return;
    }
    Apply();
}

void NoticeDisplay::Apply() {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    // The smaller of the two ramps wins. A 1.5 s notice is at half alpha at 0.1 s and again at 1.4
    // s; one of 0.3 s peaks at 0.75, halfway through. Extending a notice that is fading out raises
    // out again, so it brightens back.
    const float in = shownFor / FADE_SECONDS;
    const float out = (current.seconds - shownFor) / FADE_SECONDS;
    g->SetAlpha(engine::Clamp01(std::min(in, out)));
}

}  // namespace game
