#pragma once
// What stands on a course: the obstacles a recipe asks for and the decorations of the
// chapter's look, each set on the ground (resting items turned to the slope under them,
// trunks sunk as deep as the slope needs, nothing over water).
#include <vector>

#include "tools/course_design.h"

namespace course {

class CourseRandom;
struct CourseRecipe;

/// The x span of a pond: nothing stands there.
struct WaterSpan {
    float x0, x1;
};

/// A tree of the given crown and trunk sizes.
Placement Tree(float x, float crownScale = 1.0f, float trunkScale = 1.0f);
/// A cloud at world height y.
Placement Cloud(float x, float y, float spread = 1.0f, float scale = 1.0f);
Placement Bush(float x, float scale = 1.0f);
/// Laid along the slope it stands on, sunk a little so no edge shows daylight.
Placement Rock(float x, float scale = 1.0f);
/// `lift` raises it onto what stands under it (another crate).
Placement Crate(float x, float lift = 0);
/// A plank on two posts, each post reaching down to the ground under it.
Placement Plank(const LevelDesign& d, float x);

/// Adds the recipe's obstacles and the look's decorations. `waters` are the x spans of the
/// ponds. Every number is drawn before any is used, so the course's catchment (which moves
/// the ground near the green) changes which draws are kept, never the draws themselves.
void Dress(const CourseRecipe& r, CourseRandom& rng, const std::vector<WaterSpan>& waters, LevelDesign& d);

}  // namespace course
