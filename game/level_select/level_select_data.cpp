/*
 * Turns the level-select JSON text into a LevelSelectData, or into one message that names the
 * first bad field and where it is. ParseLevelSelectData checks the outer shape and hands each
 * chapter to ReadChapter, which reads its levels and decorations through the small field readers.
 * Each reader returns false with `error` filled, and every caller stops at once, so partly read
 * data is dropped. A successful result has at least 16 chapters of at least 10 levels, with each
 * ID equal to its index, which lets the map look records up by ID.
 */
#include "game/level_select/level_select_data.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/resources/bounded_json.h"
#include "game/core/game_constants.h"

namespace game {

namespace {

using nlohmann::json;

// nlohmann's own getters throw on the wrong type; the file is outside input, so every field
// is checked here and a wrong one becomes a message.
bool ReadInt(const json& obj, const char* key, int32_t& out, std::string& error, const std::string& where) {
    auto it = obj.find(key);
    // A number written as 3.0 is stored by the JSON library as a float, so it is refused just as
    // text or a missing key is.
    if (it == obj.end() || !it->is_number_integer()) {
        error = where + ": \"" + key + "\" must be an integer";
        return false;
    }
    // Read in 64 bits first so the range can be checked before narrowing: 3000000000 gives an
    // error instead of wrapping to a negative number.
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        error = where + ": \"" + key + "\" is out of range";
        return false;
    }
    out = static_cast<int32_t>(v);
    return true;
}

// Reads an object with x, y and z. A missing optional key succeeds and leaves `out` at the
// caller's default, but a key that is present replaces the whole vector: a scale given as {"x": 2}
// becomes (2, 0, 0).
bool ReadVec3(const json& obj, const char* key, engine::Vec3& out, std::string& error, const std::string& where,
              bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (!required) return true;
        error = where + ": \"" + key + "\" is missing";
        return false;
    }
    if (!it->is_object()) {
        error = where + ": \"" + key + "\" must be an object with x, y, z";
        return false;
    }
    // Collected here first, so `out` is untouched if a later member turns out to be wrong.
    float parts[3] = {0, 0, 0};
    const char* names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto p = it->find(names[i]);
        if (p == it->end()) continue;  // a vector member left out is 0, as the record's default
        // The type test has to come first, since get<double> throws on text. Values beyond 1e6
        // either way get the same message: 1000000 passes, 1000001 does not.
        if (!p->is_number() || !std::isfinite(p->get<double>()) || std::fabs(p->get<double>()) > 1e6) {
            error = where + ": \"" + key + "." + names[i] + "\" must be a finite number";
            return false;
        }
        parts[i] = static_cast<float>(p->get<double>());
    }
    out = {parts[0], parts[1], parts[2]};
    return true;
}

// Every field of a decoration may be left out and then keeps the record's default, but a field
// that is present with the wrong type fails the whole file.
bool ReadDecoration(const json& j, ChapterEnvironmentObj& out, std::string& error, const std::string& where) {
    if (!j.is_object()) {
        error = where + " must be an object";
        return false;
    }
    auto name = j.find("prefabName");
    if (name != j.end()) {
        if (!name->is_string()) {
            error = where + ": \"prefabName\" must be text";
            return false;
        }
        out.prefabName = name->get<std::string>();
    }
    // The && chain stops at the first failure, so `error` describes that field and is not
    // overwritten by a later one.
    return ReadVec3(j, "localPosition", out.localPosition, error, where, false) &&
           ReadVec3(j, "localScale", out.localScale, error, where, false) &&
           ReadVec3(j, "localEulerAngles", out.localEulerAngles, error, where, false);
}

bool ReadChapter(const json& j, std::size_t index, ChapterItemInfo& out, std::string& error) {
    const std::string where = "chapter " + std::to_string(index);
    if (!j.is_object()) {
        error = where + " must be an object";
        return false;
    }
    if (!ReadInt(j, "chapterID", out.chapterID, error, where)) return false;
    // The list order must match the IDs because chapters are later fetched by using the ID as an
    // index. This also rules out duplicates and gaps.
    if (out.chapterID != static_cast<int32_t>(index)) {
        error = where + ": chapterID is " + std::to_string(out.chapterID) + ", not its place in the list";
        return false;
    }
    auto levels = j.find("levelItemInfos");
    if (levels == j.end() || !levels->is_array()) {
        error = where + ": \"levelItemInfos\" must be a list";
        return false;
    }
    // More levels than the map needs are accepted; the extra ones are checked and kept like the
    // rest.
    if (levels->size() < static_cast<std::size_t>(GameConstants::LEVEL_PER_CHAPTER)) {
        error = where + " has " + std::to_string(levels->size()) + " levels, the map needs " +
                std::to_string(GameConstants::LEVEL_PER_CHAPTER);
        return false;
    }
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const json& l = (*levels)[i];
        const std::string lw = where + ", level " + std::to_string(i);
        if (!l.is_object()) {
            error = lw + " must be an object";
            return false;
        }
        LevelItemInfo info;
        if (!ReadInt(l, "levelID", info.levelID, error, lw) || !ReadInt(l, "levelDataID", info.levelDataID, error, lw) ||
            !ReadVec3(l, "nodePosition", info.nodePosition, error, lw, true))
            return false;
        // The same rule as for chapters: the level at index 4 must have levelID 4. levelDataID is
        // free of it, so several nodes may share one data number.
        if (info.levelID != static_cast<int32_t>(i)) {
            error = lw + ": levelID is " + std::to_string(info.levelID) + ", not its place in the list";
            return false;
        }
        if (info.levelDataID < 0) {
            error = lw + ": levelDataID must not be negative";
            return false;
        }
        out.levelItemInfos.push_back(info);
    }
    auto decorations = j.find("chapterEnvironmentObjs");
    // The decoration list is optional, and a chapter without it simply has none. If present it
    // must be a list, though it may be empty.
    if (decorations != j.end()) {
        if (!decorations->is_array()) {
            error = where + ": \"chapterEnvironmentObjs\" must be a list";
            return false;
        }
        for (std::size_t i = 0; i < decorations->size(); ++i) {
            ChapterEnvironmentObj d;
            if (!ReadDecoration((*decorations)[i], d, error, where + ", decoration " + std::to_string(i))) return false;
            out.chapterEnvironmentObjs.push_back(std::move(d));
        }
    }
    return true;
}

}  // namespace

engine::Result<LevelSelectData> ParseLevelSelectData(std::string_view text) {
    auto parsed = engine::ParseBoundedJson(text);
    if (!parsed) return engine::Result<LevelSelectData>::Fail("the level-select data is not valid JSON: " + parsed.Error());
    const json& root = parsed.Value();
    if (!root.is_object()) return engine::Result<LevelSelectData>::Fail("the level-select data must be a JSON object");
    auto chapters = root.find("chapterItemInfos");
    if (chapters == root.end() || !chapters->is_array())
        return engine::Result<LevelSelectData>::Fail("the level-select data has no \"chapterItemInfos\" list");
    // Sixteen chapters are the minimum, not the exact count; further ones must still pass every
    // check.
    if (chapters->size() < static_cast<std::size_t>(GameConstants::MAX_CHAPTER_COUNT))
        return engine::Result<LevelSelectData>::Fail("the level-select data has " + std::to_string(chapters->size()) +
                                                     " chapters, the map needs " +
                                                     std::to_string(GameConstants::MAX_CHAPTER_COUNT));
    LevelSelectData data;
    std::string error;
    for (std::size_t c = 0; c < chapters->size(); ++c) {
        ChapterItemInfo chapter;
        // The prefixes add up to a full path to the fault, for example: level-select data: chapter
        // 2, level 4: "levelID" must be an integer.
        if (!ReadChapter((*chapters)[c], c, chapter, error))
            return engine::Result<LevelSelectData>::Fail("level-select data: " + error);
        data.chapterItemInfos.push_back(std::move(chapter));
    }
    return engine::Result<LevelSelectData>::Ok(std::move(data));
}

}  // namespace game
