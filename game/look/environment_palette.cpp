/*
 * Holds the five course colour sets and looks them up by environment, by template role or by name.
 * PALETTES gives the base colours, LOOKS copies them with foliage tints added to all but the
 * first, and PaletteFor hands out a reference into LOOKS. RoleColor then picks one colour from the
 * palette it is given. Row order ties the parts together, since the enum's number is the index.
 */
#include "game/look/environment_palette.h"

namespace game {

namespace {

using engine::Color;

EnvironmentPalette WithFoliage(EnvironmentPalette p, Color tint, Color top, float mix) {
    p.foliageTint = tint;
    p.foliageTop = top;
    p.foliageMix = mix;
    return p;
}

// Rows are filled by position in the order of the struct's fields, so a field added in the middle
// shifts the values after it. The foliage fields are left at their defaults; HillDay keeps a
// foliageMix of 0 and so the authored greens.
const EnvironmentPalette PALETTES[] = {
    // HillDay
    {Color::Hex(0x5DB8F5), Color::Hex(0xCDEBFF), Color::Hex(0x9BD38A), Color::Hex(0x6CC24A), Color::Hex(0x8A5A3B),
     Color::Hex(0x3FA9F5), 0.72f, Color::Hex(0xE6F6FF), Color::Hex(0xFFFFFF), 0.92f, Color::Hex(0x24262B),
     Color::Hex(0xFFF4C2), false, false, false, 5},
    // HillNight
    {Color::Hex(0x0B1640), Color::Hex(0x2E4A8C), Color::Hex(0x28406B), Color::Hex(0x2F8F6A), Color::Hex(0x3E2E3A),
     Color::Hex(0x2B6CB0), 0.75f, Color::Hex(0xA9D2FF), Color::Hex(0x8FA3C8), 0.35f, Color::Hex(0x101218),
     Color::Hex(0xF4F1D8), true, false, false, 3},
    // Desert
    {Color::Hex(0xF6B25E), Color::Hex(0xFFE3B0), Color::Hex(0xE7B774), Color::Hex(0xF2CF8A), Color::Hex(0xC8894E),
     Color::Hex(0x2FB3C9), 0.78f, Color::Hex(0xE9FDFF), Color::Hex(0xFFF6E6), 0.8f, Color::Hex(0x3A2A1E),
     Color::Hex(0xFFF1B8), false, false, false, 3},
    // Winter
    {Color::Hex(0x9FC9E8), Color::Hex(0xEAF6FF), Color::Hex(0xC9DDEE), Color::Hex(0xFFFFFF), Color::Hex(0x9DB4C8),
     Color::Hex(0x6EC6E8), 0.7f, Color::Hex(0xFFFFFF), Color::Hex(0xFFFFFF), 0.95f, Color::Hex(0x2A3340),
     Color::Hex(0xFFFBEA), false, false, true, 4},
    // Volcano
    {Color::Hex(0x2A1414), Color::Hex(0x7A2E1C), Color::Hex(0x4A2A24), Color::Hex(0x5A4A48), Color::Hex(0x2A1E1E),
     Color::Hex(0xFF6A1A), 0.95f, Color::Hex(0xFFD36A), Color::Hex(0x5A3A34), 0.55f, Color::Hex(0x140C0C),
     Color::Hex(0xFF8A3A), false, true, false, 3},
};

}  // namespace

// Night darkens the leaves, the desert dries them to olive, winter darkens them to evergreen
// under snow on the tufts, the volcano's ash greys them.
const EnvironmentPalette LOOKS[] = {
    PALETTES[0],
    WithFoliage(PALETTES[1], Color::Hex(0x1C3050), Color::Hex(0x1C3050), 0.35f),
    WithFoliage(PALETTES[2], Color::Hex(0x8C8A3E), Color::Hex(0xBDB466), 0.75f),
    WithFoliage(PALETTES[3], Color::Hex(0x3A6A5C), Color::Hex(0xF6FBFF), 0.8f),
    WithFoliage(PALETTES[4], Color::Hex(0x3A3A34), Color::Hex(0x5C6050), 0.8f),
};

const EnvironmentPalette& PaletteFor(E::EnvironmentType type) {
    const auto i = static_cast<int>(type);
    // A number outside 0 to 4 falls back to HillDay: both -1 and 7 give LOOKS[0]. The limit of 5
    // must follow the rows of LOOKS.
    return LOOKS[i >= 0 && i < 5 ? i : 0];
}

std::optional<engine::Color> RoleColor(const EnvironmentPalette& p, std::string_view role) {
    if (role == "ground") return p.ground;
    if (role == "soil") return p.soil;
    // The opacity comes from the palette's separate field: Volcano water is 0xFF6A1A at 0.95.
    if (role == "water") return p.water.WithAlpha(p.waterAlpha);
    if (role == "hillsFar") return p.hillsFar;
    if (role == "cup") return p.cup;
    if (role == "skyTop") return p.skyTop;
    if (role == "skyHorizon") return p.skyHorizon;
    if (role == "ball") return engine::Color::Hex(0xFFFFFF);
    if (role == "windSign") return engine::Color::Hex(0xFFFFFF);  // opaque: the pole stands behind it
    if (role == "cloud") return p.cloud.WithAlpha(p.cloudAlpha);
    return std::nullopt;
}

std::optional<E::EnvironmentType> EnvironmentFromName(std::string_view name) {
    for (int i = 0; i < 5; ++i) {
        const auto t = static_cast<E::EnvironmentType>(i);
        // Matches against Name(t), so the spellings are not listed a second time here.
        if (name == Name(t)) return t;
    }
    return std::nullopt;
}

}  // namespace game
