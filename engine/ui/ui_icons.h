#pragma once
// Interface icons drawn in code, each filling the square centred in the rect it is given; they
// fit Image::SetCustomDraw and ui_style::CreateIconButton. White glyphs carry a soft dark drop
// so they read on any button; the star and the coin are drawn in their own colours.
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"

namespace engine::ui_icons {

void Close(DrawList& list, Rect r);
void Pause(DrawList& list, Rect r);
void Play(DrawList& list, Rect r);
void Restart(DrawList& list, Rect r);
void Home(DrawList& list, Rect r);
void Check(DrawList& list, Rect r);
void Lock(DrawList& list, Rect r);
void Music(DrawList& list, Rect r);
void Sound(DrawList& list, Rect r);
/// A gold five-pointed star; `lit` false draws the empty slot.
void Star(DrawList& list, Rect r, bool lit = true);
void Coin(DrawList& list, Rect r);

}  // namespace engine::ui_icons
