#pragma once
// Records of data-only types (sprite shapes, for one) kept on the object they came with,
// for the module that will act on them.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace engine {

class TemplateDataRecords : public Component {
public:
    struct Record {
        std::string type;
        nlohmann::json fields;
    };
    std::vector<Record> records;

    /// The first record of `type`, or null.
    const nlohmann::json* Find(std::string_view type) const {
        for (const auto& r : records)
            if (r.type == type) return &r.fields;
        return nullptr;
    }
};

}  // namespace engine
