#pragma once
// JSON text to a document, with the size of the document bounded while it is read: a
// file of nothing but '[' or a million empty lists is refused at the first value past the
// limit, before it has cost more memory than a real course. Never throws.
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/resources/result.h"

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 8u << 20;
    /// Containers inside containers; a course template nests about 10 deep.
    int maxDepth = 100;
    /// Every value counts, containers too; a shipped course template holds about 3,400.
    std::size_t maxValues = 250000;
};

/// The document, or why there is none ("malformed JSON (...)", "nested deeper than 100", ...).
Result<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace engine
