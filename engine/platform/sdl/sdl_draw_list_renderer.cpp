#include "engine/platform/sdl/sdl_draw_list_renderer.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstring>

namespace engine {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// SDL_Color is r, g, b, a in memory; read back as one word, alpha is its last byte.
uint32_t AlphaMask() {
    const SDL_Color c{0, 0, 0, 255};
    uint32_t word;
    std::memcpy(&word, &c, sizeof word);
    return word;
}
const uint32_t OPAQUE_MASK = AlphaMask();

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* r) : renderer(r), text(r) {}

bool SdlDrawListRenderer::LoadFonts(const FontPaths& paths) { return text.LoadFonts(paths); }

void SdlDrawListRenderer::Render(const DrawList& list) {
    if (!renderer || list.IsEmpty()) return;
    const std::vector<DrawVertex>& vertices = list.Vertices();
    colors.resize(vertices.size());
    static_assert(sizeof(SDL_Color) == sizeof(uint32_t));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Color& c = vertices[i].color;
        const SDL_Color sc{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        std::memcpy(&colors[i], &sc, sizeof sc);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const auto* xy = reinterpret_cast<const float*>(reinterpret_cast<const char*>(vertices.data()) + offsetof(DrawVertex, position));
    const auto* sdlColors = reinterpret_cast<const SDL_Color*>(colors.data());
    const uint32_t* indices = list.Indices().data();
    auto isOpaque = [&](uint32_t t) {
        return (colors[indices[t]] & colors[indices[t + 1]] & colors[indices[t + 2]] & OPAQUE_MASK) == OPAQUE_MASK;
    };
    for (const DrawCommand& c : list.Commands()) {
        if (c.type == DrawCommandType::Text) {
            text.Draw(list.Texts()[c.first]);
            continue;
        }
        // Runs of fully opaque triangles are drawn without blending: the result is the same and
        // the software renderer then writes pixels directly instead of through a scratch surface.
        for (uint32_t start = c.first, end = c.first + c.count; start < end;) {
            const bool opaque = isOpaque(start);
            uint32_t stop = start + 3;
            while (stop < end && isOpaque(stop) == opaque) stop += 3;
            SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (SDL_RenderGeometryRaw(renderer, nullptr, xy, sizeof(DrawVertex), sdlColors, sizeof(SDL_Color), nullptr, 0,
                                      static_cast<int>(vertices.size()), indices + start, static_cast<int>(stop - start),
                                      sizeof(uint32_t)) != 0) {
                if (!warnedGeometry) spdlog::warn("render: cannot draw triangles: {}", SDL_GetError());
                warnedGeometry = true;
            }
            start = stop;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
