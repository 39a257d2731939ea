/*
 * Covers object templates from JSON text to live objects in a scene. Parsing checks structure and
 * limits without touching the scene; instantiation then looks up layers and component types, runs
 * the registered factories and resolves references, and only after that wakes the tree. A test
 * component writes its lifecycle calls to a shared log, from which the tests read both the order
 * of events and the absence of any. Failures at either stage must give one error and leave no
 * objects behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/object_template.h"
#include "engine/resources/template_data_records.h"
#include "engine/resources/template_instantiator.h"

using namespace engine;

namespace {

// Lifecycle calls in the order they happen. It is global because components have no link to the
// fixture, so SetUp and the failure loop clear it.
std::vector<std::string> log;

// Remembers, at Awake, whether the object it points at already carries its own Marker:
// that is the whole-tree-before-Awake promise.
struct Marker : Component {
    std::string tag;
    float size = 0;
    GameObject* partner = nullptr;
    bool partnerReadyAtAwake = false;
    void Awake() override {
        log.push_back(tag + ".Awake");
        // A null partner counts as not ready, so the flag is true only for a partner that already
        // has its Marker.
        partnerReadyAtAwake = partner && partner->GetComponent<Marker>() != nullptr;
    }
    void OnEnable() override { log.push_back(tag + ".OnEnable"); }
    void OnDestroy() override { log.push_back(tag + ".OnDestroy"); }
};

struct TemplateFixture : ::testing::Test {
    Engine engine;
    ComponentRegistry registry;
    Scene* scene = nullptr;

    void SetUp() override {
        log.clear();
        engine.Layers().Define(8, "Terrain");
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
        scene = engine.Scenes().ActiveScene();
        // The factory runs once per "Marker" record. It adds the component at once but can only
        // note down the reference, because the object it names may not have been created yet.
        registry.Register("Marker", [](FactoryContext& ctx) {
            auto* m = ctx.object.AddComponent<Marker>();
            // The tag falls back to the object's name, which is why the log reads "A.Awake" for a
            // record without a tag.
            m->tag = ctx.record.String("tag", ctx.object.Name());
            // Default 1, permitted range 0.01 to 100. The failure table relies on this with a size
            // of 500.
            m->size = ctx.record.Float("size", 1.0f, 0.01f, 100.0f);
            std::string partner = ctx.record.String("partner");
            if (!partner.empty()) {
                GameObject* self = &ctx.object;
                std::string context = ctx.record.Context();
                // Runs once the tree exists. The lambda copies the strings and holds plain
                // pointers to the component and object, so it does not depend on the factory
                // context, which is a parameter of a call that has ended by then. The record's
                // context goes along for the error message.
                ctx.build.Later([m, self, partner, context](TemplateBuild& b) { m->partner = b.Resolve(*self, partner, context); });
            }
        });
        registry.RegisterDataOnly("SpriteShape");
    }

    // Reports a parse failure but returns null instead of stopping the test, so callers assert on
    // the pointer before using it.
    std::shared_ptr<const ObjectTemplate> Parse(const std::string& text) {
        auto r = ParseTemplate(text, "MapItems/Test");
        EXPECT_TRUE(r) << r.Error();
        return r ? r.Value() : nullptr;
    }
    // Returns an empty string if the text is unexpectedly accepted; the callers' searches for a
    // reason then fail as well.
    std::string ParseError(const std::string& text) {
        auto r = ParseTemplate(text, "MapItems/Test");
        EXPECT_FALSE(r);
        return r ? std::string() : r.Error();
    }
    // Adds the header that a valid document needs, so the cases can show just the root.
    static std::string Doc(const std::string& root) {
        return R"({"format": "flickmoor.template", "version": 1, "root": )" + root + "}";
    }
};

TEST_F(TemplateFixture, ParsesTheTreeWithDefaults) {
    auto t = Parse(Doc(R"({"name": "Rock", "layer": "Terrain",
        "transform": {"localPosition": [1, 2], "localEulerAngles": {"x": 0, "y": 0, "z": 30}, "localScale": [2, 2, 1]},
        "components": [{"type": "Marker", "size": 3}],
        "children": [{"name": "Shadow", "active": false}]})"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->root.name, "Rock");
    EXPECT_EQ(t->root.layer, "Terrain");
    // A vector of two numbers is accepted and z becomes 0. Angles may also be given as an object
    // with x, y and z, as in the text above.
    EXPECT_EQ(t->root.localPosition, (Vec3{1, 2, 0}));
    EXPECT_EQ(t->root.localEulerAngles.z, 30.0f);
    ASSERT_EQ(t->root.components.size(), 1u);
    EXPECT_EQ(t->root.components[0].type, "Marker");
    // The type is moved out of the fields, so a factory sees only the component's own data.
    EXPECT_FALSE(t->root.components[0].fields.contains("type"));
    ASSERT_EQ(t->root.children.size(), 1u);
    // The layer is not inherited: the child gets "Default" although its parent is on "Terrain".
    EXPECT_EQ(t->root.children[0].layer, "Default");
    EXPECT_FALSE(t->root.children[0].active);
    EXPECT_EQ(t->root.children[0].localScale, Vec3::One());
    EXPECT_EQ(t->nodeCount, 2u);
}

TEST_F(TemplateFixture, WrittenFormReadsBackTheSame) {
    auto t = Parse(Doc(R"({"name": "A", "layer": "Terrain", "transform": {"localPosition": [1.5, -2, 0]},
        "components": [{"type": "Marker", "size": 3}], "children": [{"name": "B", "active": false}]})"));
    ASSERT_TRUE(t);
    // Both sides are compared in written form, so the defaults filled in by the first parse must
    // survive writing and reading too.
    auto again = Parse(TemplateFileJson(t->root).dump());
    ASSERT_TRUE(again);
    EXPECT_EQ(TemplateFileJson(again->root), TemplateFileJson(t->root));
}

// Used for two tables: texts that fail to parse and texts that parse but fail to instantiate.
struct BadTemplate {
    std::string label;
    std::string text;
    std::string reasonPart;
};

TEST_F(TemplateFixture, RefusesBrokenTemplatesWithOneClearError) {
    // Each text has one fault. The number 1e400 does not fit a double and is already refused as
    // malformed JSON, while 1e9 is a valid number but too large for a position. The last case
    // expects the path "A/B", so the message must tell where in the tree the fault lies.
    const std::vector<BadTemplate> cases = {
        {"malformed", R"({"format": "flickmoor.template", "version": 1, "root": {"name": )", "malformed JSON"},
        {"overflowing number", Doc(R"({"name": "A", "transform": {"localPosition": [1e400, 0]}})"), "malformed JSON"},
        {"not an object", "[1, 2]", "JSON object"},
        {"wrong format", R"({"format": "other", "version": 1, "root": {"name": "A"}})", "format"},
        {"future version", R"({"format": "flickmoor.template", "version": 2, "root": {"name": "A"}})", "version"},
        {"no name", Doc(R"({"layer": "Terrain"})"), "'name' is missing"},
        {"name of the wrong type", Doc(R"({"name": 5})"), "'name' must be a text"},
        {"slash in name", Doc(R"({"name": "a/b"})"), "'/'"},
        {"active not a bool", Doc(R"({"name": "A", "active": 1})"), "'active'"},
        {"huge position", Doc(R"({"name": "A", "transform": {"localPosition": [1e9, 0]}})"), "localPosition"},
        {"zero scale", Doc(R"({"name": "A", "transform": {"localScale": [0, 1, 1]}})"), "localScale"},
        {"short vector", Doc(R"({"name": "A", "transform": {"localPosition": [1]}})"), "2 or 3"},
        {"misspelt field", Doc(R"({"name": "A", "chidlren": []})"), "unknown field 'chidlren'"},
        {"misspelt transform field", Doc(R"({"name": "A", "transform": {"position": [0, 0]}})"), "unknown field"},
        {"component without type", Doc(R"({"name": "A", "components": [{"size": 1}]})"), "'type'"},
        {"huge number in a record", Doc(R"({"name": "A", "components": [{"type": "Marker", "size": 1e12}]})"), "beyond"},
        {"bad child", Doc(R"({"name": "A", "children": [{"name": "B", "children": [{"name": 3}]}]})"), "A/B"},
    };
    for (const auto& c : cases) {
        std::string why = ParseError(c.text);
        EXPECT_NE(why.find(c.reasonPart), std::string::npos) << c.label << ": " << why;
        // Every error must also name the template, otherwise a bad file could not be found among
        // many.
        EXPECT_NE(why.find("MapItems/Test"), std::string::npos) << c.label << ": " << why;
    }
}

TEST_F(TemplateFixture, RefusesNestingBeyondTheLimit) {
    std::string deep = R"({"name": "n"})";
    // Wraps the text from the inside out. Together with the innermost node this gives
    // MAX_TEMPLATE_DEPTH + 3 levels, clearly past the limit.
    for (int i = 0; i < MAX_TEMPLATE_DEPTH + 2; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    std::string why = ParseError(Doc(deep));
    EXPECT_NE(why.find("deeper"), std::string::npos) << why;
}

TEST_F(TemplateFixture, InstantiatesAsAChildInTheParentsLocalSpace) {
    GameObject* parent = scene->CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 5, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    auto t = Parse(Doc(R"({"name": "Rock", "layer": "Terrain", "transform": {"localPosition": [1, 1]},
        "components": [{"type": "Marker"}], "children": [{"name": "Top", "transform": {"localPosition": [0, 1]}}]})"));
    auto made = InstantiateTemplate(engine, *scene, *t, parent, registry);
    ASSERT_TRUE(made) << made.Error();
    GameObject* rock = made.Value();
    EXPECT_EQ(rock->Parent(), parent);
    EXPECT_EQ(rock->Layer(), 8);
    EXPECT_TRUE(rock->ActiveInHierarchy());
    // The parent's scale applies to the local position: 10 + 2 * 1 is 12 and 5 + 2 * 1 is 7. For
    // the child, y is 5 + 2 * (1 + 1), which is 9.
    EXPECT_EQ(rock->GetTransform().Position(), (Vec3{12, 7, 0}));
    EXPECT_EQ(rock->FindChild("Top")->GetTransform().Position(), (Vec3{12, 9, 0}));
    ASSERT_NE(rock->GetComponent<Marker>(), nullptr);
}

TEST_F(TemplateFixture, AwakeSeesTheWholeTreeThenOnEnableRuns) {
    // The first object's partner is created after it: only a deferred Awake sees it ready.
    auto t = Parse(Doc(R"({"name": "A", "components": [{"type": "Marker", "partner": "B/C"}],
        "children": [{"name": "B", "children": [{"name": "C", "components": [{"type": "Marker"}]}]}]})"));
    auto made = InstantiateTemplate(engine, *scene, *t, nullptr, registry);
    ASSERT_TRUE(made) << made.Error();
    Marker* a = made.Value()->GetComponent<Marker>();
    // The reference "B/C" is looked up relative to the object that carries the record, so the
    // root's own name is not part of it.
    EXPECT_EQ(a->partner, made.Value()->FindChild("B/C"));
    EXPECT_TRUE(a->partnerReadyAtAwake);
    // All Awake calls come before the first OnEnable, each group with the parent ahead of its
    // descendants.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "C.Awake", "A.OnEnable", "C.OnEnable"}));
}

TEST_F(TemplateFixture, AnInactiveTemplateRootStaysHiddenAndAsleep) {
    auto t = Parse(Doc(R"({"name": "A", "active": false, "components": [{"type": "Marker"}]})"));
    auto made = InstantiateTemplate(engine, *scene, *t, nullptr, registry);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made.Value()->ActiveSelf());
    // Being inactive holds back Awake as well as OnEnable, even though the component was created.
    EXPECT_TRUE(log.empty());
}

TEST_F(TemplateFixture, AFailureLeavesNothingBehindAndWakesNothing) {
    GameObject* parent = scene->CreateObject("Parent");
    // All of these parse, because types, layers, field ranges and references are known only to the
    // engine and the registry. In the first two the root's Marker is listed before the faulty
    // child, so the failure can come after part of the tree has been made.
    const std::vector<BadTemplate> cases = {
        {"unknown type", Doc(R"({"name": "A", "components": [{"type": "Marker"}],
            "children": [{"name": "B", "components": [{"type": "Teleporter"}]}]})"), "unknown component type 'Teleporter'"},
        {"unknown layer", Doc(R"({"name": "A", "components": [{"type": "Marker"}],
            "children": [{"name": "B", "layer": "Lava"}]})"), "unknown layer 'Lava'"},
        {"value out of range", Doc(R"({"name": "A", "components": [{"type": "Marker", "size": 500}]})"), "'size'"},
        {"value of the wrong type", Doc(R"({"name": "A", "components": [{"type": "Marker", "size": "big"}]})"), "'size'"},
        {"misspelt record field", Doc(R"({"name": "A", "components": [{"type": "Marker", "sise": 2}]})"), "unknown field 'sise'"},
        {"dangling reference", Doc(R"({"name": "A", "components": [{"type": "Marker", "partner": "Nobody"}]})"), "Nobody"},
    };
    for (const auto& c : cases) {
        log.clear();
        auto t = ParseTemplate(c.text, "MapItems/Test");
        ASSERT_TRUE(t) << c.label << ": " << t.Error();
        // The same parent serves every case, so an object left by one would be seen by the checks
        // that follow.
        auto made = InstantiateTemplate(engine, *scene, *t.Value(), parent, registry);
        ASSERT_FALSE(made) << c.label;
        EXPECT_NE(made.Error().find(c.reasonPart), std::string::npos) << c.label << ": " << made.Error();
        EXPECT_TRUE(parent->Children().empty()) << c.label;
        EXPECT_TRUE(log.empty()) << c.label;  // no Awake, no OnDestroy of a half-built instance
    }
    engine.Tick(1 / 60.0f);  // nothing half-built is left to run
    EXPECT_TRUE(log.empty());
}

// A type registered as data only needs no factory. Its record is kept as JSON on the object, and a
// reader finds it by type name with the values as written.
TEST_F(TemplateFixture, DataOnlyRecordsAreKeptOnTheirObject) {
    auto t = Parse(Doc(R"({"name": "Hill", "components": [
        {"type": "SpriteShape", "color": "#6CC24A", "points": [[0, 0], [1, 1], [2, 0]], "sortingOrder": 3}]})"));
    auto made = InstantiateTemplate(engine, *scene, *t, nullptr, registry);
    ASSERT_TRUE(made) << made.Error();
    auto* kept = made.Value()->GetComponent<TemplateDataRecords>();
    ASSERT_NE(kept, nullptr);
    const nlohmann::json* shape = kept->Find("SpriteShape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ((*shape)["color"], "#6CC24A");
    EXPECT_EQ((*shape)["points"].size(), 3u);
}

}  // namespace
