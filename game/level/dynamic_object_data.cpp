/*
 * Turns level data text into DynamicObjectDatas records and back into JSON.
 * ParseDynamicObjectDatas checks the top-level list and hands its entries to ReadRecord one by
 * one; the first bad value refuses the whole file, so callers get a full set of records or an
 * error. Names of unread members are gathered in one set shared by all records and logged once at
 * the end. The DynamicObjectData constructor builds a record from live transforms, which ToJson
 * can then write out.
 */
#include "game/level/dynamic_object_data.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <set>

#include <spdlog/spdlog.h>

#include "engine/core/float_chars.h"
#include "engine/core/transform.h"
#include "engine/resources/bounded_json.h"
#include "engine/resources/object_template.h"
#include "engine/resources/record_reader.h"
#include "engine/resources/resource_path.h"

namespace game {

namespace {

// The reader of the LevelDynamicObject record in level_records.cpp passes the same 128 for its
// prefabName. Change both together, or a name accepted on a template could be refused in a data
// file.
constexpr std::size_t MAX_PREFAB_NAME = 128;

// Vectors are written as {"x", "y", "z"}; z may be left out of a hand-written file.
bool ReadVector(const nlohmann::json& v, float bound, engine::Vec3& out, std::string& why) {
    if (!v.is_object()) {
        // The text leaves out the member's name, which ReadRecord puts in front: "'localScale'
        // must be an object with ...".
        why = "must be an object with \"x\", \"y\", \"z\"";
        return false;
    }
    return engine::RecordReader::ParseVector(v, bound, out, why);
}

// A float's shortest text read back as a double, so files say 2.6 and not 2.5999999046.
double Shortest(float v) {
    char buf[32];
    auto [end, ec] = engine::ToChars(buf, buf + sizeof buf, v);
    // The widened float is the fallback: if ToChars fails, the value is still right and merely has
    // longer digits.
    double d = v;
    if (ec == std::errc{}) engine::FromChars(buf, end, d);
    return d;
}

// Each inner list is a pair that starts with a string, so nlohmann builds an object and not an
// array. z is written even when it is 0.
nlohmann::ordered_json VectorJson(engine::Vec3 v) {
    return {{"x", Shortest(v.x)}, {"y", Shortest(v.y)}, {"z", Shortest(v.z)}};
}

// Counts distinct names over the whole file, not per record.
constexpr std::size_t MAX_NAMED_UNKNOWN = 8;

// Members no record has are left alone (a newer tool may write more); a few of their names,
// printable, are gathered for one log line per file.
void NoteUnread(const engine::RecordReader& r, std::set<std::string>& unknown, std::size_t& unnamed) {
    // Call this after the record's members have been read or skipped, or known ones would be
    // reported as unread.
    for (std::string key : r.UnreadKeys()) {
        // Shortened and cleaned before the lookup, so keys that agree in their first 64 bytes
        // count as one name.
        key.resize(std::min<std::size_t>(key.size(), 64));
        for (char& c : key)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        // Past the cap, unnamed counts occurrences and not distinct names: one extra member in 50
        // records can add 50. The caller only asks whether it is above zero.
        if (unknown.count(key)) continue;
        if (unknown.size() < MAX_NAMED_UNKNOWN) unknown.insert(std::move(key));
        else ++unnamed;
    }
}

// Fills out as it goes, so on false it may be half written and must be dropped, as the caller does
// by failing the file.
bool ReadRecord(const nlohmann::json& j, const std::string& context, DynamicObjectData& out, std::string& error,
                std::set<std::string>& unknown, std::size_t& unnamed) {
    engine::RecordReader r(j, context);
    // A copy of the template's role for whoever reads the file: the loader takes the role from
    // the placed template. Absent, or a number that names no role, it reads as None; a value
    // that is no 32-bit whole number is still refused.
    const int32_t type = r.Int("objectType", 0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    // Relies on the roles being numbered without gaps from 0 to CameraRightBound. With roles 0-4,
    // both -1 and 7 become None; a role added after CameraRightBound needs this bound moved.
    const bool known = type >= 0 && type <= static_cast<int32_t>(E::DynamicObjectType::CameraRightBound);
    out.objectType = known ? static_cast<E::DynamicObjectType>(type) : E::DynamicObjectType::None;
    out.prefabName = r.RequireString("prefabName", MAX_PREFAB_NAME);
    if (r.Ok()) {
        std::string why = CheckPrefabName(out.prefabName);
        if (!why.empty()) r.Fail("'prefabName' " + why);
    }
    struct Field {
        const char* key;
        float bound;
        engine::Vec3* dest;
    };
    // Each vector has its own limit. A further vector member needs a row here and a line in
    // ToJson.
    const Field fields[] = {{"localPosition", engine::MAX_TEMPLATE_COORDINATE, &out.localPosition},
                            {"localScale", engine::MAX_TEMPLATE_SCALE, &out.localScale},
                            {"localEulerAngles", engine::MAX_TEMPLATE_ANGLE, &out.localEulerAngles}};
    for (const Field& f : fields) {
        if (!r.Ok()) break;
        // The value is fetched straight from j below, not through r, so the key must be marked as
        // handled or NoteUnread would list it as unknown.
        r.Skip(f.key);
        auto it = j.find(f.key);
        if (it == j.end()) {
            r.Fail(std::string("'") + f.key + "' is missing");
            break;
        }
        std::string why;
        if (!ReadVector(*it, f.bound, *f.dest, why)) r.Fail(std::string("'") + f.key + "' " + why);
    }
    if (r.Ok()) {
        std::string why = engine::CheckScale(out.localScale);
        if (!why.empty()) r.Fail("'localScale' " + why);
    }
    // This spelling is part of the file format; ToJson writes the same key.
    r.Skip("childTranformInfos");
    // A missing or null member leaves the optional unset, while an empty list sets it to an empty
    // vector, which ToJson writes back as [].
    auto infos = j.is_object() ? j.find("childTranformInfos") : j.end();
    if (r.Ok() && infos != j.end() && !infos->is_null()) {
        if (!infos->is_array()) {
            r.Fail("'childTranformInfos' must be a list of vectors");
        } else if (infos->size() > MAX_CHILD_TRANSFORM_INFOS) {
            r.Fail("'childTranformInfos' holds more than " + std::to_string(MAX_CHILD_TRANSFORM_INFOS) + " entries");
        } else {
            std::vector<engine::Vec3> list;
            list.reserve(infos->size());
            // Entry i belongs to child i / 3. Entry 4, for example, has 4 % 3 == 1 and is the
            // scale of child 1. Whether there are enough entries for the template's children is
            // left to PlaceDynamicObject, as the template is not known here.
            for (std::size_t i = 0; i < infos->size() && r.Ok(); ++i) {
                // Entries cycle through position, scale, rotation.
                float bound = i % 3 == 0 ? engine::MAX_TEMPLATE_COORDINATE
                                         : (i % 3 == 1 ? engine::MAX_TEMPLATE_SCALE : engine::MAX_TEMPLATE_ANGLE);
                engine::Vec3 v;
                std::string why;
                if (!ReadVector((*infos)[i], bound, v, why))
                    r.Fail("'childTranformInfos' entry " + std::to_string(i) + " " + why);
                else if (i % 3 == 1 && !(why = engine::CheckScale(v)).empty())
                    r.Fail("'childTranformInfos' entry " + std::to_string(i) + " (a scale) " + why);
                // Also reached after a failure, but then the loop ends and the record is refused
                // below.
                list.push_back(v);
            }
            out.childTranformInfos = std::move(list);
        }
    }
    if (!r.Ok()) {
        error = r.Error();
        return false;
    }
    NoteUnread(r, unknown, unnamed);
    return true;
}

}  // namespace

DynamicObjectData::DynamicObjectData(E::DynamicObjectType objectType, std::string prefabName, engine::Vec3 localPosition,
                                     engine::Vec3 localScale, engine::Vec3 localEulerAngles,
                                     std::span<engine::Transform* const> childs)
    : objectType(objectType),
      prefabName(std::move(prefabName)),
      localPosition(localPosition),
      localScale(localScale),
      localEulerAngles(localEulerAngles) {
    // Leaves the optional unset, so ToJson writes no child member at all for an object without
    // children.
    if (childs.empty()) return;
    std::vector<engine::Vec3> infos;
    infos.reserve(childs.size() * 3);
    for (engine::Transform* child : childs) {
        // A missing child keeps its slot, so later children stay at their indices.
        infos.push_back(child ? child->LocalPosition() : engine::Vec3{});
        infos.push_back(child ? child->LocalScale() : engine::Vec3::One());
        infos.push_back(child ? child->LocalEulerAngles() : engine::Vec3{});
    }
    childTranformInfos = std::move(infos);
}

std::string CheckPrefabName(std::string_view prefabName) {
    // Tested on its own because an empty name joined to "MapItems/" would name just the folder.
    // The returned text is meant to follow the member's name in a message.
    if (prefabName.empty()) return "is empty";
    return engine::CheckResourcePath(prefabName);
}

engine::Result<DynamicObjectDatas> ParseDynamicObjectDatas(std::string_view text, const std::string& source) {
    using R = engine::Result<DynamicObjectDatas>;
    auto parsed = engine::ParseBoundedJson(text);
    if (!parsed) return R::Fail(source + ": " + parsed.Error());
    const nlohmann::json& doc = parsed.Value();
    // nlohmann throws when a value is not of the type asked for; the catch below turns that into a
    // failed Result.
    try {
        if (!doc.is_object()) return R::Fail(source + ": level data must be a JSON object");
        engine::RecordReader top(doc, source);
        const nlohmann::json* list = top.Array("dynamicObjectDatas", MAX_DYNAMIC_OBJECTS);
        if (top.Ok() && !list) top.Fail("'dynamicObjectDatas' is missing");
        if (!top.Ok()) return R::Fail(top.Error());
        std::set<std::string> unknown;
        std::size_t unnamed = 0;
        NoteUnread(top, unknown, unnamed);
        DynamicObjectDatas out;
        // Sized up front so ReadRecord can fill each record in place; the index in messages
        // therefore counts from 0.
        out.dynamicObjectDatas.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string error;
            if (!ReadRecord((*list)[i], source + ": record " + std::to_string(i), out.dynamicObjectDatas[i], error, unknown,
                            unnamed))
                return R::Fail(error);
        }
        // Testing this set is enough: unnamed can rise above zero only once the set is full.
        if (!unknown.empty()) {
            std::string names;
            for (const std::string& key : unknown) names += (names.empty() ? "'" : ", '") + key + "'";
            if (unnamed > 0) names += " and others";
            spdlog::warn("{}: ignored members no level record has: {}", source, names);
        }
        return R::Ok(std::move(out));
    } catch (const std::exception& e) {
        return R::Fail(source + ": unreadable level data (" + std::string(e.what()).substr(0, 160) + ")");
    }
}

nlohmann::ordered_json ToJson(const DynamicObjectDatas& datas) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DynamicObjectData& d : datas.dynamicObjectDatas) {
        nlohmann::ordered_json rec;
        rec["objectType"] = static_cast<int32_t>(d.objectType);
        rec["prefabName"] = d.prefabName;
        rec["localPosition"] = VectorJson(d.localPosition);
        rec["localScale"] = VectorJson(d.localScale);
        rec["localEulerAngles"] = VectorJson(d.localEulerAngles);
        if (d.childTranformInfos) {
            // The reference points into rec. ordered_json keeps its members in a vector, so adding
            // another member to rec while infos is in use could leave it dangling.
            auto& infos = rec["childTranformInfos"] = nlohmann::ordered_json::array();
            for (engine::Vec3 v : *d.childTranformInfos) infos.push_back(VectorJson(v));
        }
        list.push_back(std::move(rec));
    }
    return {{"dynamicObjectDatas", std::move(list)}};
}

}  // namespace game
