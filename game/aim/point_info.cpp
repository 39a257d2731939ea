/*
 * Tints the dot's sprite with one of two authored colours, if a sprite is set.
 */
#include "game/aim/point_info.h"

#include "game/aim/dot_sprite.h"

namespace game {

void PointInfo::SetPointColor(bool isHidden) {
    if (DotSprite* sprite = pointSprite.Get()) sprite->color = isHidden ? hiddenColor : activeColor;
}

}  // namespace game
