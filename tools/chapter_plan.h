#pragma once
// The chapter plan: each chapter's look and the one thing it brings, and how its ten
// levels are drawn from what the chapters so far have brought.
#include <cstdint>
#include <vector>

#include "tools/course_shapes.h"

namespace course {

struct ChapterPlan {
    int chapter = 0;
    Look look = Look::HillDay;
    const char* brings = "";
    /// Adds the new thing to a recipe.
    void (*bring)(CourseRecipe&) = nullptr;
};

/// Chapters 1 to 15, in order (chapter 0 is authored by hand).
const std::vector<ChapterPlan>& ChapterPlans();
const ChapterPlan* FindChapterPlan(int chapter);

/// The recipe of a level: the first brings the chapter's new thing on its own; the others
/// combine what the chapter and the ones before it have brought. `redraw` asks for another
/// recipe for the same level.
CourseRecipe LevelRecipe(int chapter, int level, std::uint64_t seed, int redraw = 0);

}  // namespace course
