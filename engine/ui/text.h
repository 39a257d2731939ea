#pragma once
// A line (or lines) of interface text: bold white with a dark outline unless told otherwise.
// With FitWidth on, the text's rect takes the text's width at every layout rebuild: setting the
// text, the size or the weight rebuilds at once, and ForceRebuildLayout does it on request (after
// the measurer changed, or as the game's "rebuild the layout now" step).
#include <string>

#include "engine/render/text_style.h"
#include "engine/ui/graphic.h"

namespace engine {

class Engine;
class GameObject;

/// Width from per-character advances close to DejaVu Sans: used when no measurer is installed,
/// so layouts stay deterministic (tests, headless runs without fonts).
class EstimatedTextMeasurer final : public ITextMeasurer {
public:
    Vec2 MeasureText(std::string_view text, float sizePx, bool bold) const override;
};

/// The measurer for interface layout: the engine's ITextMeasurer service when the platform
/// installed one, else the one the frame is drawn with, else the estimate.
const ITextMeasurer& UiTextMeasurer(Engine& engine, const ITextMeasurer* drawing = nullptr);

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels do not catch presses unless asked

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    /// Font size in canvas units (40 body, 56 HUD numbers, 72 titles).
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return bold; }
    void SetBold(bool b);
    /// Where the text sits in its rect.
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor a) { alignment = a; }
    engine::Color OutlineColor() const { return outlineColor; }
    float OutlineWidth() const { return outlineWidth; }
    void SetOutline(engine::Color c, float width) { outlineColor = c; outlineWidth = width > 0 ? width : 0; }

    /// Whether the rect's width follows the text's width.
    bool FitWidth() const { return fitWidth; }
    void SetFitWidth(bool fit);

    /// Width of the text in canvas units (without outline), through UiTextMeasurer.
    float PreferredWidth() const;
    Vec2 PreferredSize() const;
    /// The immediate layout rebuild: with FitWidth, the rect's width becomes PreferredWidth now.
    void ForceRebuildLayout();

    void DrawGraphic(DrawList& list, const Rect& local, const UiDrawContext& context) override;
    void PrepareDraw(const UiDrawContext& context) override;

private:
    void Refit(const ITextMeasurer& measurer);

    std::string text;
    float fontSize = 40;
    bool bold = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    engine::Color outlineColor{0.12f, 0.16f, 0.23f, 1};
    float outlineWidth = 3;
    bool fitWidth = false;
};

/// Rebuilds every fitting text under `root` (itself included) at once.
void ForceRebuildLayout(GameObject& root);

}  // namespace engine
