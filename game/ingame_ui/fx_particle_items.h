#pragma once
// The pooled particle effects the particle manager spawns, one item per name: the shot's
// puff, the bounce and the splash in the look of each environment. Each item ends itself
// after its lifetime and goes back to the pool.
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class ObjectPool;
}  // namespace engine

namespace game {

/// Every item name the particle manager can ask for.
const std::vector<std::string_view>& ParticleItemNames();
/// Registers all of them with the pool.
void RegisterParticleItems(engine::ObjectPool& pool);
/// Builds the item `name` into a fresh object; false for an unknown name.
bool BuildParticleItem(std::string_view name, engine::GameObject& object);

}  // namespace game
