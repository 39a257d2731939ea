#pragma once
// The measured difficulty of the levels: each level's ease and patch on the fixed grid of
// drags, the drag a winning script plays, and the bounds a rising, followable curve meets.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "tools/ease.h"

namespace course {

struct LevelEase {
    int chapter = 0;
    int level = 0;  // within the chapter
    int wins = 0;
    int usable = 0;
    int patchCells = 0;
    int patchWidth = 0, patchHeight = 0;  // pixels at 1920x1080
    int clearPixels = 0;                  // every drag within ± this of the centre wins
    engine::Vec2 centre;                  // the patch's centre drag, world units
    /// The grid's winning drags, row by row: {row, first column, one past the last}.
    std::vector<std::array<int, 3>> winRuns;

    int Number() const { return chapter * 10 + level; }
    double Share() const { return usable ? static_cast<double>(wins) / usable : 0; }
};

/// A level's row from its measurement; `centre` is the drag its script plays.
LevelEase ToLevelEase(int chapter, int level, const Ease& ease, engine::Vec2 centre);
WinMask MaskOf(const LevelEase& row);

nlohmann::ordered_json ToJson(const std::vector<LevelEase>& rows);
/// Rows sorted by level number; empty (with `error` set) when the text is not a table.
std::vector<LevelEase> ParseDifficulty(const std::string& text, std::string* error = nullptr);

/// The winning script of a level: one scripted drag from the screen's centre.
nlohmann::ordered_json WinningScript(engine::Vec2 drag);
/// A drag rounded as the script stores it.
engine::Vec2 ScriptDrag(engine::Vec2 drag);

/// The smallest all-winning square a level's patch must hold around its centre: ±12 pixels.
constexpr int MIN_CLEAR_PIXELS = 12;
/// No level is more than this many times harder (by ease) than the level before it.
constexpr double MAX_STEP_HARDER = 4.0;

/// What breaks the curve's bounds, one line each (empty: none). `rows` in level order.
std::vector<std::string> CurveProblems(const std::vector<LevelEase>& rows);

/// The median ease (wins) of each chapter present, by chapter.
std::vector<std::pair<int, double>> ChapterMedians(const std::vector<LevelEase>& rows);

}  // namespace course
