#pragma once
// Resource paths name files under the packaged resources root and nothing else: they are
// relative, "/"-separated names such as "Map/Level_12" or "MapItems/Rock". A path that
// could climb out of the root, name a drive or smuggle a separator is refused.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/resources/result.h"

namespace engine {

constexpr std::size_t MAX_RESOURCE_PATH = 256;

/// Empty when `path` is an acceptable resource path; otherwise the reason, for the log.
std::string CheckResourcePath(std::string_view path);

/// The file `root`/`path``extension`, refused when the path is unacceptable or when the
/// file (symbolic links followed) lies outside the root.
Result<std::filesystem::path> ResolveResourceFile(const std::filesystem::path& root, std::string_view path,
                                                  std::string_view extension);

}  // namespace engine
