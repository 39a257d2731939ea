/*
 * Turns a resource name into a canonical file path under a given root, in two stages. The name is
 * first judged by its spelling alone, without touching the disk, and the first broken rule is
 * returned as text, with an empty string meaning accepted. Only an accepted name is joined to the
 * root, resolved with links followed, and compared with the root once more.
 */
#include "engine/resources/resource_path.h"

#include <system_error>

namespace engine {

namespace {

bool AllowedChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ' ' || c == '/';
}

// True when `inner` is `outer` or lies below it (both already canonical).
bool IsWithin(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    // Compares whole path components, so "/data/res2" is not taken to lie within "/data/res", as a
    // plain string prefix test would have it.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator of the root
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

}  // namespace

std::string CheckResourcePath(std::string_view path) {
    if (path.empty()) return "empty resource path";
    if (path.size() > MAX_RESOURCE_PATH) return "resource path longer than " + std::to_string(MAX_RESOURCE_PATH);
    // The named offenders get their own words; anything else outside the plain set is refused too.
    for (char c : path) {
        if (c == '\0') return "resource path contains a NUL character";
        if (c == '\\') return "resource path contains a backslash";
        if (c == ':') return "resource path contains a colon";
    }
    if (path.front() == '/') return "resource path is absolute";
    for (char c : path)
        if (!AllowedChar(c)) return "resource path contains a character outside letters, digits, '_', '-', '.', ' ', '/'";
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "Map/" start becomes
    // 4, the segment is empty and the path is refused.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty()) return "resource path has an empty segment";
        // Tested ahead of the leading-dot rule, which would also refuse ".." but with a less exact
        // reason.
        if (segment == "..") return "resource path climbs with '..'";
        if (segment.front() == '.') return "resource path has a segment starting with '.'";
        if (segment.back() == ' ' || segment.front() == ' ') return "resource path has a segment with edge spaces";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

Result<std::filesystem::path> ResolveResourceFile(const std::filesystem::path& root, std::string_view path,
                                                  std::string_view extension) {
    using R = Result<std::filesystem::path>;
    std::string why = CheckResourcePath(path);
    // The path may be of any length here, so only its first 64 characters are quoted.
    if (!why.empty()) return R::Fail("resource '" + std::string(path.substr(0, 64)) + "': " + why);
    std::error_code ec;
    // weakly_canonical accepts a tail that does not exist, so a missing file is not an error at
    // this stage.
    std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec || canonicalRoot.empty()) return R::Fail("resources root '" + root.string() + "' cannot be resolved");
    // The extension is appended as text, so a dot in the name survives: "a.b" becomes "a.b.json".
    std::filesystem::path file = canonicalRoot / (std::string(path) + std::string(extension));
    std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
    if (ec) return R::Fail("resource '" + std::string(path) + "': cannot be resolved");
    // A link inside the root may still point elsewhere.
    if (!IsWithin(canonicalRoot, resolved)) return R::Fail("resource '" + std::string(path) + "': resolves outside the resources root");
    return R::Ok(resolved);
}

}  // namespace engine
