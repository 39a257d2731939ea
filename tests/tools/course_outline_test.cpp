// Telling a ball in the open from one that has gone through the ground.
#include <gtest/gtest.h>

#include "tools/course_outline.h"

using namespace course;

namespace {

TEST(CourseOutline, APointIsInTheOpenOnlyAboveTheGroundAndClearOfIt) {
    // A valley: down from the left, flat bottom, up to the right; and a cup-like notch with
    // its wall, as the level's two chains leave the cup between them.
    const CourseOutline outline({{{-10, 0}, {-4, -3}, {0, -3}, {0, -3.6f}}, {{0.6f, -3.6f}, {0.6f, -3}, {4, -3}, {10, 2}}});
    struct Case {
        engine::Vec2 p;
        bool clear;
    };
    const Case cases[] = {
        {{-2, -2.7f}, true},     // resting on the valley floor (0.3 up)
        {{-2, -2.95f}, false},   // sunk most of the way in
        {{-2, -3.3f}, false},    // through the floor
        {{-7, -1.3f}, true},     // above the slope
        {{-7, -1.7f}, false},    // inside the slope
        {{0.3f, -3.3f}, true},   // in the cup, between its walls
        {{0.05f, -3.3f}, false}, // against the cup's wall
        {{12, -5}, true},        // past the ground's end: nothing there
    };
    for (const Case& c : cases) EXPECT_EQ(outline.Clear(c.p, 0.1f), c.clear) << c.p.x << ", " << c.p.y;
}

}  // namespace
