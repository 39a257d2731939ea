#pragma once
// Reads the fields of one JSON record (a template node, a component record) with the
// checks every value needs before it reaches a component: the right JSON type, finite,
// inside the bounds the field allows. The first failure is kept with its context; reads
// after a failure return their fallbacks, so a factory can read everything and test once.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

class RecordReader {
public:
    /// `context` prefixes every message ("MapItems/Rock: Rock/Body: CircleCollider2D").
    RecordReader(const nlohmann::json& fields, std::string context);

    bool Has(std::string_view key) const;

    float Float(std::string_view key, float fallback, float lo, float hi);
    float RequireFloat(std::string_view key, float lo, float hi);
    int32_t Int(std::string_view key, int32_t fallback, int32_t lo, int32_t hi);
    int32_t RequireInt(std::string_view key, int32_t lo, int32_t hi);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback = {}, std::size_t maxLength = 256);
    std::string RequireString(std::string_view key, std::size_t maxLength = 256);
    /// Vectors are [x, y], [x, y, z] or {"x": .., "y": .., "z": ..}; each component within ±bound.
    Vec2 Vector2(std::string_view key, Vec2 fallback, float bound);
    Vec3 Vector3(std::string_view key, Vec3 fallback, float bound);
    /// A list of 2D points, each component within ±bound.
    std::vector<Vec2> Points(std::string_view key, std::size_t minCount, std::size_t maxCount, float bound);
    std::vector<std::string> Strings(std::string_view key, std::size_t maxCount, std::size_t maxLength = 256);
    /// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
    Color ColorValue(std::string_view key, Color fallback);
    /// The nested object or array under `key` (null when absent; a failure when it is another type).
    const nlohmann::json* Object(std::string_view key);
    const nlohmann::json* Array(std::string_view key, std::size_t maxCount);

    /// Marks a field as read without reading it.
    void Skip(std::string_view key);
    void Fail(const std::string& message);
    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    const std::string& Context() const { return context; }
    /// Fails on a field no read asked for (a misspelt name), then tells whether all went well.
    bool Finish();
    /// The fields no read asked for, in the record's order (for records that ignore them).
    std::vector<std::string> UnreadKeys() const;

    /// One vector value on its own, for lists of vectors (false and a reason when unfit).
    static bool ParseVector(const nlohmann::json& value, float bound, Vec3& out, std::string& why);

private:
    const nlohmann::json* Get(std::string_view key, bool required);
    void FieldFail(std::string_view key, const std::string& why);

    const nlohmann::json& fields;
    std::string context;
    std::string error;
    std::unordered_set<std::string> used;
};

/// Walks a JSON value and refuses what no record of ours holds: non-finite or huge numbers,
/// very long strings or arrays, deep nesting. Empty when the value is fit.
std::string CheckJsonValue(const nlohmann::json& value, int maxDepth = 8);

}  // namespace engine
