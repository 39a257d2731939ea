#pragma once
// Courses made from shapes: a recipe names the pieces (the tee, what lies between tee and
// green, the green, the wind and the obstacles) and a seed picks their sizes, so one recipe
// gives many different courses. How forgiving the green is stays a separate dial, the
// catchment, which the generator turns to reach a level's difficulty.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/e.h"
#include "tools/course_design.h"

namespace course {

/// The chapter's look, as the play scene picks it; decorations follow it.
enum class Look { HillDay, HillNight, Desert, Winter, Volcano, Authored };

enum class Green {
    Bowl,     // in a dip: a ball that lands near rolls in
    Plateau,  // raised, with a steep face in front
    Island,   // between two ponds
    Crest,    // uphill, behind a crest
    Shelf,    // a narrow ledge that falls away behind
};

enum class Feature {
    Valley,  // a dip to carry
    Hill,    // a hill to hop
    Pond,    // water to carry
    Gully,   // a deep gully with water at its bottom and a bumper in it
    Rolls,   // gentle bumps
};

enum class Obstacle { Rock, Plank, Crate };

struct CourseRecipe {
    int number = 0;
    Look look = Look::HillDay;
    Green green = Green::Bowl;
    bool cliffTee = false;   // the tee stands high and the ground drops away in front of it
    bool longDrive = false;  // the cup lies past x = 20, the camera's limits widen
    std::vector<Feature> features;  // between tee and green, left to right
    game::E::WindDirectionType windDirection = game::E::WindDirectionType::None;
    game::E::WindPower windPower = game::E::WindPower::None;
    bool windOverWater = false;  // the wind blows only over the first pond
    std::vector<Obstacle> obstacles;
};

const char* Name(Look look);
const char* Name(Green green);
const char* Name(Feature feature);
const char* Name(Obstacle obstacle);
/// A short description ("island green, pond, tail wind") for logs and the level docs.
std::string Describe(const CourseRecipe& r);

/// `catchment` in [0, 1]: 0 a green that forgives little, 1 one whose slopes roll most
/// near misses back to the cup. The same recipe and seed give the same course for every
/// catchment but the green's surroundings.
LevelDesign BuildCourse(const CourseRecipe& recipe, float catchment, std::uint64_t seed);

/// A drawn course with its cup's surroundings reshaped to `catchment`, as BuildCourse shapes
/// a bowl green's: the rest of the course stays as drawn.
LevelDesign WithCatchment(LevelDesign d, float catchment);

}  // namespace course
