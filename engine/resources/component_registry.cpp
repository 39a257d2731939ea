/*
 * Keeps the record types a template may name and runs the deferred links of one build. A type is
 * either built by a factory or merely kept as data with an optional check. Links run in the order
 * they were queued until the list ends or one fails.
 */
#include "engine/resources/component_registry.h"

#include "engine/core/game_object.h"

namespace engine {

GameObject* TemplateBuild::Resolve(GameObject& from, std::string_view path, const std::string& context) {
    if (path.empty()) return &from;
    GameObject* found = from.FindChild(path);
    if (!found) Fail(context + ": no object at '" + std::string(path.substr(0, 128)) + "' below '" + from.Name() + "'");
    return found;
}

void TemplateBuild::RunLinks() {
    // Links may queue more links; index, because the list can grow while we walk it.
    for (std::size_t i = 0; i < links.size() && Ok(); ++i) {
        // Moved out before the call, since a link that queues another may make the vector
        // reallocate and would otherwise destroy the function being run.
        auto link = std::move(links[i]);
        link(*this);
    }
    links.clear();
}

void ComponentRegistry::Register(const std::string& type, ComponentFactory factory) {
    // Erasing from the other map keeps each type in one map only.
    dataOnly.erase(type);
    factories[type] = std::move(factory);
}

void ComponentRegistry::RegisterDataOnly(const std::string& type, RecordCheck check) {
    factories.erase(type);
    dataOnly[type] = std::move(check);
}

const RecordCheck* ComponentRegistry::FindCheck(std::string_view type) const {
    auto it = dataOnly.find(type);
    return it == dataOnly.end() || !it->second ? nullptr : &it->second;
}

const ComponentFactory* ComponentRegistry::Find(std::string_view type) const {
    auto it = factories.find(type);
    return it == factories.end() ? nullptr : &it->second;
}

bool ComponentRegistry::IsDataOnly(std::string_view type) const { return dataOnly.find(type) != dataOnly.end(); }

std::vector<std::string> ComponentRegistry::Types() const {
    std::vector<std::string> out;
    for (auto& [k, v] : factories) out.push_back(k);
    for (auto& [k, v] : dataOnly) out.push_back(k);
    return out;
}

}  // namespace engine
