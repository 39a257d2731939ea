/*
 * Turns a parsed template into live objects in one pass that either completes or leaves nothing
 * behind. Builder walks the node tree depth first, setting up each object and then its children,
 * and the first error stored in the shared TemplateBuild stops the walk. InstantiateTemplate wraps
 * that walk: it defers waking, hides the root, runs the walk, the links and the caller's prepare
 * step in that order, then reveals or destroys the tree.
 */
#include "engine/resources/template_instantiator.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/template_data_records.h"

namespace engine {

namespace {

struct Builder {
    Engine& engine;
    const ComponentRegistry& registry;
    const std::string& source;
    TemplateBuild build;

    // Returns nothing: success or failure is read from build.Ok() afterwards. The path names the
    // node in errors, growing by one child name per level, as in "Root/Arm/Hand".
    void Apply(GameObject& obj, const TemplateNode& node, const std::string& path) {
        int layer = engine.Layers().NameToLayer(node.layer);
        if (layer < 0) {
            build.Fail(source + ": " + path + ": unknown layer '" + node.layer + "'");
            return;
        }
        obj.SetLayer(layer);
        Transform& t = obj.GetTransform();
        t.SetLocalPosition(node.localPosition);
        t.SetLocalEulerAngles(node.localEulerAngles);
        t.SetLocalScale(node.localScale);
        if (&obj != root) obj.SetActive(node.active);  // the root stays hidden until the end
        for (const ComponentRecord& rec : node.components) {
            std::string context = source + ": " + path + ": " + rec.type;
            if (registry.IsDataOnly(rec.type)) {
                // A data-only type has no factory run for it. Its optional check returns an empty
                // text to accept the fields, and an exception counts as a refusal.
                if (const RecordCheck* check = registry.FindCheck(rec.type)) {
                    std::string why;
                    try {
                        why = (*check)(rec.fields);
                    } catch (const std::exception& e) {
                        why = std::string("failed (") + e.what() + ")";
                    }
                    if (!why.empty()) {
                        build.Fail(context + ": " + why);
                        return;
                    }
                }
                // One TemplateDataRecords per object collects them all: three data-only records
                // give one component with three entries, in template order.
                auto* kept = obj.GetComponent<TemplateDataRecords>();
                if (!kept) kept = obj.AddComponent<TemplateDataRecords>();
                kept->records.push_back({rec.type, rec.fields});
                continue;
            }
            const ComponentFactory* factory = registry.Find(rec.type);
            if (!factory) {
                build.Fail(source + ": " + path + ": unknown component type '" + rec.type + "'");
                return;
            }
            RecordReader reader(rec.fields, context);
            FactoryContext ctx{engine, obj, reader, build};
            try {
                (*factory)(ctx);
            } catch (const std::exception& e) {
                reader.Fail(std::string("failed (") + e.what() + ")");
            }
            // A factory can report trouble through the reader or through the build, so both are
            // tested before the next component.
            if (!reader.Finish()) {
                build.Fail(reader.Error());
                return;
            }
            if (!build.Ok()) return;
        }
        for (const TemplateNode& child : node.children) {
            GameObject* c = obj.CreateChild(child.name);
            Apply(*c, child, path + "/" + child.name);
            // Without this test the siblings of a failed child would still be built.
            if (!build.Ok()) return;
        }
    }

    // Must be set before Apply runs, which compares each object with it.
    GameObject* root = nullptr;
};

}  // namespace

Result<GameObject*> InstantiateTemplate(Engine& engine, Scene& scene, const ObjectTemplate& tmpl, GameObject* parent,
                                        const ComponentRegistry& registry, const PrepareInstance& prepare) {
    // Both ways out below must reach the matching EndDeferAwake.
    engine.BeginDeferAwake();
    Builder b{engine, registry, tmpl.source, TemplateBuild(engine)};
    b.root = scene.CreateObject(tmpl.root.name, parent);
    // Hidden while it is built: components attached to an inactive tree do not wake, so a
    // failure can remove the tree without any of them having run.
    b.root->SetActive(false);
    b.Apply(*b.root, tmpl.root, tmpl.root.name);
    if (b.build.Ok()) {
        try {
            b.build.RunLinks();
        } catch (const std::exception& e) {
            b.build.Fail(tmpl.source + ": a reference failed (" + e.what() + ")");
        }
    }
    // An empty prepare is the default, and calling it would throw.
    if (b.build.Ok() && prepare) {
        try {
            std::string why = prepare(*b.root);
            if (!why.empty()) b.build.Fail(why);
        } catch (const std::exception& e) {
            b.build.Fail(tmpl.source + ": preparing the instance failed (" + e.what() + ")");
        }
    }
    if (!b.build.Ok()) {
        // Destroyed while waking is still deferred, so the tree is gone before deferral ends.
        engine.DestroyImmediate(b.root);
        engine.EndDeferAwake();
        return Result<GameObject*>::Fail(b.build.Error());
    }
    b.root->SetActive(tmpl.root.active);
    engine.EndDeferAwake();
    return Result<GameObject*>::Ok(b.root);
}

}  // namespace engine
