#pragma once
// Short messages over the screen ("Please wait 12 seconds for the next ad"), one at a time:
// a notice stays for its seconds, fading in and out, and later ones wait their turn. The
// same text asked for again while it is up or waiting only keeps it up longer, so a player
// tapping a button five times does not queue five copies. A notice keeps clear of the
// buttons on screen. Each notice that appears is
// written to the trace as `notice` {text, seconds}.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class Engine;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class NoticeDisplay : public engine::Component {
public:
    static constexpr int SORTING_ORDER = 900;  // over the popups, under a rewarded video
    static constexpr float FADE_SECONDS = 0.2f;

    static NoticeDisplay* Instance();
    /// The active scene's display, made there (object "NoticeCanvas") when it has none.
    static NoticeDisplay* Ensure(engine::Engine& engine);
    /// Shows `text` for `seconds` on the active scene's display.
    static void Show(engine::Engine& engine, const std::string& text, float seconds);

    void Enqueue(const std::string& text, float seconds);

    /// The notice on screen; empty when none.
    const std::string& CurrentText() const { return current.text; }
    bool IsShowing() const { return !current.text.empty(); }
    std::size_t WaitingCount() const { return waiting.size(); }

    void Awake() override;
    void Update() override;

private:
    struct Notice {
        std::string text;
        float seconds = 0;
    };
    void Build();
    void Begin(Notice notice);
    void Apply();
    /// Where a notice this wide may go, best first.
    std::vector<engine::Vec2> Places(float width) const;

    Notice current;
    float shownFor = 0;
    std::deque<Notice> waiting;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;
};

}  // namespace game
