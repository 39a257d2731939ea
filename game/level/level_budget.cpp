/*
 * Adds up what a level's templates would create and names the first total that passes its limit,
 * with nothing built.
 */
#include "game/level/level_budget.h"

#include "engine/resources/object_template.h"

namespace game {

// Call it once per instance, not per template: ten records naming one template cost ten times its
// counts.
void LevelBudget::Add(const engine::ObjectTemplate& tmpl, bool placed) {
    if (placed) ++placements;
    objects += tmpl.nodeCount;
    colliders += tmpl.colliderCount;
    points += tmpl.pointCount;
}

std::string LevelBudget::Exceeded() const {
    auto over = [](const char* what, std::size_t n, std::size_t max) {
        return "the course is too big: " + std::to_string(n) + " " + what + " (at most " + std::to_string(max) + ")";
    };
    // Reaching a limit is allowed: 500 placements pass and 501 do not.
    if (placements > MAX_PLACEMENTS) return over("placed objects", placements, MAX_PLACEMENTS);
    if (objects > MAX_OBJECTS) return over("objects", objects, MAX_OBJECTS);
    if (colliders > MAX_COLLIDERS) return over("colliders", colliders, MAX_COLLIDERS);
    if (points > MAX_POINTS) return over("outline points", points, MAX_POINTS);
    return {};
}

}  // namespace game
