/*
 * Breaks text into lines at spaces and looks for a size at which those lines fit a box. FitText
 * wraps the text afresh for each size it tries, because smaller letters can put more words on a
 * line. Widths come from the caller's measurer, and nothing is kept between calls.
 */
#include "game/look/text_wrap.h"

#include <algorithm>
#include <vector>

#include "engine/render/text_measurer.h"

namespace game {

namespace {

// Empty text gives one empty piece, and two separators in a row give an empty piece between them.
// The views point into `text`, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(by, start);
        out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

}  // namespace

std::string WrapText(const engine::ITextMeasurer& measurer, std::string_view text, float width, float size,
                     bool bold) {
    std::string out;
    bool firstParagraph = true;
    for (std::string_view paragraph : Split(text, '\n')) {
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::string line;
        for (std::string_view word : Split(paragraph, ' ')) {
            if (word.empty()) continue;  // runs of spaces
            std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
            // The first word of a line is taken unmeasured, so a word that is too wide cannot
            // leave an empty line before it.
            if (line.empty() || measurer.MeasureText(candidate, size, bold).x <= width) {
                line = std::move(candidate);
                continue;
            }
            out += line + '\n';
            line = std::string(word);
        }
        out += line;
    }
    return out;
}

FittedText FitText(const engine::ITextMeasurer& measurer, std::string_view text, engine::Vec2 box, float size,
                   float minSize, bool bold) {
    // Keeps a `minSize` above `size` from enlarging the text. From 40 down to 30 the sizes tried
    // are 40, 36 and 32, then 30 is returned without a check.
    minSize = std::min(minSize, size);
    // Steps of a tenth: a message a little too long shrinks a little.
    for (float s = size; s > minSize; s -= std::max(1.0f, size * 0.1f)) {
        std::string wrapped = WrapText(measurer, text, box.x, s, bold);
        const engine::Vec2 fits = measurer.MeasureText(wrapped, s, bold);
        if (fits.x <= box.x && fits.y <= box.y) return {std::move(wrapped), s};
    }
    return {WrapText(measurer, text, box.x, minSize, bold), minSize};
}

}  // namespace game
