/*
 * Turns the measured ease of levels into table rows, stores the rows as JSON, reads them back and
 * judges the curve they form. A measurement becomes a row whose winning cells are packed as runs,
 * and the mask can be rebuilt from those runs. Parsing takes a table measured with the present
 * grid step and sorts its rows, because the curve check compares each row with the one before it.
 * The drag helpers round to three decimals, the precision at which the table and the scripts store
 * a drag.
 */
#include "tools/difficulty.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace course {

LevelEase ToLevelEase(int chapter, int level, const Ease& ease, engine::Vec2 centre) {
    LevelEase row;
    row.chapter = chapter;
    row.level = level;
    row.wins = ease.wins;
    row.usable = ease.usable;
    row.patchCells = ease.patch.cells;
    row.patchWidth = ease.patch.WidthPixels();
    row.patchHeight = ease.patch.HeightPixels();
    // Held at 0 or more, so a row without a clear square never stores a negative distance.
    row.clearPixels = std::max(0, ease.patch.ClearPixels());
    row.centre = centre;
    for (int r = 0; r < DragGrid::ROWS; ++r)
        for (int c = 0; c < DragGrid::COLUMNS;) {
            // Packs the row's wins into half-open runs. Wins in columns 3, 4, 5 and 9 of row 2
            // become {2, 3, 6} and {2, 9, 10}.
            if (!ease.mask[DragGrid::Index(c, r)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < DragGrid::COLUMNS && ease.mask[DragGrid::Index(end, r)]) ++end;
            row.winRuns.push_back({r, c, end});
            // The scan resumes at the run's end, which is a losing cell or the end of the row, so
            // two runs never touch or overlap.
            c = end;
        }
    return row;
}

// The inverse of the packing in ToLevelEase. Runs may come from a file, so columns are clamped to
// the grid and rows outside it are skipped; otherwise a bad run would write past the mask.
WinMask MaskOf(const LevelEase& row) {
    WinMask mask(static_cast<std::size_t>(DragGrid::COLUMNS * DragGrid::ROWS), 0);
    for (const auto& run : row.winRuns)
        for (int c = std::max(0, run[1]); c < std::min(run[2], DragGrid::COLUMNS); ++c)
            if (run[0] >= 0 && run[0] < DragGrid::ROWS) mask[DragGrid::Index(c, run[0])] = 1;
    return mask;
}

nlohmann::ordered_json ToJson(const std::vector<LevelEase>& rows) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelEase& r : rows) {
        nlohmann::ordered_json runs = nlohmann::ordered_json::array();
        for (const auto& run : r.winRuns) runs.push_back({run[0], run[1], run[2]});
        // The drag is rounded after widening to double: 0.1f widened is 0.10000000149, which JSON
        // would print with all its digits, and rounding there brings it back to 0.1.
        levels.push_back({{"chapter", r.chapter},
                          {"level", r.level},
                          {"wins", r.wins},
                          {"usable", r.usable},
                          {"patchCells", r.patchCells},
                          {"patchWidth", r.patchWidth},
                          {"patchHeight", r.patchHeight},
                          {"clearPixels", r.clearPixels},
                          {"dx", std::round(static_cast<double>(r.centre.x) * 1000.0) / 1000.0},
                          {"dy", std::round(static_cast<double>(r.centre.y) * 1000.0) / 1000.0},
                          {"winRuns", runs}});
    }
    return {{"grid",
             {{"screen", {DragGrid::SCREEN_W, DragGrid::SCREEN_H}}, {"step", DragGrid::STEP},
              {"columns", DragGrid::COLUMNS}, {"rows", DragGrid::ROWS}}},
            {"levels", levels}};
}

// All or nothing: any failure returns an empty list, dropping the rows already read. A valid table
// with no levels is empty too, so `error` is what tells the two apart.
std::vector<LevelEase> ParseDifficulty(const std::string& text, std::string* error) {
    std::vector<LevelEase> rows;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::vector<LevelEase>{};
    };
    // With exceptions turned off here, bad JSON comes back as a discarded value, tested on the
    // next line.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) return fail("not a difficulty table");
    // Runs are cell indices, so they mean nothing on a grid with another step. A missing step
    // reads as 0 and is refused in the same way.
    if (j.value("grid", nlohmann::json::object()).value("step", 0) != DragGrid::STEP) return fail("measured on another grid");
    // at() throws on a missing key or a short run, and get() on a wrong type; the handler below
    // turns both into one error.
    try {
        for (const auto& l : j["levels"]) {
            LevelEase r;
            r.chapter = l.at("chapter").get<int>();
            r.level = l.at("level").get<int>();
            r.wins = l.at("wins").get<int>();
            r.usable = l.at("usable").get<int>();
            r.patchCells = l.at("patchCells").get<int>();
            r.patchWidth = l.at("patchWidth").get<int>();
            r.patchHeight = l.at("patchHeight").get<int>();
            r.clearPixels = l.at("clearPixels").get<int>();
            r.centre = {l.at("dx").get<float>(), l.at("dy").get<float>()};
            for (const auto& run : l.at("winRuns")) r.winRuns.push_back({run.at(0).get<int>(), run.at(1).get<int>(), run.at(2).get<int>()});
            rows.push_back(std::move(r));
        }
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("a level row is malformed: ") + e.what());
    }
    // File order does not matter to callers: neighbours in the result are neighbours in level
    // number, and the last row has the highest.
    std::sort(rows.begin(), rows.end(), [](const LevelEase& a, const LevelEase& b) { return a.Number() < b.Number(); });
    return rows;
}

engine::Vec2 ScriptDrag(engine::Vec2 drag) {
    auto r = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {r(drag.x), r(drag.y)};
}

nlohmann::ordered_json WinningScript(engine::Vec2 drag) {
    // Play opens 2.3 s in (after the start banner); the drag comes a little after.
    // Written as the rounded decimals, not the float's nearest double.
    auto r = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    return nlohmann::ordered_json::array({{{"t", 3.0}, {"do", "shot"}, {"dx", r(drag.x)}, {"dy", r(drag.y)}}});
}

// Rows may come in any order; the map gives the chapters in ascending order, which CurveProblems
// relies on when it compares neighbours.
std::vector<std::pair<int, double>> ChapterMedians(const std::vector<LevelEase>& rows) {
    std::map<int, std::vector<int>> byChapter;
    for (const LevelEase& r : rows) byChapter[r.chapter].push_back(r.wins);
    std::vector<std::pair<int, double>> out;
    for (auto& [chapter, wins] : byChapter) {
        std::sort(wins.begin(), wins.end());
        const std::size_t n = wins.size();
        // An odd count takes the middle value, an even one the mean of the middle two: 10, 20, 40,
        // 80 gives 30. A chapter is entered with its first level, so n is at least 1.
        out.push_back({chapter, n % 2 ? wins[n / 2] : 0.5 * (wins[n / 2 - 1] + wins[n / 2])});
    }
    return out;
}

std::vector<std::string> CurveProblems(const std::vector<LevelEase>& rows) {
    std::vector<std::string> out;
    // Shown numbers start at 1: chapter 1, level 0 has Number() 10 and is named #11.
    auto name = [](const LevelEase& r) { return "level #" + std::to_string(r.Number() + 1); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelEase& r = rows[i];
        if (r.clearPixels < MIN_CLEAR_PIXELS)
            out.push_back(name(r) + ": its surest drag wins only within ±" + std::to_string(r.clearPixels) + " px");
        if (i == 0) continue;
        const LevelEase& before = rows[i - 1];
        // Multiplying rather than dividing copes with a level of 0 wins. After 400 wins, 100 still
        // passes, since 400 is not above 4 x 100, but 99 is reported.
        if (static_cast<double>(before.wins) > MAX_STEP_HARDER * r.wins)
            out.push_back(name(r) + ": " + std::to_string(r.wins) + " winning drags after " + std::to_string(before.wins) +
                          ", more than 4 times harder");
        // A new chapter has to open with strictly more wins than the level before it; an equal
        // count is reported.
        if (r.chapter != before.chapter && r.wins <= before.wins)
            out.push_back(name(r) + " opens chapter " + std::to_string(r.chapter) + " no easier than the level before it (" +
                          std::to_string(r.wins) + " against " + std::to_string(before.wins) + ")");
    }
    const auto medians = ChapterMedians(rows);
    // Medians have to fall strictly, so two equal ones are reported as well.
    for (std::size_t k = 1; k < medians.size(); ++k)
        if (medians[k].second >= medians[k - 1].second)
            out.push_back("chapter " + std::to_string(medians[k].first) + "'s median ease " + std::to_string(medians[k].second) +
                          " is not below chapter " + std::to_string(medians[k - 1].first) + "'s " +
                          std::to_string(medians[k - 1].second));
    return out;
}

}  // namespace course
