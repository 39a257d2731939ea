#pragma once
// The course generator: writes a chapter's ten levels from the chapter plan and a seed,
// each tuned (by its layout and its green's catchment) until its measured ease lies in the
// band the difficulty curve gives it. The same seed writes the same files.
#include <cstdint>
#include <string>
#include <vector>

namespace course {

/// The ease a level aims at, and the band it must land in.
struct EaseBand {
    double lo = 0, aim = 0, hi = 0;
    /// What the curve's bounds demand outright (the band is only what the generator aims at):
    /// a chapter's first level easier than the last before it, its later levels below the
    /// median before it.
    double floor = 0, ceiling = 1;
    bool Allows(double ease) const { return ease > floor && ease < ceiling; }
};

/// From the eases of the chapter before (its ten levels in order): each chapter's median 3 %
/// below the last one's, its levels getting harder by 7 % each (from chapter 12 on, 1 % and
/// 4 %), its first level easier than the last level before it, and never more than 4× harder
/// than the level before.
EaseBand TargetBand(int level, const std::vector<double>& previousChapter, int chapter = 1);

/// What breaks the difficulty curve from one chapter to the next (empty: nothing).
std::vector<std::string> CurveFaults(const std::vector<double>& previousChapter, const std::vector<double>& chapter);

double Median(std::vector<double> values);

/// `only`: the chapter's levels (0-9) to draw again, the others kept as they are (empty: all).
int Generate(const std::string& assets, int chapter, std::uint64_t seed, int workers, const std::vector<int>& only = {});

}  // namespace course
