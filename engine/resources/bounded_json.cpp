/*
 * Builds a JSON document from the events of nlohmann's reader, so the limits are tested while the
 * tree grows and not once it is complete. ParseBoundedJson checks the byte length, then lets the
 * reader drive a builder whose events add a value, open a container or close one. The first
 * refusal returns false, which ends the read, and its text becomes the failed Result. Exceptions
 * end as the same kind of Result.
 */
#include "engine/resources/bounded_json.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

// Builds the document as nlohmann's own reader does, counting as it goes; returning false
// from any event stops the read there.
class BoundedBuilder {
public:
    explicit BoundedBuilder(const JsonLimits& limits) : limits(limits) {}

    bool null() { return Add(json(nullptr)); }
    bool boolean(bool v) { return Add(json(v)); }
    bool number_integer(json::number_integer_t v) { return Add(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(json(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Add(json(v)); }
    bool string(json::string_t& v) { return Add(json(std::move(v))); }
    bool binary(json::binary_t&) { return Refuse("holds binary data"); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool key(json::string_t& k) {
        pendingKey = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error.empty()) error = "malformed JSON (" + std::string(e.what()).substr(0, 160) + ")";
        return false;
    }

    json root;
    std::string error;

private:
    bool Refuse(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool Count() {
        // Counts before comparing, so with a limit of 250000 that many values pass and the next
        // one is refused before it is placed.
        if (++values > limits.maxValues) return Refuse("holds more than " + std::to_string(limits.maxValues) + " values");
        return true;
    }
    // Places a value in the open container (or as the document) and returns where it went.
    json* Place(json&& v) {
        if (open.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        // A key that occurs twice finds its earlier slot here, so the last value wins, though both
        // have been counted. Reusing pendingKey for nested keys does no harm, because the slot is
        // chosen before the nested container opens.
        json& slot = parent[pendingKey];
        slot = std::move(v);
        return &slot;
    }
    bool Add(json&& v) {
        if (!Count()) return false;
        Place(std::move(v));
        return true;
    }
    bool Open(json&& container) {
        if (!Count()) return false;
        // The size is taken before the push: with maxDepth 100 the 100th nested container sees 99
        // open and passes, and the 101st is refused. The outermost container counts as one.
        if (static_cast<int>(open.size()) >= limits.maxDepth)
            return Refuse("nested deeper than " + std::to_string(limits.maxDepth));
        open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    // Held by reference, so the limits must outlive the builder.
    const JsonLimits& limits;
    std::vector<json*> open;  // pointers stay valid: a container only grows while it is the last one open
    std::string pendingKey;
    std::size_t values = 0;
};

}  // namespace

Result<json> ParseBoundedJson(std::string_view text, const JsonLimits& limits) {
    using R = Result<json>;
    if (text.size() > limits.maxBytes)
        return R::Fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
    BoundedBuilder builder(limits);
    try {
        const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
        if (!ok) return R::Fail(builder.error.empty() ? std::string("malformed JSON") : builder.error);
    } catch (const std::exception& e) {  // allocation failure, or the library's own refusal
        return R::Fail("unreadable JSON (" + std::string(e.what()).substr(0, 160) + ")");
    }
    return R::Ok(std::move(builder.root));
}

}  // namespace engine
