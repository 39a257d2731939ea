#pragma once
// The colours of each course look, and the role names level templates use for them
// ("ground", "soil", "water", "hillsFar", "cup", ...).
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {

struct EnvironmentPalette {
    engine::Color skyTop, skyHorizon;
    engine::Color hillsFar;
    engine::Color ground, soil;
    engine::Color water;       ///< lava on the volcano
    float waterAlpha = 0.7f;
    engine::Color waterLine;   ///< the bright moving surface
    engine::Color cloud;
    float cloudAlpha = 0.9f;
    engine::Color cup;
    engine::Color glow;        ///< sun, moon or ember glow
    bool night = false;        ///< stars and a moon instead of a sun
    bool embers = false;       ///< rising sparks, glowing pools
    bool snow = false;         ///< falling flakes
    int clouds = 5;
    /// Trees and bushes are authored green; each look mixes them towards its own season: the
    /// leaves towards foliageTint, the lighter tufts on top towards foliageTop.
    engine::Color foliageTint{1, 1, 1, 1};
    engine::Color foliageTop{1, 1, 1, 1};
    float foliageMix = 0;
};

const EnvironmentPalette& PaletteFor(E::EnvironmentType type);
/// The colour of a template role name in a palette; nothing for a name it does not know.
std::optional<engine::Color> RoleColor(const EnvironmentPalette& palette, std::string_view role);
/// "HillDay" ... "Volcano"; nothing for any other text.
std::optional<E::EnvironmentType> EnvironmentFromName(std::string_view name);

}  // namespace game
