/*
 * Turns the fields of one JSON object into typed, bounded C++ values, and separately vets whole
 * JSON trees. The typed reads look their key up through Get, which also notes it as asked for,
 * then check type and limits and return either the value or a fallback. Failures go through Fail
 * into one shared error text, where the first one wins, and reading goes on afterwards. Finish
 * comes last: it compares the noted keys with those in the record, so a key read only after it
 * would be reported as unknown. The reader keeps a reference to the record, which must outlive it.
 */
#include "engine/resources/record_reader.h"

#include "engine/core/float_chars.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Limits for CheckJsonValue alone; the typed reads take theirs from the caller. MAX_ANY_ARRAY caps
// the members of an object as well as the entries of a list.
constexpr double MAX_ANY_NUMBER = 1e6;
constexpr std::size_t MAX_ANY_STRING = 4096;
constexpr std::size_t MAX_ANY_ARRAY = 20000;

std::string Num(double v) {
    char buf[40];
    auto [end, ec] = engine::ToChars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

std::string Range(double lo, double hi) { return "[" + Num(lo) + ", " + Num(hi) + "]"; }

// A JSON number as a double, or false for anything else (booleans are not numbers here).
bool AsNumber(const nlohmann::json& v, double& out) {
    if (v.is_number_integer()) {
        // is_number_integer is true for unsigned values too, so the two are told apart here: read
        // as int64_t, 18446744073709551615 would come out as -1 and could pass a range check.
        // Beyond 2^53 the double is rounded.
        out = v.is_number_unsigned() ? static_cast<double>(v.get<uint64_t>()) : static_cast<double>(v.get<int64_t>());
        return true;
    }
    if (v.is_number_float()) {
        out = v.get<double>();
        return true;
    }
    return false;
}

// The value 0 to 15 of one hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A record that is not an object fails at once, yet the reads may still be called: each then finds
// nothing and hands back its fallback or an empty result.
RecordReader::RecordReader(const nlohmann::json& fields, std::string context) : fields(fields), context(std::move(context)) {
    if (!fields.is_object()) Fail("is not a JSON object");
}

bool RecordReader::Has(std::string_view key) const { return fields.is_object() && fields.contains(key); }

// Ok() is just the test for an empty error, so a message should never be empty. Later failures are
// dropped because the first is kept, but they do not stop later reads from returning real values.
void RecordReader::Fail(const std::string& message) {
    if (error.empty()) error = context.empty() ? message : context + ": " + message;
}

void RecordReader::FieldFail(std::string_view key, const std::string& why) { Fail("'" + std::string(key) + "' " + why); }

// Gives a pointer into the record, or null when the key is absent. A JSON null counts as present,
// so the typed reads refuse it as the wrong type instead of using the fallback.
const nlohmann::json* RecordReader::Get(std::string_view key, bool required) {
    // Noted before the lookup and before any check, so a field with a bad value is never also
    // listed as unread.
    used.insert(std::string(key));
    // No failure is raised here, since the constructor has already recorded one.
    if (!fields.is_object()) return nullptr;
    auto it = fields.find(key);
    if (it == fields.end()) {
        if (required) FieldFail(key, "is missing");
        return nullptr;
    }
    return &*it;
}

void RecordReader::Skip(std::string_view key) { used.insert(std::string(key)); }

float RecordReader::Float(std::string_view key, float fallback, float lo, float hi) {
    const nlohmann::json* v = Get(key, false);
    if (!v) return fallback;
    double d = 0;
    if (!AsNumber(*v, d)) {
        FieldFail(key, "must be a number");
        return fallback;
    }
    // Compared as double before narrowing, so 1e300 is refused here and never reaches the float
    // conversion. NaN passes both comparisons, which is why isfinite is tested as well.
    if (!std::isfinite(d) || d < lo || d > hi) {
        FieldFail(key, "must be a finite number in " + Range(lo, hi));
        return fallback;
    }
    return static_cast<float>(d);
}

// Has only looks, so a missing key goes through Get to record the failure. The returned lo merely
// keeps the caller within range until it tests Ok().
float RecordReader::RequireFloat(std::string_view key, float lo, float hi) {
    if (!Has(key)) {
        Get(key, true);
        return lo;
    }
    return Float(key, lo, lo, hi);
}

int32_t RecordReader::Int(std::string_view key, int32_t fallback, int32_t lo, int32_t hi) {
    const nlohmann::json* v = Get(key, false);
    if (!v) return fallback;
    double d = 0;
    if (!AsNumber(*v, d)) {
        FieldFail(key, "must be an integer");
        return fallback;
    }
    // Range first: a huge number must never reach the integer conversion.
    if (!std::isfinite(d) || d < lo || d > hi) {
        FieldFail(key, "must be an integer in " + Range(lo, hi));
        return fallback;
    }
    // A number written as 3.0 is accepted as 3, while 3.5 is refused. Every int32_t fits a double
    // exactly, so the cast below loses nothing.
    if (std::floor(d) != d) {
        FieldFail(key, "must be a whole number");
        return fallback;
    }
    return static_cast<int32_t>(d);
}

int32_t RecordReader::RequireInt(std::string_view key, int32_t lo, int32_t hi) {
    if (!Has(key)) {
        Get(key, true);
        return lo;
    }
    return Int(key, lo, lo, hi);
}

bool RecordReader::Bool(std::string_view key, bool fallback) {
    const nlohmann::json* v = Get(key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        FieldFail(key, "must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string RecordReader::String(std::string_view key, std::string fallback, std::size_t maxLength) {
    const nlohmann::json* v = Get(key, false);
    if (!v) return fallback;
    if (!v->is_string()) {
        FieldFail(key, "must be a text");
        return fallback;
    }
    const std::string& s = v->get_ref<const std::string&>();
    if (s.size() > maxLength) {
        FieldFail(key, "is longer than " + std::to_string(maxLength) + " characters");
        return fallback;
    }
    if (s.find('\0') != std::string::npos) {
        FieldFail(key, "contains a NUL character");
        return fallback;
    }
    return s;
}

std::string RecordReader::RequireString(std::string_view key, std::size_t maxLength) {
    if (!Has(key)) {
        Get(key, true);
        return {};
    }
    return String(key, {}, maxLength);
}

// Writes `out` only on success and `why` only on failure. A missing third component stays 0, so
// [2, 5] and {"x": 2, "y": 5} both give (2, 5, 0).
bool RecordReader::ParseVector(const nlohmann::json& value, float bound, Vec3& out, std::string& why) {
    double c[3] = {0, 0, 0};
    if (value.is_array()) {
        if (value.size() < 2 || value.size() > 3) {
            why = "must have 2 or 3 components";
            return false;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!AsNumber(value[i], c[i])) {
                why = "must hold numbers";
                return false;
            }
    } else if (value.is_object()) {
        static const char* names[3] = {"x", "y", "z"};
        // Unknown members are refused here because Finish looks only at the record's own keys, not
        // inside a vector.
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "x" && it.key() != "y" && it.key() != "z") {
                why = "has an unknown member '" + it.key().substr(0, 32) + "'";
                return false;
            }
        for (int i = 0; i < 3; ++i) {
            auto it = value.find(names[i]);
            if (it == value.end()) {
                if (i < 2) {
                    why = std::string("is missing '") + names[i] + "'";
                    return false;
                }
                continue;
            }
            if (!AsNumber(*it, c[i])) {
                why = std::string("'") + names[i] + "' must be a number";
                return false;
            }
        }
    } else {
        why = "must be a vector ([x, y, z] or {\"x\", \"y\", \"z\"})";
        return false;
    }
    // The bound is inclusive and covers z too, even when the caller will keep only x and y.
    for (double d : c)
        if (!std::isfinite(d) || std::fabs(d) > bound) {
            why = "must have finite components within ±" + Num(bound);
            return false;
        }
    out = Vec3{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
    return true;
}

Vec3 RecordReader::Vector3(std::string_view key, Vec3 fallback, float bound) {
    const nlohmann::json* v = Get(key, false);
    if (!v) return fallback;
    Vec3 out;
    std::string why;
    if (!ParseVector(*v, bound, out, why)) {
        FieldFail(key, why);
        return fallback;
    }
    return out;
}

// A third component is allowed and checked like the others, then dropped.
Vec2 RecordReader::Vector2(std::string_view key, Vec2 fallback, float bound) {
    Vec3 v = Vector3(key, Vec3{fallback.x, fallback.y, 0}, bound);
    return v.XY();
}

std::vector<Vec2> RecordReader::Points(std::string_view key, std::size_t minCount, std::size_t maxCount, float bound) {
    std::vector<Vec2> out;
    // A minCount above 0 makes the field required; with 0 an absent field is simply an empty list.
    const nlohmann::json* v = Get(key, minCount > 0);
    if (!v) return out;
    if (!v->is_array()) {
        FieldFail(key, "must be a list of points");
        return out;
    }
    if (v->size() < minCount || v->size() > maxCount) {
        FieldFail(key, "must hold " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " points");
        return out;
    }
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
        Vec3 p;
        std::string why;
        if (!ParseVector((*v)[i], bound, p, why)) {
            FieldFail(key, "point " + std::to_string(i) + " " + why);
            // One bad point discards the whole list, so a caller never gets an outline with a
            // corner left out.
            return {};
        }
        out.push_back(p.XY());
    }
    return out;
}

std::vector<std::string> RecordReader::Strings(std::string_view key, std::size_t maxCount, std::size_t maxLength) {
    std::vector<std::string> out;
    const nlohmann::json* v = Get(key, false);
    if (!v) return out;
    if (!v->is_array() || v->size() > maxCount) {
        FieldFail(key, "must be a list of at most " + std::to_string(maxCount) + " texts");
        return out;
    }
    for (const auto& e : *v) {
        if (!e.is_string() || e.get_ref<const std::string&>().size() > maxLength) {
            FieldFail(key, "must hold texts of at most " + std::to_string(maxLength) + " characters");
            return {};
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

Color RecordReader::ColorValue(std::string_view key, Color fallback) {
    const nlohmann::json* v = Get(key, false);
    if (!v) return fallback;
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            uint32_t bytes[4] = {0, 0, 0, 255};
            bool ok = true;
            // Each step reads two digits after the '#': for "#FF8000", i = 0, 2, 4 gives 255, 128,
            // 0, or about (1, 0.502, 0). Alpha stays 255 unless the nine-character form supplies a
            // fourth pair.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) ok = false;
                else bytes[i / 2] = static_cast<uint32_t>(hi * 16 + lo);
            }
            if (ok) return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
        }
    } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < v->size(); ++i) {
            double d = 0;
            if (!AsNumber((*v)[i], d) || !std::isfinite(d) || d < 0 || d > 1) ok = false;
            else c[i] = static_cast<float>(d);
        }
        if (ok) return Color{c[0], c[1], c[2], c[3]};
    }
    // Both forms end up here when a digit or channel is bad, as does every other type or length.
    FieldFail(key, "must be a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1)");
    return fallback;
}

// Only `key` itself is noted as read. Finish does not look inside the returned value, so unknown
// names in there have to be found by whoever reads it.
const nlohmann::json* RecordReader::Object(std::string_view key) {
    const nlohmann::json* v = Get(key, false);
    if (v && !v->is_object()) {
        FieldFail(key, "must be a JSON object");
        return nullptr;
    }
    return v;
}

const nlohmann::json* RecordReader::Array(std::string_view key, std::size_t maxCount) {
    const nlohmann::json* v = Get(key, false);
    if (v && (!v->is_array() || v->size() > maxCount)) {
        FieldFail(key, "must be a list of at most " + std::to_string(maxCount) + " entries");
        return nullptr;
    }
    return v;
}

// Unread keys are looked for only when nothing failed before, and just the first is named, cut to
// 64 bytes to keep the message short.
bool RecordReader::Finish() {
    if (Ok())
        if (const std::vector<std::string> unread = UnreadKeys(); !unread.empty())
            Fail("unknown field '" + unread.front().substr(0, 64) + "'");
    return Ok();
}

// nlohmann::json keeps its members sorted by key, so the list comes in that order and not as
// written in the text.
std::vector<std::string> RecordReader::UnreadKeys() const {
    std::vector<std::string> out;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!used.count(it.key())) out.push_back(it.key());
    return out;
}

// maxDepth counts the levels still allowed below this value: with 1, [5] passes, but in [[5]] the
// number is reached at -1 and refused.
std::string CheckJsonValue(const nlohmann::json& value, int maxDepth) {
    if (maxDepth < 0) return "is nested too deeply";
    switch (value.type()) {
        case nlohmann::json::value_t::number_float: {
            double d = value.get<double>();
            if (!std::isfinite(d)) return "holds a number that is not finite";
            if (std::fabs(d) > MAX_ANY_NUMBER) return "holds a number beyond ±" + Num(MAX_ANY_NUMBER);
            return {};
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: {
            double d = 0;
            AsNumber(value, d);
            if (std::fabs(d) > MAX_ANY_NUMBER) return "holds a number beyond ±" + Num(MAX_ANY_NUMBER);
            return {};
        }
        case nlohmann::json::value_t::string:
            if (value.get_ref<const std::string&>().size() > MAX_ANY_STRING) return "holds a text that is too long";
            return {};
        case nlohmann::json::value_t::array:
            if (value.size() > MAX_ANY_ARRAY) return "holds a list that is too long";
            for (const auto& e : value) {
                std::string why = CheckJsonValue(e, maxDepth - 1);
                if (!why.empty()) return why;
            }
            return {};
        case nlohmann::json::value_t::object:
            if (value.size() > MAX_ANY_ARRAY) return "holds too many members";
            for (auto it = value.begin(); it != value.end(); ++it) {
                std::string why = CheckJsonValue(it.value(), maxDepth - 1);
                // Each enclosing object puts its key in front as the recursion returns, so a text
                // too long at a.b reads "'a' 'b' holds a text that is too long". Lists add no
                // index.
                if (!why.empty()) return "'" + it.key().substr(0, 32) + "' " + why;
            }
            return {};
        // Booleans and null have nothing to measure.
        default:
            return {};
    }
}

}  // namespace engine
