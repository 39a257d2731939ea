#pragma once
// Draws lists offscreen through the game's own renderer and saves them as one PNG.
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace course {

/// A list drawn only inside `area` (screen pixels).
struct ClippedDrawing {
    engine::Rect area;
    const engine::DrawList* list = nullptr;
};

bool SaveDrawing(int width, int height, engine::Color clear, const std::vector<ClippedDrawing>& parts, const std::string& png);

}  // namespace course
