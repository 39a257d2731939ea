#pragma once
// What one level may cost to build, summed over its template and every object its data file
// places. Each record of a level is bounded on its own; these bound their sum, so a file
// within every per-record limit still cannot take seconds or gigabytes to build. Far above
// the biggest course shipped (15 placements, 44 objects, 7 colliders, 1,118 points).
#include <cstddef>
#include <string>

namespace engine {
struct ObjectTemplate;
}

namespace game {

class LevelBudget {
public:
    static constexpr std::size_t MAX_PLACEMENTS = 500;
    static constexpr std::size_t MAX_OBJECTS = 10000;
    static constexpr std::size_t MAX_COLLIDERS = 1000;
    static constexpr std::size_t MAX_POINTS = 30000;

    /// Counts one instance of `tmpl`; `placed` when a data record puts it there.
    void Add(const engine::ObjectTemplate& tmpl, bool placed);
    /// Empty while within every limit; otherwise what is over, for the level's error.
    std::string Exceeded() const;

private:
    std::size_t placements = 0;
    std::size_t objects = 0;
    std::size_t colliders = 0;
    std::size_t points = 0;
};

}  // namespace game
