/*
 * Supplies what drawable elements inherit by default: no kept picture, and a hit area of the whole
 * rect.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/render/cached_layer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Graphic::Graphic() = default;
// Defined here because destroying the CachedLayer pointer needs the complete type.
Graphic::~Graphic() = default;

bool Graphic::StillDigest(const Rect&, uint64_t&) const { return false; }

bool Graphic::HitTest(Vec2 local, Vec2 size) const { return Rect{0, 0, size.x, size.y}.Contains(local); }

RectTransform* Graphic::GetRectTransform() const { return Object()->GetComponent<RectTransform>(); }

}  // namespace engine
