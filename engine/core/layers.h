#pragma once
// Named layers (up to 32) shared by physics filtering and picking.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
public:
    static constexpr int MAX_LAYERS = 32;
    LayerTable() { names[0] = "Default"; }
    void Define(int index, std::string name) {
        if (index >= 0 && index < MAX_LAYERS) names[static_cast<std::size_t>(index)] = std::move(name);
    }
    /// -1 for an unknown name.
    int NameToLayer(std::string_view name) const {
        for (int i = 0; i < MAX_LAYERS; ++i)
            if (!name.empty() && names[static_cast<std::size_t>(i)] == name) return i;
        return -1;
    }
    const std::string& LayerToName(int index) const {
        static const std::string none;
        return index >= 0 && index < MAX_LAYERS ? names[static_cast<std::size_t>(index)] : none;
    }
    /// Bit mask of the named layers; unknown names add nothing.
    uint32_t Mask(std::initializer_list<std::string_view> layerNames) const {
        uint32_t m = 0;
        for (auto n : layerNames) {
            int i = NameToLayer(n);
            if (i >= 0) m |= 1u << i;
        }
        return m;
    }

private:
    std::array<std::string, MAX_LAYERS> names{};
};

}  // namespace engine
