#pragma once
// The chapter map's look, drawn in code in the palettes of the courses: a background per
// chapter, two winding path pictures (even and odd chapters) with a tint per chapter, and the
// node, star, marker and lock pictures. Sizes are world units (the map camera shows 20 units
// of height).
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "game/level_select/map_sprite.h"

// The browser's C library names the memory page size PAGE_SIZE in <limits.h>.
#ifdef PAGE_SIZE
#undef PAGE_SIZE
#endif

namespace game::map_pictures {

/// A page's background covers this much, centred on the page, so wide screens see no edge.
constexpr engine::Vec2 PAGE_SIZE{48, 24};
/// A level node's radius; its collider is the same circle.
constexpr float NODE_RADIUS = 0.95f;

/// The centre line of path picture `parity` (0 even chapters, 1 odd), in page units.
const std::vector<engine::Vec2>& WayPath(int parity);
/// The point at `fraction` (0..1) of the path's length.
engine::Vec2 WayPathPointAt(int parity, float fraction);
/// Distance from a point to the path's centre line.
float DistanceToWayPath(int parity, engine::Vec2 point);
/// The part of the centre line the picture draws: each end trimmed back to lie under the
/// first and last node of every chapter, so no stub of path sticks out beyond them.
const std::vector<engine::Vec2>& WayPathDrawn(int parity);
/// Width of the drawn path, rim included.
constexpr float WAY_LINE_WIDTH = 1.25f;

std::array<MapSprite, 16> ChapterBackgrounds();
/// The first chapter's background behind the home screen, its sky and land drawn live: at rest
/// only the tiles its clouds and the golfers change are drawn again, which costs less than a
/// frame spent rasterising a picture far wider than the screen.
MapSprite HomeBackdrop();
std::array<MapSprite, 2> WayLines();
std::array<engine::Color, 16> WayLineColors();
/// Playable (0) and locked (1) node pictures.
std::array<MapSprite, 2> LevelButtonSprites();
MapSprite StarPicture();
MapSprite SelectionMarkerPicture();
/// The colour at the very top of chapter `chapter`'s sky, which carries on above its page.
engine::Color SkyTopColor(int chapter);
/// The veil over the whole screen while a chapter not reached yet is shown.
constexpr engine::Color LOCKED_VEIL{0.04f, 0.06f, 0.12f, 0.55f};
/// The lock in the middle of a chapter not reached yet, over its veil.
MapSprite LockedAreaPicture();
/// The celebration over the last page once every level is won.
MapSprite AllClearPicture();

}  // namespace game::map_pictures
