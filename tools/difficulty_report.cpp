/*
 * Presents the difficulty rows to people as a Markdown page and a PNG plot. The page explains the
 * measure, then lists chapter medians, one line per level and the outcome of the curve check. The
 * plot collects its shapes in one draw list, back to front: chapter bands, grid lines, medians,
 * the line through the levels, then their dots and the key. Both expect rows in level order, since
 * the curve check compares neighbours and the plot takes its width from the last row.
 */
#include "tools/difficulty_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/draw_list.h"
#include "engine/render/text_style.h"
#include "game/core/game_controller.h"
#include "game/look/environment_palette.h"
#include "tools/png_drawing.h"

namespace course {

namespace {

using engine::Color;
using engine::Vec2;

std::string Fixed(double v, int decimals) {
    char buf[32];
    // snprintf cuts a text that would not fit the 32 bytes instead of running past them.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The band behind a chapter's levels: a wash of its look's sky.
Color ChapterTint(int chapter) {
    Color c = game::PaletteFor(game::GameController::EnvironmentTypeForChapter(chapter, game::E::EnvironmentType::HillDay)).skyTop;
    // The low alpha lets the white page show through, so the grid lines and dots drawn later stay
    // readable on the band.
    c.a = 0.22f;
    return c;
}

engine::TextStyle Text(float size, engine::TextAnchor anchor, Color color = Color::Hex(0x333333), bool bold = false) {
    engine::TextStyle s;
    s.sizePx = size;
    s.anchor = anchor;
    s.color = color;
    s.bold = bold;
    return s;
}

}  // namespace

std::string DifficultyMarkdown(const std::vector<LevelEase>& rows) {
    // Taken from the first row to stand for the whole table, as the grid is the same for every
    // level; an empty table shows 0.
    const int usable = rows.empty() ? 0 : rows.front().usable;
    std::string md = "# Difficulty of the levels\n\n";
    md += "Measured by `course_tool solve` on the bare course. A level's **ease** is how many drags of one fixed grid win "
          "with the first ball: the grid is the same for every level, " + std::to_string(usable) +
          " drags pressed at the centre of a 1920x1080 screen and released every " + std::to_string(DragGrid::STEP) +
          " pixels over it, outside the two aim-cancel zones. Its **patch** is the largest connected set of winning drags "
          "(its size in drags, and how far it reaches in pixels); **clear** is the square around the patch's centre in "
          "which every drag wins. The winning script of each level (`tests/data/winning_scripts.jsonl`) plays that "
          "centre.\n\n![Ease against the level number](difficulty.png)\n\n";
    md += "| chapter | median ease |\n|---:|---:|\n";
    for (auto [chapter, median] : ChapterMedians(rows)) md += "| " + std::to_string(chapter) + " | " + Fixed(median, 1) + " |\n";
    md += "\n| level | chapter | ease (drags) | ease (%) | patch (drags) | patch (px) | clear (px) | drag dx, dy |\n";
    md += "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // Share() is a fraction, so 50 wins of 4000 usable drags print as 1.25. It is 0 when no drag
    // is usable, so nothing divides by zero.
    for (const LevelEase& r : rows)
        md += "| #" + std::to_string(r.Number() + 1) + " | " + std::to_string(r.chapter) + " | " + std::to_string(r.wins) + " | " +
              Fixed(100.0 * r.Share(), 2) + " | " + std::to_string(r.patchCells) + " | " + std::to_string(r.patchWidth) + " x " +
              std::to_string(r.patchHeight) + " | ±" + std::to_string(r.clearPixels) + " | " + Fixed(r.centre.x, 3) + ", " +
              Fixed(r.centre.y, 3) + " |\n";
    // The bounds are checked again on these rows, so the closing text matches the table above it.
    // The ±12 px and 4 times are written out in the sentence: when MIN_CLEAR_PIXELS or
    // MAX_STEP_HARDER changes, this text has to change too.
    const auto problems = CurveProblems(rows);
    md += problems.empty() ? "\nEvery bound holds: a patch clear for ±12 px around its centre on every level, chapter medians "
                             "falling, each chapter opening easier than the last level before it, and no level more than "
                             "4 times harder than the one before.\n"
                           : "\nBounds not met:\n\n";
    for (const std::string& p : problems) md += "- " + p + "\n";
    return md;
}

bool DrawDifficultyPlot(const std::vector<LevelEase>& rows, const std::string& png) {
    const int width = 1800, height = 760;
    const float left = 120, right = width - 40.0f, top = 90, bottom = height - 90.0f;
    engine::DrawList dl;
    dl.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, Color::Hex(0xFFFFFF));
    dl.DrawText("Ease of every level: winning drags of the fixed grid (log scale)", {width * 0.5f, 38},
                Text(30, engine::TextAnchor::MiddleCenter, Color::Hex(0x222222), true));
    // Holds the address of `dl`, not a copy, so it can be set up here and still include the shapes
    // added below.
    const std::vector<ClippedDrawing> whole{{{0, 0, static_cast<float>(width), static_cast<float>(height)}, &dl}};
    // Without rows there is no range to scale and no first or last row to read, so the picture is
    // saved with its title alone.
    if (rows.empty()) return SaveDrawing(width, height, Color::Hex(0xFFFFFF), whole, png);

    // Rounded up to whole chapters so the last band is complete: a last Number() of 23 gives 30
    // slots. The row at the back has to be the highest level, or later ones fall outside the
    // frame.
    const int last = std::max(10, (rows.back().Number() / 10 + 1) * 10);  // level numbers 0 .. last-1
    int lo = 1 << 30, hi = 1;
    for (const LevelEase& r : rows) {
        // A level with no wins counts as 1, because the logarithm of 0 is minus infinity; Y makes
        // the same substitution.
        lo = std::min(lo, std::max(1, r.wins));
        hi = std::max(hi, r.wins);
    }
    // The axis spans whole decades: wins from 37 to 812 give 1 to 3, that is 10 to 1000. If all
    // levels have 100 wins, both ends would be 2; the upper one is pushed to 3 so Y does not
    // divide by zero.
    const double decadeLo = std::floor(std::log10(lo)), decadeHi = std::max(decadeLo + 1, std::ceil(std::log10(hi)));
    // Each level sits in the middle of its slot. With 20 slots over 1640 pixels a slot is 82 wide,
    // and level 0 lands at 120 + 41 = 161.
    auto X = [&](double number) { return left + static_cast<float>((number + 0.5) / last) * (right - left); };
    // Pixel rows grow downwards, so the height is taken off the bottom and easier levels sit
    // higher. On a 10 to 1000 axis, 100 wins is halfway: 670 - 0.5 x 580 = 380.
    auto Y = [&](double wins) {
        const double t = (std::log10(std::max(1.0, wins)) - decadeLo) / (decadeHi - decadeLo);
        return bottom - static_cast<float>(t) * (bottom - top);
    };

    // Chapter bands, named at the top.
    for (int chapter = 0; chapter * 10 < last; ++chapter) {
        // The half slots cancel the 0.5 in X, so a band runs from the left edge of its first slot
        // to the right edge of its tenth and meets the next band without a gap.
        const float x0 = X(chapter * 10 - 0.5), x1 = X(chapter * 10 + 9.5);
        dl.FillRect({x0, top, x1 - x0, bottom - top}, ChapterTint(chapter));
        dl.DrawText("ch " + std::to_string(chapter), {(x0 + x1) * 0.5f, top - 14},
                    Text(18, engine::TextAnchor::MiddleCenter, Color::Hex(0x555555), true));
        const std::vector<Vec2> edge{{x0, top}, {x0, bottom}};
        // Chapter 0 needs no divider, as its left edge is the frame's.
        if (chapter > 0) dl.StrokePolyline(edge, 1.5f, Color::Hex(0x777777, 0.6f));
    }

    // Decades and their halves.
    for (double d = decadeLo; d <= decadeHi + 1e-9; d += 1) {
        // Lines at 1 to 9 times each power of ten. In the top decade just the first is drawn,
        // since the others lie above the axis; the small tolerance keeps rounding from losing that
        // top line.
        for (int m = 1; m < 10; ++m) {
            const double v = std::pow(10.0, d) * m;
            if (std::log10(v) > decadeHi + 1e-9) break;
            const float y = Y(v);
            const std::vector<Vec2> grid{{left, y}, {right, y}};
            dl.StrokePolyline(grid, m == 1 ? 1.5f : 0.8f, Color::Hex(0x000000, m == 1 ? 0.25f : 0.08f));
            // Three is labelled because it falls near the middle of a decade on a log scale:
            // log10(3) is about 0.48.
            if (m == 1 || m == 3)
                dl.DrawText(Fixed(v, 0), {left - 12, y}, Text(m == 1 ? 20 : 16, engine::TextAnchor::MiddleRight));
        }
    }
    dl.DrawText("winning drags", {20, height - 34.0f}, Text(18, engine::TextAnchor::MiddleLeft));
    dl.DrawText("(of " + std::to_string(rows.front().usable) + ")", {20, height - 12.0f}, Text(16, engine::TextAnchor::MiddleLeft));
    for (int n = 0; n < last; n += 10)
        dl.DrawText("#" + std::to_string(n + 1), {X(n), bottom + 22}, Text(18, engine::TextAnchor::MiddleCenter));
    dl.DrawText("level", {(left + right) * 0.5f, bottom + 58}, Text(22, engine::TextAnchor::MiddleCenter));

    // Each chapter's median, then the levels joined in order.
    for (auto [chapter, median] : ChapterMedians(rows)) {
        // The ends stop 0.2 of a slot inside the band on both sides, so the medians of
        // neighbouring chapters do not run together.
        const std::vector<Vec2> m{{X(chapter * 10 - 0.3), Y(median)}, {X(chapter * 10 + 9.3), Y(median)}};
        dl.StrokePolyline(m, 3, Color::Hex(0xE8504A, 0.8f));
    }
    std::vector<Vec2> line;
    // Joined in row order; a level absent from the table is bridged by a straight segment.
    for (const LevelEase& r : rows) line.push_back({X(r.Number()), Y(r.wins)});
    dl.StrokePolyline(line, 2, Color::Hex(0x3A8DF0));
    for (const LevelEase& r : rows) {
        // The same test as in CurveProblems, so a red dot here matches a "surest drag" line on the
        // page.
        const Color c = r.clearPixels >= MIN_CLEAR_PIXELS ? Color::Hex(0x3A8DF0) : Color::Hex(0xE8504A);
        dl.FillCircle({X(r.Number()), Y(r.wins)}, 5, c);
        dl.StrokeCircle({X(r.Number()), Y(r.wins)}, 5, 1.5f, Color::Hex(0xFFFFFF));
    }
    const std::vector<Vec2> frame{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    dl.StrokePolyline(frame, 1.5f, Color::Hex(0x444444), true);
    const std::vector<Vec2> up{{28, bottom - 20}, {28, top + 20}};
    dl.StrokePolyline(up, 2, Color::Hex(0x777777));
    dl.DrawText("easier", {8, top + 6}, Text(15, engine::TextAnchor::BottomLeft, Color::Hex(0x777777)));
    const std::vector<Vec2> key{{right - 330, height - 34.0f}, {right - 290, height - 34.0f}};
    dl.StrokePolyline(key, 3, Color::Hex(0xE8504A, 0.8f));
    dl.DrawText("chapter median", {right - 280, height - 34.0f}, Text(18, engine::TextAnchor::MiddleLeft));
    dl.FillCircle({right - 560, height - 34.0f}, 5, Color::Hex(0xE8504A));
    dl.DrawText("no patch clear for ±12 px", {right - 548, height - 34.0f}, Text(18, engine::TextAnchor::MiddleLeft));
    return SaveDrawing(width, height, Color::Hex(0xFFFFFF), whole, png);
}

bool WriteDifficultyReport(const std::vector<LevelEase>& rows, const std::string& dir) {
    std::filesystem::create_directories(dir);
    std::ofstream md(std::filesystem::path(dir) / "difficulty.md", std::ios::trunc);
    md << DifficultyMarkdown(rows);
    // Read before the plot is drawn, and tested after it below, so a page that cannot be written
    // does not keep the plot from being made.
    const bool ok = static_cast<bool>(md);
    return DrawDifficultyPlot(rows, (std::filesystem::path(dir) / "difficulty.png").string()) && ok;
}

}  // namespace course
