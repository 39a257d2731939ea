/*
 * Measures and draws interface text, and keeps the rect as wide as the text when fitting is on.
 * Changes to the text, size or weight pass through Refit, which measures with the measurer chosen
 * by UiTextMeasurer and writes the width to the RectTransform. PrepareDraw repeats the fit with
 * the frame's measurer on offer, and has to run before DrawGraphic receives the rect.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr float LINE_HEIGHT = 1.164f;  // DejaVu Sans ascent + descent per em

// Advance per em of one character of DejaVu Sans (bold / regular), by class.
float Advance(unsigned char c, bool bold) {
    if (c >= '0' && c <= '9') return bold ? 0.696f : 0.636f;
    if (c == ' ') return bold ? 0.348f : 0.318f;
    if (c == '#') return bold ? 0.838f : 0.838f;
    if (c >= 'A' && c <= 'Z') return bold ? 0.77f : 0.70f;
    // The narrow and wide letters must be tested before the general a to z range, which would
    // otherwise catch them.
    if (c == 'i' || c == 'l' || c == 'j') return bold ? 0.343f : 0.278f;
    if (c == 'm' || c == 'w') return bold ? 1.0f : 0.90f;
    if (c >= 'a' && c <= 'z') return bold ? 0.66f : 0.60f;
    if (c == '.' || c == ',' || c == ':' || c == ';' || c == '!' || c == '\'') return bold ? 0.38f : 0.32f;
    if (c >= 0x80) return bold ? 0.70f : 0.64f;  // the lead byte of a multi-byte character
    return bold ? 0.52f : 0.48f;
}

}  // namespace

// The width is that of the widest line and the height counts every line, including an empty one
// after a trailing newline. "10\n7" at size 40, regular, gives 2 * 0.636 * 40 = 50.88 wide and 2 *
// 40 * 1.164 = 93.12 high.
Vec2 EstimatedTextMeasurer::MeasureText(std::string_view s, float sizePx, bool bold) const {
    if (s.empty() || !(sizePx > 0)) return {0, 0};
    float widest = 0, line = 0;
    int lines = 1;
    for (unsigned char c : s) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        if ((c & 0xC0) == 0x80) continue;  // continuation bytes belong to the lead byte's character
        line += Advance(c, bold) * sizePx;
    }
    // The last line has no newline to close it, so it is compared here.
    return {std::max(widest, line), static_cast<float>(lines) * sizePx * LINE_HEIGHT};
}

const ITextMeasurer& UiTextMeasurer(Engine& engine, const ITextMeasurer* drawing) {
    // Static, so the returned reference stays valid after the call.
    static const EstimatedTextMeasurer estimate;  // stateless
    if (const ITextMeasurer* service = engine.GetService<ITextMeasurer>()) return *service;
    if (drawing) return *drawing;
    return estimate;
}

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    // Without an object there is no rect to fit yet, so the setter only stores the value.
    if (fitWidth && Object()) Refit(UiTextMeasurer(GetEngine()));
}

void Text::SetFontSize(float size) {
    // A refused size leaves the previous one in place; zero is accepted and measures as nothing
    // with the estimate.
    if (!IsFinite(size) || size < 0) return;
    fontSize = size;
    if (fitWidth && Object()) Refit(UiTextMeasurer(GetEngine()));
}

void Text::SetBold(bool b) {
    bold = b;
    if (fitWidth && Object()) Refit(UiTextMeasurer(GetEngine()));
}

void Text::SetFitWidth(bool fit) {
    fitWidth = fit;
    if (fitWidth && Object()) Refit(UiTextMeasurer(GetEngine()));
}

float Text::PreferredWidth() const { return PreferredSize().x; }

Vec2 Text::PreferredSize() const { return UiTextMeasurer(GetEngine()).MeasureText(text, fontSize, bold); }

void Text::ForceRebuildLayout() {
    if (fitWidth) Refit(UiTextMeasurer(GetEngine()));
}

void Text::Refit(const ITextMeasurer& measurer) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const float width = measurer.MeasureText(text, fontSize, bold).x;
    // Skipping differences up to 0.001 avoids rewriting the size delta on each draw for rounding
    // noise. SetWidth leaves the height as it was.
    if (std::fabs(rt->Size().x - width) > 1e-3f) rt->SetWidth(width);
}

void Text::PrepareDraw(const UiDrawContext& context) {
    // The frame may be drawn with another measurer than the layout used (no service installed).
    if (fitWidth && context.text && !text.empty()) Refit(UiTextMeasurer(GetEngine(), context.text));
}

void Text::DrawGraphic(DrawList& list, const Rect& local, const UiDrawContext&) {
    if (text.empty()) return;
    // A fitting text took its width in PrepareDraw, which the canvas calls on its walk.
    const engine::Color c = DrawColor();
    if (c.a <= 0) return;
    TextStyle style;
    style.sizePx = fontSize;
    style.color = c;
    style.bold = bold;
    style.anchor = alignment;
    // The outline's alpha is multiplied by the text's, so both fade together: an opaque outline on
    // text at 0.5 is drawn at 0.5.
    style.outlineColor = outlineColor.WithAlpha(outlineColor.a * c.a);
    style.outlineWidth = outlineWidth;
    // The factors are fractions of the rect: 0.5 across a width of 200 puts the anchor point 100
    // from the left edge.
    const Vec2 f = AnchorFactors(alignment);
    list.DrawText(text, {local.x + f.x * local.width, local.y + f.y * local.height}, style);
}

void ForceRebuildLayout(GameObject& root) {
    // Texts that do not fit their width are collected as well; their own ForceRebuildLayout leaves
    // them unchanged.
    std::vector<Text*> texts;
    root.GetComponentsInChildren<Text>(texts, true);
    for (Text* t : texts) t->ForceRebuildLayout();
}

}  // namespace engine
