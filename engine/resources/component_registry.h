#pragma once
// Component factories by record type. Engine modules and the game register the record
// types they understand; a template naming any other type does not instantiate. A type
// registered as data only is accepted and its record kept on the object
// (TemplateDataRecords) for a module that will act on it later.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/record_reader.h"

namespace engine {

class Engine;
class GameObject;

/// What one instantiation offers the factories: references between objects of the
/// instance are resolved once every object exists, before any Awake.
class TemplateBuild {
public:
    explicit TemplateBuild(Engine& engine) : engine(engine) {}
    Engine& GetEngine() const { return engine; }
    /// Runs `link` after the whole tree has been built.
    void Later(std::function<void(TemplateBuild&)> link) { links.push_back(std::move(link)); }
    /// The object at a "/"-separated path of names below `from` ("" is `from` itself);
    /// null, and the build fails with `context` in the message, when there is none.
    GameObject* Resolve(GameObject& from, std::string_view path, const std::string& context);
    void Fail(const std::string& message) {
        if (error.empty()) error = message;
    }
    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    /// Runs the links queued so far (and any they queue), stopping at the first failure.
    void RunLinks();

private:
    Engine& engine;
    std::vector<std::function<void(TemplateBuild&)>> links;
    std::string error;
};

struct FactoryContext {
    Engine& engine;
    GameObject& object;
    RecordReader& record;  // read every field through it; failures go there
    TemplateBuild& build;
};

using ComponentFactory = std::function<void(FactoryContext&)>;
/// Checks a data-only record when its template is instantiated: empty when the module that
/// acts on it later can use it, else why not (the instance is refused).
using RecordCheck = std::function<std::string(const nlohmann::json& fields)>;

class ComponentRegistry {
public:
    /// A later registration of the same type replaces the earlier one.
    void Register(const std::string& type, ComponentFactory factory);
    void RegisterDataOnly(const std::string& type, RecordCheck check = {});
    /// Null for a data-only or unknown type.
    const ComponentFactory* Find(std::string_view type) const;
    bool IsDataOnly(std::string_view type) const;
    /// The check of a data-only type; null when it has none.
    const RecordCheck* FindCheck(std::string_view type) const;
    bool Knows(std::string_view type) const { return Find(type) || IsDataOnly(type); }
    std::vector<std::string> Types() const;

private:
    std::map<std::string, ComponentFactory, std::less<>> factories;
    std::map<std::string, RecordCheck, std::less<>> dataOnly;
};

}  // namespace engine
