#pragma once
// What a frame's draw list shows, whether drawn live or replayed from a kept picture: for tests
// that must see through the caching to the colours and places on screen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Every vertex of the frame, live ones first, kept pictures' at their drawn offsets.
inline std::vector<DrawVertex> DrawnVertices(const DrawList& list) {
    std::vector<DrawVertex> out = list.Vertices();
    for (const LayerItem& layer : list.Layers())
        for (const DrawVertex& v : layer.content->Vertices()) out.push_back({v.position + layer.offset, v.color});
    return out;
}

// Whether some vertex carries colour c at (nearly) its full alpha.
inline bool DrawnColor(const DrawList& list, Color c) {
    for (const DrawVertex& v : DrawnVertices(list))
        if (std::fabs(v.color.r - c.r) < 1e-4f && std::fabs(v.color.g - c.g) < 1e-4f && std::fabs(v.color.b - c.b) < 1e-4f &&
            v.color.a > 0.99f * c.a)
            return true;
    return false;
}

inline float DrawnLeftEdge(const DrawList& list) {
    float x = 1e9f;
    for (const DrawVertex& v : DrawnVertices(list)) x = std::min(x, v.position.x);
    return x;
}

}  // namespace engine
