/*
 * Loads JSON texts by resource path, parses them into shared templates and builds objects from
 * those. Each step hands a failed Result's text on to its caller, so the first reason reaches the
 * log. Parsed templates are cached in a map that has no lock, so template loads must not overlap
 * on different threads.
 */
#include "engine/resources/resources.h"

#include <fstream>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/template_instantiator.h"

namespace engine {

Resources::Resources(std::filesystem::path root) : root(std::move(root)) {}

Result<std::string> Resources::LoadText(std::string_view path) const {
    using R = Result<std::string>;
    auto file = ResolveResourceFile(root, path, ".json");
    if (!file) return R::Fail(file.Error());
    std::error_code ec;
    // With an error code passed in, a failed status query also yields false, so a directory, a
    // missing file and a query error share this answer.
    if (!std::filesystem::is_regular_file(file.Value(), ec)) return R::Fail("resource '" + std::string(path) + "': not found");
    auto size = std::filesystem::file_size(file.Value(), ec);
    if (ec) return R::Fail("resource '" + std::string(path) + "': cannot be read");
    if (size > MAX_RESOURCE_BYTES) return R::Fail("resource '" + std::string(path) + "': larger than 8 MiB");
    // Binary mode keeps the byte count equal to file_size; newline translation on Windows would
    // make the check below report a short read.
    std::ifstream in(file.Value(), std::ios::binary);
    if (!in) return R::Fail("resource '" + std::string(path) + "': cannot be opened");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(in.gcount()) != size) return R::Fail("resource '" + std::string(path) + "': short read");
    return R::Ok(std::move(text));
}

Result<std::shared_ptr<const ObjectTemplate>> Resources::LoadTemplate(std::string_view path) {
    using R = Result<std::shared_ptr<const ObjectTemplate>>;
    // A hit skips the path check and the disk, since a key gets in only after its path loaded and
    // parsed.
    if (auto it = templates.find(std::string(path)); it != templates.end()) return R::Ok(it->second);
    auto text = LoadText(path);
    if (!text) return R::Fail(text.Error());
    auto parsed = ParseTemplate(text.Value(), std::string(path));
    // Failures are not cached, so a later call tries the file again.
    if (!parsed) return parsed;
    templates.emplace(std::string(path), parsed.Value());
    return parsed;
}

Result<GameObject*> Resources::Instantiate(std::string_view path, Engine& engine, Scene& scene, GameObject* parent,
                                           const PrepareInstance& prepare) {
    auto tmpl = LoadTemplate(path);
    if (!tmpl) return Result<GameObject*>::Fail(tmpl.Error());
    // The local tmpl shares ownership, so the template outlives a ClearCache made during the
    // build.
    return InstantiateTemplate(engine, scene, *tmpl.Value(), parent, registry, prepare);
}

Resources& Resources::Ensure(Engine& engine, const std::filesystem::path& root) {
    if (Resources* r = engine.GetService<Resources>()) return *r;
    engine.SetService(std::make_shared<Resources>(root));
    return *engine.GetService<Resources>();
}

}  // namespace engine
