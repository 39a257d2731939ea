/*
 * Reads template text into a tree of nodes and writes such a tree back as JSON. ParseTemplate gets
 * a bounded document, checks its header, then lets one Parser walk the objects depth first, moving
 * component records out of the document as it goes. The counters and the first error are shared by
 * the whole walk, and any failure gives up the entire template. The writing side leaves out values
 * equal to the reader's defaults, so both sides must agree on them.
 */
#include "engine/resources/object_template.h"

#include "engine/core/float_chars.h"

#include <charconv>
#include <cmath>

#include "engine/resources/bounded_json.h"
#include "engine/resources/record_reader.h"

namespace engine {

namespace {

// ParseTemplate demands exactly this name and version, and TemplateFileJson writes them, so a
// change here affects reading and writing together.
constexpr std::string_view FORMAT_NAME = "flickmoor.template";
constexpr int FORMAT_VERSION = 1;

// One Parser serves one document: its counts run over all nodes, so the limit on objects holds for
// the whole tree and not per branch.
struct Parser {
    std::string source;
    std::size_t nodes = 0;
    std::size_t colliders = 0;
    std::size_t points = 0;
    std::string error;

    // Takes the component records out of `j` (the parsed document, dropped afterwards) rather
    // than copying them: their point lists are most of a level.
    bool Node(nlohmann::json& j, const std::string& path, int depth, TemplateNode& out) {
        // The root has depth 0, so a node at exactly MAX_TEMPLATE_DEPTH still passes. Testing
        // before the recursion goes on also bounds the call stack.
        if (depth > MAX_TEMPLATE_DEPTH) return Fail(path + ": nested deeper than " + std::to_string(MAX_TEMPLATE_DEPTH));
        if (++nodes > MAX_TEMPLATE_NODES) return Fail("more than " + std::to_string(MAX_TEMPLATE_NODES) + " objects");
        if (!j.is_object()) return Fail((path.empty() ? std::string("root") : path) + ": an object must be a JSON object");
        RecordReader r(j, source + ": " + (path.empty() ? std::string("root") : path));
        out.name = r.RequireString("name", MAX_OBJECT_NAME);
        if (r.Ok() && out.name.empty()) r.Fail("'name' is empty");
        // A slash separates names in paths, as in TemplateBuild::Resolve, so a name containing one
        // could not be found by path.
        if (r.Ok() && out.name.find('/') != std::string::npos) r.Fail("'name' contains '/'");
        // `path` is the parent's, so messages before this point can only name the parent. A root
        // "Hill" with a child "Tree" gives "Hill/Tree" here, which is then passed on to the
        // child's own children.
        std::string here = path.empty() ? out.name : path + "/" + out.name;
        out.layer = r.String("layer", "Default", 64);
        out.active = r.Bool("active", true);
        if (const nlohmann::json* t = r.Object("transform")) {
            RecordReader tr(*t, source + ": " + here + ": transform");
            out.localPosition = tr.Vector3("localPosition", Vec3{}, MAX_TEMPLATE_COORDINATE);
            out.localEulerAngles = tr.Vector3("localEulerAngles", Vec3{}, MAX_TEMPLATE_ANGLE);
            out.localScale = tr.Vector3("localScale", Vec3{1, 1, 1}, MAX_TEMPLATE_SCALE);
            if (tr.Ok()) {
                std::string why = CheckScale(out.localScale);
                if (!why.empty()) tr.Fail("'localScale' " + why);
            }
            if (!tr.Finish()) return Fail(tr.Error());
        }
        if (r.Array("components", MAX_NODE_COMPONENTS)) {
            nlohmann::json& comps = j["components"];
            for (std::size_t i = 0; i < comps.size() && r.Ok(); ++i) {
                nlohmann::json& c = comps[i];
                std::string where = "component " + std::to_string(i);
                if (!c.is_object()) {
                    r.Fail(where + " must be a JSON object");
                    break;
                }
                auto type = c.find("type");
                if (type == c.end() || !type->is_string() || type->get_ref<const std::string&>().empty() ||
                    type->get_ref<const std::string&>().size() > 64) {
                    r.Fail(where + " needs a 'type' text");
                    break;
                }
                ComponentRecord rec;
                rec.type = type->get<std::string>();
                // Counts by the ending of the type, so "BoxCollider2D" counts and "Rigidbody2D"
                // does not. Points are counted for any component with such an array: a collider
                // and a drawn shape of 4 points each add 8.
                if (rec.type.ends_with("Collider2D")) ++colliders;
                if (auto pts = c.find("points"); pts != c.end() && pts->is_array()) points += pts->size();
                // The type and the point count are taken first, since `c` no longer holds the
                // record after this move. The type is then erased from the fields, so it is stored
                // once, in rec.type.
                rec.fields = std::move(c);
                rec.fields.erase("type");
                std::string why = CheckJsonValue(rec.fields);
                if (!why.empty()) {
                    r.Fail(rec.type + " " + why);
                    break;
                }
                out.components.push_back(std::move(rec));
            }
        }
        const bool hasKids = r.Array("children", MAX_TEMPLATE_NODES) != nullptr;
        // Settles this object's own errors before any child is visited.
        if (!r.Finish()) return Fail(r.Error());
        if (hasKids) {
            nlohmann::json& kids = j["children"];
            // Sized once before the loop, so the reference each call gets to its child node stays
            // valid while that branch is filled.
            out.children.resize(kids.size());
            for (std::size_t i = 0; i < kids.size(); ++i)
                if (!Node(kids[i], here, depth + 1, out.children[i])) return false;
        }
        return true;
    }

    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
};

// A float's shortest text read back as a double, so files say 2.6 and not 2.5999999046.
double Shortest(float v) {
    char buf[32];
    auto [end, ec] = engine::ToChars(buf, buf + sizeof buf, v);
    // The plain widened value stands if the conversion to text reports an error.
    double d = v;
    if (ec == std::errc{}) engine::FromChars(buf, end, d);
    return d;
}

nlohmann::ordered_json VecJson(Vec3 v) { return nlohmann::ordered_json::array({Shortest(v.x), Shortest(v.y), Shortest(v.z)}); }

}  // namespace

std::string CheckScale(Vec3 scale) {
    // Magnitudes are compared, so a mirrored scale such as {-1, 1, 0} passes, while {0, 1, 1}
    // fails. Only z may be zero. The isfinite test is needed because a NaN would slip through both
    // comparisons.
    for (float c : {scale.x, scale.y})
        if (!std::isfinite(c) || std::fabs(c) < MIN_TEMPLATE_SCALE || std::fabs(c) > MAX_TEMPLATE_SCALE)
            return "must have x and y of magnitude between 0.0001 and 1000";
    if (!std::isfinite(scale.z) || std::fabs(scale.z) > MAX_TEMPLATE_SCALE) return "must have z within ±1000";
    return {};
}

Result<std::shared_ptr<const ObjectTemplate>> ParseTemplate(std::string_view text, std::string source) {
    using R = Result<std::shared_ptr<const ObjectTemplate>>;
    // The parser's exceptions stop here: callers only ever see a Result.
    auto parsed = ParseBoundedJson(text);
    if (!parsed) return R::Fail(source + ": " + parsed.Error());
    // Refers into `parsed`, which must live until the walk is over, as Node takes the records out
    // of it.
    nlohmann::json& doc = parsed.Value();
    if (!doc.is_object()) return R::Fail(source + ": a template must be a JSON object");
    try {
        RecordReader top(doc, source);
        std::string format = top.RequireString("format", 64);
        int32_t version = top.RequireInt("version", 0, 1000000);
        const bool hasRoot = top.Object("root") != nullptr;
        // Each test runs only while nothing has failed, so the first problem is the one reported:
        // the right format with version 2 gives "unsupported template version 2".
        if (top.Ok() && format != FORMAT_NAME) top.Fail("'format' must be \"" + std::string(FORMAT_NAME) + "\"");
        if (top.Ok() && version != FORMAT_VERSION) top.Fail("unsupported template version " + std::to_string(version));
        if (top.Ok() && !hasRoot) top.Fail("'root' is missing");
        if (!top.Finish()) return R::Fail(top.Error());
        auto tmpl = std::make_shared<ObjectTemplate>();
        tmpl->source = source;
        Parser p;
        p.source = source;
        // The root is known to exist by now; otherwise the [] operator would insert a null and
        // Node would report the wrong problem.
        if (!p.Node(doc["root"], "", 0, tmpl->root)) return R::Fail(p.error);
        tmpl->nodeCount = p.nodes;
        tmpl->colliderCount = p.colliders;
        tmpl->pointCount = p.points;
        return R::Ok(std::move(tmpl));
    } catch (const std::exception& e) {
        return R::Fail(source + ": unreadable template (" + std::string(e.what()).substr(0, 160) + ")");
    }
}

nlohmann::ordered_json TemplateToJson(const TemplateNode& node) {
    nlohmann::ordered_json j;
    j["name"] = node.name;
    // "Default" must stay the same as the fallback in Parser::Node, or a layer left out here would
    // come back as another one.
    if (node.layer != "Default") j["layer"] = node.layer;
    if (!node.active) j["active"] = false;
    nlohmann::ordered_json t = nlohmann::ordered_json::object();
    if (node.localPosition != Vec3{}) t["localPosition"] = VecJson(node.localPosition);
    if (node.localEulerAngles != Vec3{}) t["localEulerAngles"] = VecJson(node.localEulerAngles);
    if (node.localScale != Vec3::One()) t["localScale"] = VecJson(node.localScale);
    if (!t.empty()) j["transform"] = t;
    if (!node.components.empty()) {
        auto& comps = j["components"] = nlohmann::ordered_json::array();
        for (const auto& c : node.components) {
            nlohmann::ordered_json rec;
            // Written first because ordered_json keeps insertion order, so the type leads each
            // record. Node had removed it from the fields.
            rec["type"] = c.type;
            for (auto it = c.fields.begin(); it != c.fields.end(); ++it) rec[it.key()] = it.value();
            comps.push_back(std::move(rec));
        }
    }
    if (!node.children.empty()) {
        // ordered_json stores its members in a vector, so adding this key can invalidate earlier
        // references into `j`; `comps` is out of use by now.
        auto& kids = j["children"] = nlohmann::ordered_json::array();
        for (const auto& ch : node.children) kids.push_back(TemplateToJson(ch));
    }
    return j;
}

nlohmann::ordered_json TemplateFileJson(const TemplateNode& root) {
    nlohmann::ordered_json j;
    j["format"] = FORMAT_NAME;
    j["version"] = FORMAT_VERSION;
    j["root"] = TemplateToJson(root);
    return j;
}

}  // namespace engine
