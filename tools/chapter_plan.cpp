/*
 * Turns a chapter and level number into a course recipe. PLANS pairs a chapter with a function
 * that edits a recipe in place, UnlockedBy gathers the choices open by then, and Combined draws
 * from them. LevelRecipe seeds one generator, applies the chapter's change to a simple course for
 * level 0, and otherwise combines and compares with the level before. The draws share that
 * generator, so adding, removing or reordering one shifts those after it and changes the levels.
 */
#include "tools/chapter_plan.h"

#include <algorithm>

#include "tools/course_random.h"

namespace course {

namespace {

using D = game::E::WindDirectionType;
using P = game::E::WindPower;

// Overwrites all three wind fields, so a later call replaces an earlier wind completely: a head
// wind laid over a recipe with wind over water also clears that flag.
void Wind(CourseRecipe& r, D d, P p, bool overWater = false) {
    r.windDirection = d;
    r.windPower = p;
    r.windOverWater = overWater;
}

void Island(CourseRecipe& r) { r.green = Green::Island; }
void Cliff(CourseRecipe& r) { r.cliffTee = true; }
// Leaves exactly one gully, at the front: {Hill, Gully} becomes {Gully, Hill}.
void Gully(CourseRecipe& r) {
    r.features.erase(std::remove(r.features.begin(), r.features.end(), Feature::Gully), r.features.end());
    r.features.insert(r.features.begin(), Feature::Gully);
}
void Rocks(CourseRecipe& r) { r.obstacles.push_back(Obstacle::Rock); }
void Crest(CourseRecipe& r) { r.green = Green::Crest; }
void Planks(CourseRecipe& r) { r.obstacles.push_back(Obstacle::Plank); }
void Shelf(CourseRecipe& r) { r.green = Green::Shelf; }
void HeadBreeze(CourseRecipe& r) { Wind(r, D::Left, P::Weak); }
void Crates(CourseRecipe& r) { r.obstacles.push_back(Obstacle::Crate); }
// Ends with a pond as the last feature and at least two in total. {Hill} first becomes {Hill,
// Pond}, then {Pond, Hill, Pond}; an empty list becomes {Pond, Pond}.
void PondShort(CourseRecipe& r) {
    if (r.features.empty() || r.features.back() != Feature::Pond) r.features.push_back(Feature::Pond);
    if (std::count(r.features.begin(), r.features.end(), Feature::Pond) < 2) r.features.insert(r.features.begin(), Feature::Pond);
}
void Long(CourseRecipe& r) { r.longDrive = true; }
void WindOverWater(CourseRecipe& r) {
    if (std::find(r.features.begin(), r.features.end(), Feature::Pond) == r.features.end()) r.features.insert(r.features.begin(), Feature::Pond);
    Wind(r, D::Right, P::Medium, true);
}
void HeadGale(CourseRecipe& r) { Wind(r, D::Left, P::Strong); }
void LongGale(CourseRecipe& r) {
    r.longDrive = true;
    Wind(r, D::Left, P::Strong);
}
void TailBreeze(CourseRecipe& r) { Wind(r, D::Right, P::Weak); }

const std::vector<ChapterPlan> PLANS = {
    {1, Look::HillDay, "a gentle tail wind", TailBreeze},
    {2, Look::HillNight, "an island green between two ponds", Island},
    {3, Look::HillNight, "a drop from a cliff tee", Cliff},
    {4, Look::Desert, "a gully with a bumper", Gully},
    {5, Look::Desert, "rocks in the way", Rocks},
    {6, Look::Desert, "an uphill green behind a crest", Crest},
    {7, Look::Winter, "planks in the way", Planks},
    {8, Look::Winter, "a narrow shelf", Shelf},
    {9, Look::Winter, "a gentle head wind", HeadBreeze},
    {10, Look::Volcano, "crates in the way", Crates},
    {11, Look::Volcano, "a second pond short of the green", PondShort},
    {12, Look::Volcano, "a long drive past the view's edge", Long},
    {13, Look::Authored, "wind over water", WindOverWater},
    {14, Look::Authored, "a strong head wind", HeadGale},
    {15, Look::Authored, "long courses in strong head winds", LongGale},
};

// What the chapters up to `chapter` have brought, beyond the valleys, hills and ponds the
// first chapter teaches.
struct Unlocked {
    std::vector<Green> greens{Green::Bowl, Green::Plateau};
    std::vector<Feature> features{Feature::Valley, Feature::Hill, Feature::Pond, Feature::Rolls};
    std::vector<Obstacle> obstacles;
    std::vector<std::pair<D, P>> winds;
    bool cliff = false, longDrive = false, overWater = false;
};

// The thresholds add up, so a chapter keeps what earlier ones opened. Chapter 5 may draw Bowl,
// Plateau or Island greens, gullies, rocks, and weak or medium wind to the right.
Unlocked UnlockedBy(int chapter) {
    Unlocked u;
    u.winds.push_back({D::Right, P::Weak});
    if (chapter >= 2) u.greens.push_back(Green::Island);
    if (chapter >= 3) u.cliff = true;
    if (chapter >= 3) u.winds.push_back({D::Right, P::Medium});
    if (chapter >= 4) u.features.push_back(Feature::Gully);
    if (chapter >= 5) u.obstacles.push_back(Obstacle::Rock);
    if (chapter >= 6) u.greens.push_back(Green::Crest);
    if (chapter >= 7) u.obstacles.push_back(Obstacle::Plank);
    if (chapter >= 8) u.greens.push_back(Green::Shelf);
    if (chapter >= 9) u.winds.push_back({D::Left, P::Weak});
    if (chapter >= 10) u.obstacles.push_back(Obstacle::Crate);
    if (chapter >= 11) u.winds.push_back({D::Left, P::Medium});
    if (chapter >= 12) u.longDrive = true;
    if (chapter >= 12) u.winds.push_back({D::Right, P::Strong});
    if (chapter >= 13) u.overWater = true;
    if (chapter >= 14) u.winds.push_back({D::Left, P::Strong});
    return u;
}

// The list must not be empty, as there would be nothing to index. Greens, features and winds start
// with entries; Combined checks the obstacles itself.
template <typename T>
T Pick(CourseRandom& rng, const std::vector<T>& from) {
    return from[static_cast<std::size_t>(rng.Below(static_cast<int>(from.size())))];
}

CourseRecipe Combined(int chapter, CourseRandom& rng, const ChapterPlan& plan) {
    const Unlocked u = UnlockedBy(chapter);
    CourseRecipe r;
    r.look = plan.look;
    r.green = Pick(rng, u.greens);
    // Before chapter 3 the left side is false and no number is drawn, so unlocking a choice also
    // changes the draws that follow.
    r.cliffTee = u.cliff && rng.Chance(0.25f);
    // The chance grows from 0.25 in chapter 12 to 0.55 in chapter 15.
    r.longDrive = u.longDrive && rng.Chance(0.25f + 0.1f * static_cast<float>(chapter - 12));
    const int features = (r.longDrive ? 2 : 1) + rng.Below(2);
    for (int i = 0; i < features; ++i) {
        Feature f = Pick(rng, u.features);
        // A second gully turns into a valley, which keeps the feature count as drawn.
        if (f == Feature::Gully && std::count(r.features.begin(), r.features.end(), Feature::Gully)) f = Feature::Valley;
        r.features.push_back(f);
    }
    // Wind comes with a chance of 0.38 in chapter 1, rising to 0.8 in chapter 15.
    if (rng.Chance(0.35f + 0.03f * static_cast<float>(chapter))) {
        const auto [d, p] = Pick(rng, u.winds);
        // Strong wind is kept off the water here, and before chapter 13 the flag stays false.
        Wind(r, d, p, u.overWater && p != P::Strong && rng.Chance(0.3f));
    }
    const int obstacles = u.obstacles.empty() ? 0 : rng.Below(3);
    for (int i = 0; i < obstacles; ++i) r.obstacles.push_back(Pick(rng, u.obstacles));
    // Applied last, so the chapter's change wins over a green or wind drawn above.
    if (rng.Chance(0.5f)) plan.bring(r);
    return r;
}

}  // namespace

const std::vector<ChapterPlan>& ChapterPlans() { return PLANS; }

const ChapterPlan* FindChapterPlan(int chapter) {
    for (const ChapterPlan& p : PLANS)
        if (p.chapter == chapter) return &p;
    return nullptr;
}

// A chapter without a plan, such as 0 or 16, gives a default recipe with no number set.
CourseRecipe LevelRecipe(int chapter, int level, std::uint64_t seed, int redraw) {
    const ChapterPlan* plan = FindChapterPlan(chapter);
    CourseRecipe r;
    if (!plan) return r;
    CourseRandom rng(CourseRandom::Mix(seed, static_cast<std::uint64_t>(chapter), static_cast<std::uint64_t>(level),
                                       static_cast<std::uint64_t>(redraw)));
    if (level == 0) {
        // The new thing on an easy course of its own.
        r.look = plan->look;
        r.features = {rng.Chance(0.5f) ? Feature::Valley : Feature::Hill};
        plan->bring(r);
        // A long drive gets a second feature, matching the minimum of two in Combined.
        if (r.longDrive) r.features.push_back(Feature::Rolls);
    } else {
        r = Combined(chapter, rng, *plan);
        // Never the same recipe as the level before.
        const std::string before = Describe(LevelRecipe(chapter, level - 1, seed, 0));
        // The generator runs on, so each try is a new draw. After eight the last one is kept,
        // whatever it is.
        for (int tries = 0; tries < 8 && Describe(r) == before; ++tries) r = Combined(chapter, rng, *plan);
    }
    r.number = chapter * 10 + level;
    return r;
}

}  // namespace course
