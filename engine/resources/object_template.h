#pragma once
// The object template format: a JSON tree of objects, each with a name, a layer by name,
// an active flag, a local transform, typed component records and children.
//
//   {"format": "flickmoor.template", "version": 1,
//    "root": {"name": "Rock", "layer": "Terrain", "active": true,
//             "transform": {"localPosition": [0, 0, 0], "localEulerAngles": [0, 0, 15],
//                           "localScale": [1, 1, 1]},
//             "components": [{"type": "CircleCollider2D", "radius": 0.6}],
//             "children": [ ...nodes... ]}}
//
// Every field but "name" may be left out (layer "Default", active, identity transform, no
// components, no children). Component records are kept as JSON here; the factories of the
// registry read them when a template is instantiated.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/resources/result.h"

namespace engine {

constexpr std::size_t MAX_TEMPLATE_NODES = 20000;
constexpr int MAX_TEMPLATE_DEPTH = 32;
constexpr std::size_t MAX_NODE_COMPONENTS = 32;
constexpr std::size_t MAX_OBJECT_NAME = 128;
constexpr float MAX_TEMPLATE_COORDINATE = 10000.0f;
constexpr float MAX_TEMPLATE_ANGLE = 36000.0f;
constexpr float MAX_TEMPLATE_SCALE = 1000.0f;
constexpr float MIN_TEMPLATE_SCALE = 0.0001f;  // per axis, by magnitude: a zero scale folds shapes flat

struct ComponentRecord {
    std::string type;
    nlohmann::json fields;  // the record without its "type"
};

struct TemplateNode {
    std::string name;
    std::string layer = "Default";
    bool active = true;
    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};
    std::vector<ComponentRecord> components;
    std::vector<TemplateNode> children;
};

struct ObjectTemplate {
    std::string source;  // the resource path, for messages
    TemplateNode root;
    std::size_t nodeCount = 0;
    /// What one instance costs besides its objects, for budgets over many instances (a level):
    /// collider records, and points in every record's "points" list.
    std::size_t colliderCount = 0;
    std::size_t pointCount = 0;
};

/// Parses template text; `source` names it in messages. Never throws.
Result<std::shared_ptr<const ObjectTemplate>> ParseTemplate(std::string_view text, std::string source);

/// The JSON form of a template (what ParseTemplate reads back), for tools that write them.
nlohmann::ordered_json TemplateToJson(const TemplateNode& root);
/// A whole template file: format, version and root.
nlohmann::ordered_json TemplateFileJson(const TemplateNode& root);

/// Checks a scale the way template and level files need it (empty when fit).
std::string CheckScale(Vec3 scale);

}  // namespace engine
