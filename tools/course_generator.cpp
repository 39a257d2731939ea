#include "tools/course_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "tools/chapter_plan.h"
#include "tools/course_random.h"
#include "tools/course_shapes.h"
#include "tools/course_writer.h"
#include "tools/difficulty.h"
#include "tools/drag_grid.h"
#include "tools/ease.h"
#include "tools/forked_jobs.h"
#include "tools/shot_world.h"
#include "tools/sure_drags.h"

namespace course {

namespace {

using nlohmann::json;

constexpr double CHAPTER_STEP = 0.97;  // each chapter's median ease against the one before
constexpr double LEVEL_STEP = 0.93;   // each level's aim against the one before, in a chapter
// The last chapters bring strong winds and long drives on top of everything else: there the
// curve flattens, or their hardest levels would leave a player no patch at all.
constexpr int FLATTER_FROM = 12;
constexpr double LATE_CHAPTER_STEP = 0.99, LATE_LEVEL_STEP = 0.96;
constexpr double BAND_LOW = 0.75, BAND_HIGH = 1.3;
constexpr int ATTEMPTS = 24;          // layouts tried per level
constexpr int LAYOUTS_PER_RECIPE = 2;
constexpr int STEPS = 4;              // catchments tried per layout
constexpr std::size_t FALLBACKS = 16; // out-of-band tries looked at again for a patch (thrice in a second round)

// The patch's square is checked between the grid's drags too, this far apart.
constexpr float SQUARE_STEP = 6;

struct Candidate {
    float catchment = 0;
    int attempt = 0;
    int wins = 0, drags = 0;  // on every other drag of the grid, each way
    double Share() const { return drags ? static_cast<double>(wins) / drags : 0; }
    double Miss(const EaseBand& b) const { return std::fabs(std::log(std::max(Share(), 1e-6) / b.aim)); }
};

// A quarter of the grid (every other drag each way): four times as quick, and as good a
// guide to the ease. `mask` gets the wins, by the grid's index.
void CoarseEase(ShotWorld& world, Candidate& c, WinMask& mask) {
    mask.assign(static_cast<std::size_t>(DragGrid::COLUMNS * DragGrid::ROWS), 0);
    for (int row = 0; row < DragGrid::ROWS; row += 2)
        for (int column = 0; column < DragGrid::COLUMNS; column += 2) {
            if (!DragGrid::Usable(column, row)) continue;
            ++c.drags;
            if (world.Shoot(DragGrid::Impulse(DragGrid::Drag(column, row))) != game::E::BallState::Win) continue;
            ++c.wins;
            mask[static_cast<std::size_t>(DragGrid::Index(column, row))] = 1;
        }
}

// Whether a drag of the coarse wins holds a patch: the drags most surrounded by wins are
// tried, and one must win for every release within the patch's square.
bool HasPatch(ShotWorld& world, const WinMask& mask) {
    auto won = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < DragGrid::COLUMNS && r < DragGrid::ROWS && mask[static_cast<std::size_t>(DragGrid::Index(c, r))];
    };
    std::vector<std::pair<int, int>> cells;  // (wins around, index)
    for (int row = 0; row < DragGrid::ROWS; row += 2)
        for (int column = 0; column < DragGrid::COLUMNS; column += 2) {
            if (!won(column, row)) continue;
            int around = 0;
            for (int dr = -4; dr <= 4; dr += 2)
                for (int dc = -4; dc <= 4; dc += 2) around += won(column + dc, row + dr) ? 1 : 0;
            cells.push_back({around, DragGrid::Index(column, row)});
        }
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // A patch just wide enough may sit between the coarse drags: its centre is looked for on
    // the whole grid around each of them.
    for (std::size_t i = 0; i < cells.size() && i < 6; ++i) {
        const int column = cells[i].second % DragGrid::COLUMNS, row = cells[i].second / DragGrid::COLUMNS;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (DragGrid::Usable(column + dc, row + dr) &&
                    SquareWins(world, DragGrid::Drag(column + dc, row + dr), MIN_CLEAR_PIXELS, SQUARE_STEP))
                    return true;
    }
    return false;
}

// A patch the coarse grid promises, confirmed the way the solver finds a level's script:
// the whole grid measured and a drag of it whose square wins.
bool HoldsPatch(ShotWorld& world, const WinMask& coarse) {
    if (!HasPatch(world, coarse)) return false;
    Ease whole = MeasureEase(world);
    return !SureDrags(world, whole, 1).empty();
}

std::uint64_t LayoutSeed(std::uint64_t seed, int chapter, int level, int attempt) {
    return CourseRandom::Mix(seed, 1000 + static_cast<std::uint64_t>(chapter), static_cast<std::uint64_t>(level),
                             static_cast<std::uint64_t>(attempt));
}

// Chapter 0 is drawn by hand: only its greens' surroundings are tuned.
constexpr double CHAPTER0_MEDIAN = 0.045;

LevelDesign Design(int chapter, int level, std::uint64_t seed, int attempt, float catchment) {
    if (chapter == 0) {
        const LevelDesign drawn = Chapter0Designs()[static_cast<std::size_t>(level)];
        return catchment < 0 ? drawn : WithCatchment(drawn, catchment);  // below 0: as drawn
    }
    return BuildCourse(LevelRecipe(chapter, level, seed, attempt / LAYOUTS_PER_RECIPE), catchment,
                       LayoutSeed(seed, chapter, level, attempt));
}

// A drawn course has one layout: every catchment of a short list is measured (and the
// course as drawn), and the one in the band with a patch kept, else the nearest with one.
std::optional<Candidate> TuneDrawn(const std::string& assets, int level, const EaseBand& band, bool& inBand) {
    std::optional<Candidate> best;
    for (float k : {-1.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        if (!WriteLevel(assets, Design(0, level, 0, 0, k)).empty()) continue;
        ShotWorld world(assets, level);
        Candidate c{k, 0};
        WinMask mask;
        CoarseEase(world, c, mask);
        if (!HoldsPatch(world, mask)) continue;
        const bool fits = c.Share() >= band.lo && c.Share() <= band.hi;
        if (!best || (fits && !inBand) || (fits == inBand && c.Miss(band) < best->Miss(band))) {
            best = c;
            inBand = fits;
        }
    }
    return best;
}

// Tries layouts [from, to), and for each the catchment by halving, until the ease lies in
// the band with a patch. Every try is added to `tried`.
std::optional<Candidate> SearchLayouts(const std::string& assets, int chapter, int level, std::uint64_t seed,
                                       const EaseBand& band, int from, int to, std::vector<Candidate>& tried) {
    const int number = chapter * 10 + level;
    for (int attempt = from; attempt < to; ++attempt) {
        float k = 0.5f;
        std::optional<float> hardAt, easyAt;  // catchments found too hard, too easy
        for (int step = 0; step < STEPS; ++step) {
            const LevelDesign d = Design(chapter, level, seed, attempt, k);
            const std::string why = WriteLevel(assets, d);
            if (!why.empty()) {
                spdlog::info("{} (attempt {}): {}", d.title, attempt, why);
                break;
            }
            ShotWorld world(assets, number);
            Candidate c{k, attempt};
            WinMask mask;
            CoarseEase(world, c, mask);
            bool patch = true;
            if (c.Share() >= band.lo && c.Share() <= band.hi) patch = HoldsPatch(world, mask);
            const double e = c.Share();
            const bool tooHard = e < band.lo || !patch;
            const bool tooEasy = e > band.hi;
            tried.push_back(c);
            if (!tooHard && !tooEasy) return c;
            if (tooHard) {
                hardAt = k;
                if (k >= 1.0f) break;
                k = easyAt ? 0.5f * (k + *easyAt) : 1.0f;
            } else {
                easyAt = k;
                if (k <= 0.0f) break;
                k = hardAt ? 0.5f * (k + *hardAt) : 0.0f;
            }
        }
    }
    return std::nullopt;
}

// Of tries that missed the band, the nearest the curve's bounds allow first, measured again,
// until one has a patch.
std::optional<Candidate> NearestWithPatch(const std::string& assets, int chapter, int level, std::uint64_t seed,
                                          const EaseBand& band, std::vector<Candidate> tried, std::size_t looks) {
    std::stable_sort(tried.begin(), tried.end(), [&](const Candidate& a, const Candidate& b) {
        if (band.Allows(a.Share()) != band.Allows(b.Share())) return band.Allows(a.Share());
        return a.Miss(band) < b.Miss(band);
    });
    for (std::size_t i = 0; i < tried.size() && i < looks; ++i) {
        if (!WriteLevel(assets, Design(chapter, level, seed, tried[i].attempt, tried[i].catchment)).empty()) continue;
        ShotWorld world(assets, chapter * 10 + level);
        Candidate c{tried[i].catchment, tried[i].attempt};
        WinMask mask;
        CoarseEase(world, c, mask);
        if (HoldsPatch(world, mask)) return c;
    }
    return std::nullopt;
}

// Tunes a level and writes its files; a level none of whose first layouts has a patch gets
// as many again. (The whole grid is measured afterwards by the solver, which holds the
// levels to the curve.)
json TuneLevel(const std::string& assets, int chapter, int level, std::uint64_t seed, const EaseBand& band) {
    const int number = chapter * 10 + level;
    std::optional<Candidate> kept;
    bool inBand = false;
    if (chapter == 0) kept = TuneDrawn(assets, level, band, inBand);
    for (int round = 0; chapter != 0 && round < 2 && !kept; ++round) {
        std::vector<Candidate> tried;
        kept = SearchLayouts(assets, chapter, level, seed, band, round * ATTEMPTS, (round + 1) * ATTEMPTS, tried);
        inBand = kept.has_value();
        if (!kept) kept = NearestWithPatch(assets, chapter, level, seed, band, tried, round ? 3 * FALLBACKS : FALLBACKS);
    }
    json out{{"number", number}};
    if (!kept) {
        out["error"] = "no layout gave a repeatable win";
        return out;
    }
    // The kept course goes back on disk (a later try may have overwritten it).
    const LevelDesign d = Design(chapter, level, seed, kept->attempt, kept->catchment);
    const std::string why = WriteLevel(assets, d);
    if (!why.empty()) {
        out["error"] = why;
        return out;
    }
    out.update({{"recipe", d.title}, {"wins", kept->wins}, {"drags", kept->drags}, {"ease", kept->Share()},
                {"attempt", kept->attempt}, {"catchment", kept->catchment}, {"inBand", inBand}});
    return out;
}

std::vector<double> MeasureChapter(const std::string& assets, int chapter, int workers) {
    const auto texts = RunForked(10, workers, [&](int level) {
        ShotWorld world(assets, chapter * 10 + level);
        if (!world.ok) return std::string{};
        Candidate c;
        WinMask mask;
        CoarseEase(world, c, mask);
        return json{{"ease", c.Share()}}.dump();
    });
    std::vector<double> eases;
    for (const std::string& t : texts) {
        const json j = json::parse(t, nullptr, false);
        if (j.is_discarded()) return {};
        eases.push_back(j["ease"].get<double>());
    }
    return eases;
}

}  // namespace

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

EaseBand TargetBand(int level, const std::vector<double>& previous, int chapter) {
    const bool late = chapter >= FLATTER_FROM;
    const double median = Median(previous) * (late ? LATE_CHAPTER_STEP : CHAPTER_STEP);
    EaseBand b;
    b.aim = median * std::pow(late ? LATE_LEVEL_STEP : LEVEL_STEP, level - 4.5);
    b.lo = b.aim * BAND_LOW;
    b.hi = b.aim * BAND_HIGH;
    // Six levels below the last chapter's median keep this chapter's median below it.
    // Late chapters' medians lie close together: their ceiling leaves room for the whole grid
    // measuring a little above the quarter the generator tunes on.
    if (level >= 4 && !previous.empty()) b.ceiling = Median(previous) * (late ? 0.93 : 0.97);
    if (level == 0 && !previous.empty()) b.floor = previous.back() * 1.05;
    b.hi = std::min(b.hi, b.ceiling);
    if (level == 0 && !previous.empty()) b.lo = std::max(b.lo, previous.back() * 1.15);
    return b;
}

std::vector<std::string> CurveFaults(const std::vector<double>& previous, const std::vector<double>& chapter) {
    std::vector<std::string> faults;
    if (chapter.empty()) return {"no levels"};
    char line[160];
    if (!previous.empty()) {
        if (Median(chapter) >= Median(previous)) {
            std::snprintf(line, sizeof line, "median ease %.4f is not below the chapter before's %.4f", Median(chapter), Median(previous));
            faults.push_back(line);
        }
        if (chapter.front() <= previous.back()) {
            std::snprintf(line, sizeof line, "the first level (%.4f) is not easier than the last before it (%.4f)", chapter.front(),
                          previous.back());
            faults.push_back(line);
        }
    }
    for (std::size_t i = 0; i < chapter.size(); ++i) {
        const double before = i ? chapter[i - 1] : previous.empty() ? 0 : previous.back();
        if (before > 0 && chapter[i] * 4 < before) {
            std::snprintf(line, sizeof line, "level %zu (%.4f) is more than 4x harder than the one before (%.4f)", i, chapter[i], before);
            faults.push_back(line);
        }
    }
    return faults;
}

int Generate(const std::string& assets, int chapter, std::uint64_t seed, int workers, const std::vector<int>& only) {
    if (chapter != 0 && !FindChapterPlan(chapter)) {
        spdlog::error("chapter {} has no plan", chapter);
        return 2;
    }
    // Chapter 0 aims at a fixed median, as if after a chapter a tenth easier.
    std::vector<double> previous(10, CHAPTER0_MEDIAN / CHAPTER_STEP);
    if (chapter > 0) previous = MeasureChapter(assets, chapter - 1, workers);
    if (previous.size() != 10) {
        spdlog::error("chapter {} must be written before chapter {}", chapter - 1, chapter);
        return 1;
    }
    std::printf("chapter %d: the chapter before has median ease %.2f%%, last level %.2f%%\n", chapter, 100 * Median(previous),
                100 * previous.back());
    std::vector<int> levels = only;
    if (levels.empty())
        for (int level = 0; level < 10; ++level) levels.push_back(level);
    const auto texts = RunForked(static_cast<int>(levels.size()), workers, [&](int i) {
        const int level = levels[static_cast<std::size_t>(i)];
        return TuneLevel(assets, chapter, level, seed, TargetBand(level, previous, chapter)).dump();
    });
    std::vector<double> eases;
    int failures = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        const json j = json::parse(texts[i], nullptr, false);
        const EaseBand b = TargetBand(level, previous, chapter);
        if (j.is_discarded() || j.contains("error") || !j.contains("ease")) {
            std::printf("level %d: FAILED %s\n", chapter * 10 + level,
                        j.is_discarded() ? "(the worker died)" : j.value("error", "").c_str());
            ++failures;
            continue;
        }
        eases.push_back(j["ease"].get<double>());
        std::printf("level %d: %-60s ease %.2f%% (%d of %d; band %.2f-%.2f%%%s), catchment %.2f, layout %d\n", chapter * 10 + level,
                    j["recipe"].get<std::string>().c_str(), 100 * eases.back(), j["wins"].get<int>(), j["drags"].get<int>(),
                    100 * b.lo, 100 * b.hi, j["inBand"].get<bool>() ? "" : ", MISSED", j["catchment"].get<float>(),
                    j["attempt"].get<int>());
    }
    if (failures) return 1;
    // Levels drawn again on their own: the chapter is judged with the rest as they stand.
    if (!only.empty()) eases = MeasureChapter(assets, chapter, workers);
    const auto faults = CurveFaults(chapter ? previous : std::vector<double>{}, eases);
    for (const std::string& f : faults) std::printf("chapter %d: %s\n", chapter, f.c_str());
    std::printf("chapter %d: median ease %.2f%%\n", chapter, 100 * Median(eases));
    return faults.empty() ? 0 : 1;
}

}  // namespace course
