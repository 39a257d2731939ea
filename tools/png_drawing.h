#pragma once
// Draws a list offscreen through the game's own renderer and saves it as a PNG.
#include <string>

#include "engine/render/draw_list.h"

namespace course {

bool SaveDrawing(int width, int height, engine::Color clear, const engine::DrawList& list, const std::string& png);

}  // namespace course
