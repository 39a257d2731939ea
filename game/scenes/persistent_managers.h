#pragma once
// The run-wide managers. Both scenes carry them, so either can be the first one opened;
// the first copy of each survives and the copies of later scenes remove themselves.
namespace engine {
class Scene;
}

namespace game {

void BuildPersistentManagers(engine::Scene& scene);

}  // namespace game
