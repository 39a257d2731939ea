#include "tools/course_shapes.h"

#include <algorithm>

#include "tools/course_dressing.h"
#include "tools/course_random.h"

namespace course {

namespace {

using D = game::E::WindDirectionType;
using P = game::E::WindPower;

constexpr float LOWEST = -8.5f, HIGHEST = 3.5f;
// Room left of the cup for the green's surroundings, whatever the catchment.
constexpr float GREEN_ZONE = 5.4f;
// The ball's rolling resistance holds it on any slope up to about 11 degrees: the ground that
// rolls a near miss back to the cup is steeper than that everywhere, or a slow ball would
// stop beside the cup and the level's wins would hang on a ball arriving at just one speed.
constexpr float FUNNEL_GRADE = 0.4f;

// How far the slopes that roll a ball back to the cup reach from the flat around it.
float FunnelReach(float k) { return 1.0f + 2.6f * k; }

// The ground's spline eases from the flat into a slope: a short steep knee just off the flat
// makes the slope there steep at once instead of gentle for half a unit.
constexpr float KNEE_X = CUP_FLAT + 0.2f, KNEE_RISE = 0.1f;

// The funnel's height `u` from the cup's centre (u at least KNEE_X).
float FunnelY(float gy, float u) { return gy + KNEE_RISE + FUNNEL_GRADE * (u - KNEE_X); }

// The green: flat only where the cup needs it, rising at the funnel's grade to `gw` (at least
// KNEE_X) either side. Pushes the green's points, its left edge first.
void PushGreen(float hx, float gy, float gw, LevelDesign& d) {
    if (gw > KNEE_X) d.profile.push_back({hx - gw, FunnelY(gy, gw)});
    d.profile.push_back({hx - KNEE_X, gy + KNEE_RISE});
    d.profile.push_back({hx - CUP_FLAT, gy});
    d.profile.push_back({hx + CUP_FLAT, gy});
    d.profile.push_back({hx + KNEE_X, gy + KNEE_RISE});
    if (gw > KNEE_X) d.profile.push_back({hx + gw, FunnelY(gy, gw)});
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Clamp(float v) { return std::clamp(v, LOWEST, HIGHEST); }

// Everything the seed decides, drawn in one fixed order so the catchment changes nothing else.
struct Draws {
    float teeX, teeY, holeX, greenY, approach, drop, endY, crest, shelfFall;
    std::vector<float> widths, depths, surfaces;
};

Draws Draw(const CourseRecipe& r, CourseRandom& rng) {
    Draws w{};
    w.teeX = rng.Range(-15.0f, -12.5f);
    w.teeY = r.cliffTee ? rng.Range(-0.5f, 1.5f) : rng.Range(-5.0f, -2.5f);
    w.holeX = r.longDrive ? rng.Range(21.0f, 30.0f) : rng.Range(5.0f, 13.0f);
    switch (r.green) {
        case Green::Bowl: w.greenY = rng.Range(-6.0f, -2.5f); w.approach = rng.Range(0.0f, 1.5f); break;
        case Green::Plateau: w.greenY = rng.Range(-2.5f, 0.5f); w.approach = -rng.Range(2.5f, 3.5f); break;
        case Green::Island: w.greenY = rng.Range(-4.5f, -2.5f); w.approach = 0; break;
        case Green::Crest: w.greenY = rng.Range(-3.5f, -1.0f); w.approach = rng.Range(-0.5f, 0.5f); break;
        case Green::Shelf: w.greenY = rng.Range(-3.5f, -0.5f); w.approach = -rng.Range(2.0f, 3.0f); break;
    }
    w.drop = rng.Range(1.5f, 2.5f);
    w.endY = rng.Range(0.8f, 3.2f);
    w.crest = rng.Range(1.3f, 2.6f);
    w.shelfFall = rng.Range(2.0f, 3.0f);
    for (std::size_t i = 0; i < r.features.size(); ++i) {
        w.widths.push_back(rng.Range(0.8f, 1.2f));
        w.depths.push_back(rng.Range(0.0f, 1.0f));
        w.surfaces.push_back(rng.Range(0.3f, 0.6f));
    }
    return w;
}

// The ground between the tee and the green's surroundings: the recipe's features side by
// side on a line that runs from the tee's height to the approach's.
void Middle(const CourseRecipe& r, const Draws& w, float from, float fromY, float to, float toY, LevelDesign& d,
            std::vector<WaterSpan>& waters) {
    float total = 0;
    for (float v : w.widths) total += v;
    auto base = [&](float x) { return Lerp(fromY, toY, (x - from) / (to - from)); };
    float x0 = from;
    for (std::size_t i = 0; i < r.features.size(); ++i) {
        const float x1 = x0 + (to - from) * w.widths[i] / total, width = x1 - x0, xm = 0.5f * (x0 + x1);
        const float lip = std::min(base(x0), base(x1));
        switch (r.features[i]) {
            case Feature::Valley: d.profile.push_back({xm, Clamp(base(xm) - Lerp(1.2f, 2.8f, w.depths[i]))}); break;
            case Feature::Hill: d.profile.push_back({xm, Clamp(base(xm) + Lerp(1.2f, 3.0f, w.depths[i]))}); break;
            case Feature::Rolls:
                d.profile.push_back({x0 + width / 3, Clamp(base(x0 + width / 3) + 0.7f)});
                d.profile.push_back({x0 + 2 * width / 3, Clamp(base(x0 + 2 * width / 3) - 0.4f)});
                break;
            case Feature::Pond:
            case Feature::Gully: {
                const bool gully = r.features[i] == Feature::Gully;
                const float bed = Clamp(lip - (gully ? Lerp(3.5f, 4.5f, w.depths[i]) : Lerp(2.0f, 3.0f, w.depths[i])));
                const float inset = gully ? 0.34f : 0.28f;
                d.profile.push_back({x0 + width * inset, bed});
                d.profile.push_back({x1 - width * inset, bed});
                d.ponds.push_back({xm, gully ? bed + 0.8f : lip - w.surfaces[i]});
                waters.push_back({x0, x1});
                if (gully) {
                    Placement bumper{"Bumper", xm, -0.1f, true, {1, 1, 1}, 0, {{{0, 0, 0}, {1, 1.36f, 1}, {}}}};
                    bumper.footHalfWidth = 0.08f;
                    d.objects.push_back(bumper);
                }
                break;
            }
        }
        d.profile.push_back({x1, base(x1)});
        x0 = x1;
    }
    if (r.features.empty()) d.profile.push_back({to, toY});
}

// The ground behind the cup: a slope that sends a long ball back, as far as the catchment
// reaches; a ball over its top runs on or off behind.
void Backstop(const Draws& w, float k, LevelDesign& d) {
    const float hx = w.holeX, gy = w.greenY, reach = FunnelReach(k);
    d.profile.push_back({hx + CUP_FLAT + reach, std::min(FunnelY(gy, CUP_FLAT + reach), HIGHEST)});
    d.profile.push_back({hx + CUP_FLAT + reach + 3.0f, std::min(gy + w.endY, HIGHEST)});
}

}  // namespace

LevelDesign BuildCourse(const CourseRecipe& r, float catchment, std::uint64_t seed) {
    CourseRandom rng(seed);
    const Draws w = Draw(r, rng);
    const float k = std::clamp(catchment, 0.0f, 1.0f);
    LevelDesign d;
    d.number = r.number;
    d.title = Describe(r);
    d.teeX = w.teeX;
    d.holeX = w.holeX;
    const float hx = w.holeX;
    float gy = w.greenY;
    if (r.cliffTee) gy = std::max(std::min(gy, w.teeY - 3.5f), -7.0f);
    // The half width of a shelf's or an island's green, its lips beyond.
    const float gw = r.green == Green::Shelf ? 0.68f + 0.4f * k : 0.8f + 0.7f * k;
    Draws at = w;
    at.greenY = gy;

    d.profile = {{-30, w.teeY}, {w.teeX + 0.9f, w.teeY}};
    float from = w.teeX + 0.9f, fromY = w.teeY;
    if (r.cliffTee) {
        from += w.drop;
        fromY = std::clamp(gy + w.approach + 0.5f, LOWEST + 1, w.teeY - 3.0f);
        d.profile.push_back({from, fromY});
    }
    const float b = hx - GREEN_ZONE;
    const float approachY = Clamp(gy + w.approach);
    std::vector<WaterSpan> waters;
    Middle(r, w, from, fromY, b, approachY, d, waters);

    switch (r.green) {
        case Green::Bowl: {
            const float reach = FunnelReach(k);
            d.profile.push_back({hx - CUP_FLAT - reach, std::min(FunnelY(gy, CUP_FLAT + reach), HIGHEST)});
            PushGreen(hx, gy, KNEE_X, d);
            Backstop(at, k, d);
            break;
        }
        case Green::Plateau: {
            // A raised saucer: its top falls to the cup from the face's edge.
            const float reach = FunnelReach(k), face = hx - CUP_FLAT - reach;
            d.profile.push_back({face - 1.3f, approachY});
            d.profile.push_back({face, std::min(FunnelY(gy, CUP_FLAT + reach), HIGHEST)});
            PushGreen(hx, gy, KNEE_X, d);
            Backstop(at, k, d);
            break;
        }
        case Green::Island: {
            const float bed = Clamp(gy - 2.6f), surface = gy - 0.5f;
            d.profile.push_back({b + 0.9f, bed});
            d.profile.push_back({b + 2.3f, bed});
            d.ponds.push_back({b + 1.6f, surface});
            waters.push_back({b, hx - gw});
            const float lift = FunnelY(0, gw);
            d.profile.push_back({hx - gw - 0.3f - 0.9f * k, gy + lift + 0.2f + 1.0f * k});
            PushGreen(hx, gy, gw, d);
            d.profile.push_back({hx + gw + 0.3f + 0.9f * k, gy + lift + 0.2f + 1.0f * k});
            d.profile.push_back({hx + gw + 1.9f, bed});
            d.profile.push_back({hx + gw + 3.3f, bed});
            d.ponds.push_back({hx + gw + 2.6f, surface});
            waters.push_back({hx + gw, hx + gw + 4.7f});
            d.profile.push_back({hx + gw + 4.7f, Clamp(gy + 0.3f + 0.8f * w.endY)});
            break;
        }
        case Green::Crest:
            d.profile.push_back({hx - CUP_FLAT - 1.6f - 1.4f * k, std::min(gy + w.crest, HIGHEST)});
            PushGreen(hx, gy, KNEE_X, d);
            Backstop(at, k, d);
            break;
        case Green::Shelf:
            d.profile.push_back({hx - gw - 1.3f, approachY});
            const float lift = FunnelY(0, gw);
            d.profile.push_back({hx - gw - 0.3f, gy + lift + 0.1f + 0.5f * k});
            PushGreen(hx, gy, gw, d);
            d.profile.push_back({hx + gw + 0.35f + 0.6f * k, gy + lift + 0.1f + 0.9f * k});
            d.profile.push_back({hx + gw + 2.5f, Clamp(gy - w.shelfFall)});
            d.profile.push_back({hx + gw + 6.0f, Clamp(gy - w.shelfFall + 0.5f)});
            break;
    }

    if (r.longDrive) d.cameraBounds = Vec2{-20, hx + 6.5f};
    if (r.windPower != P::None && r.windDirection != D::None) {
        d.windDirection = r.windDirection;
        d.windPower = r.windPower;
        if (r.windOverWater && !waters.empty())
            d.windZones.push_back({waters.front().x0 - 0.5f, d.ponds.front().surfaceY, waters.front().x1 + 0.5f, 12.0f});
        else
            d.windZones.push_back({from - 1.0f, -9.0f, hx + 2.0f, 14.0f});
    }
    Dress(r, rng, waters, d);
    return d;
}

LevelDesign WithCatchment(LevelDesign d, float catchment) {
    const float k = std::clamp(catchment, 0.0f, 1.0f), hx = d.holeX, gy = GroundY(d, hx), reach = FunnelReach(k);
    const float around = CUP_FLAT + FunnelReach(1.0f) + 0.4f;  // the drawn ground given over to the green
    std::vector<Vec2> profile;
    for (Vec2 p : d.profile)
        if (p.x <= hx - around || p.x >= hx + around) profile.push_back(p);
    LevelDesign green;
    green.profile.push_back({hx - CUP_FLAT - reach, std::min(FunnelY(gy, CUP_FLAT + reach), HIGHEST)});
    PushGreen(hx, gy, KNEE_X, green);
    // A drawn course's ground behind the green may fall away: its back wall stands higher.
    green.profile.push_back({hx + CUP_FLAT + reach, std::min(gy + 1.5f * (FunnelY(0, CUP_FLAT + reach)), HIGHEST)});
    const auto at = std::find_if(profile.begin(), profile.end(), [&](Vec2 p) { return p.x >= hx + around; });
    profile.insert(at, green.profile.begin(), green.profile.end());
    d.profile = std::move(profile);
    return d;
}

const char* Name(Look look) {
    switch (look) {
        case Look::HillDay: return "hills by day";
        case Look::HillNight: return "hills at night";
        case Look::Desert: return "desert";
        case Look::Winter: return "winter";
        case Look::Volcano: return "volcano";
        case Look::Authored: return "the scene's own";
    }
    return "?";
}

const char* Name(Green green) {
    switch (green) {
        case Green::Bowl: return "bowl green";
        case Green::Plateau: return "plateau green";
        case Green::Island: return "island green";
        case Green::Crest: return "green behind a crest";
        case Green::Shelf: return "narrow shelf";
    }
    return "?";
}

const char* Name(Feature feature) {
    switch (feature) {
        case Feature::Valley: return "valley";
        case Feature::Hill: return "hill";
        case Feature::Pond: return "pond";
        case Feature::Gully: return "gully with a bumper";
        case Feature::Rolls: return "rolls";
    }
    return "?";
}

const char* Name(Obstacle obstacle) {
    switch (obstacle) {
        case Obstacle::Rock: return "rock";
        case Obstacle::Plank: return "plank";
        case Obstacle::Crate: return "crate";
    }
    return "?";
}

std::string Describe(const CourseRecipe& r) {
    std::string s = r.cliffTee ? "cliff tee, " : "";
    if (r.longDrive) s += "long drive, ";
    for (Feature f : r.features) s += std::string(Name(f)) + ", ";
    s += Name(r.green);
    if (r.windPower != P::None) {
        static const char* power[] = {"", "gentle", "fresh", "strong"};
        s += std::string(", ") + power[static_cast<int>(r.windPower)] +
             (r.windDirection == D::Right ? " tail wind" : " head wind") + (r.windOverWater ? " over water" : "");
    }
    for (Obstacle o : r.obstacles) s += std::string(", ") + Name(o);
    return s;
}

}  // namespace course
