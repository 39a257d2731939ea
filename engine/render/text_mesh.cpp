/*
 * Draws text at the object's origin under its local-to-world transform, so font size and outline
 * width in world units scale along with it.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine {

void TextMesh::Draw(DrawList& list, const RenderContext&) {
    if (text.empty() || characterSize <= 0) return;
    list.PushTransform();
    list.ApplyTransform(LocalToWorld(GetTransform()));
    TextStyle s = style;
    s.sizePx = characterSize;
    s.outlineWidth = outlineWidth;
    list.DrawText(text, {0, 0}, s);
    list.PopTransform();
}

}  // namespace engine
