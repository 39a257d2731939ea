#pragma once
// One entry of the character row. Only `id` is set by the row; the rest keep their defaults.
#include <cstdint>
#include <string>

namespace game {

struct ItemData {
    int32_t id = 0;
    std::string name;
    std::string description;
    int32_t price = 0;
    std::string sku;
    bool disabled = false;
    bool owned = false;
};

}  // namespace game
