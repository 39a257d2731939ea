#include "engine/platform/sdl/sdl_draw_list_renderer.h"

#include "engine/platform/sdl/software_triangles.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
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

// The destination's alpha after a premultiplied source of alpha a lands on it (k = 255 - a).
uint32_t AlphaOver(bool hasAlpha, uint32_t a, uint32_t dstA, uint32_t k) {
    return hasAlpha ? std::min(255u, a + ((dstA * k * 257 + 257) >> 16)) : 0xFFu;
}



}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* r) : renderer(r), text(r) {
    SDL_RendererInfo info;
    software = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlDrawListRenderer::LoadFonts(const FontPaths& paths) { return text.LoadFonts(paths); }

bool SdlDrawListRenderer::IsOpaque(const uint32_t* tri) const {
    return (colors[tri[0]] & colors[tri[1]] & colors[tri[2]] & OPAQUE_MASK) == OPAQUE_MASK;
}

// Two triangles (a, b, c), (a, c, d) of one colour whose corners make an upright rectangle.
// The software renderer snaps corners down to whole pixels and covers the pixels whose centres
// fall inside; the rectangle returned covers exactly those.
bool SdlDrawListRenderer::AsUniformRect(const std::vector<DrawVertex>& vertices, const uint32_t* t, SDL_Rect& out) const {
    if (t[3] != t[0] || t[4] != t[2]) return false;
    const uint32_t c = colors[t[0]];
    if (colors[t[1]] != c || colors[t[2]] != c || colors[t[5]] != c) return false;
    const Vec2 a = vertices[t[0]].position, b = vertices[t[1]].position, r = vertices[t[2]].position, d = vertices[t[5]].position;
    const bool upright = (a.y == b.y && b.x == r.x && r.y == d.y && d.x == a.x) || (a.x == b.x && b.y == r.y && r.x == d.x && d.y == a.y);
    if (!upright) return false;
    if (centreSampling) {
        // Our own rasteriser covers the pixels whose centres lie inside, a centre exactly on an
        // edge going to the shape on its left or above (its fill rule as wound); the rectangle
        // matches it, so a rectangle and its feathered rim leave no seam between them.
        auto first = [](float v) { return static_cast<int>(std::floor(v - 0.5f)) + 1; };
        const int x0 = first(std::min(a.x, r.x)), x1 = first(std::max(a.x, r.x));
        const int y0 = first(std::min(a.y, r.y)), y1 = first(std::max(a.y, r.y));
        out = {x0, y0, x1 - x0, y1 - y0};
        return true;
    }
    const int x0 = static_cast<int>(std::min(a.x, r.x)), x1 = static_cast<int>(std::max(a.x, r.x));
    const int y0 = static_cast<int>(std::min(a.y, r.y)), y1 = static_cast<int>(std::max(a.y, r.y));
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// SDL's software renderer merges two consecutive one-colour triangles that share two corners
// and look like an upright rectangle into a rectangle fill, and that fill rounds its width on its
// own, dropping a column of pixels. This is its test, so such pairs go to separate calls.
bool SdlDrawListRenderer::SdlWouldMergeAsRect(const std::vector<DrawVertex>& vertices, const uint32_t* prev, const uint32_t* cur) const {
    int shared = 0;
    for (int i = 0; i < 3; ++i) shared += prev[i] == cur[0] || prev[i] == cur[1] || prev[i] == cur[2];
    if (shared != 2) return false;
    const Vec2 p0 = vertices[cur[0]].position, p1 = vertices[cur[1]].position, p2 = vertices[cur[2]].position;
    uint32_t a, b;
    if (p0.x <= p1.x && p0.y <= p1.y) a = (p0.x <= p2.x && p0.y <= p2.y) ? cur[0] : cur[2];
    else a = (p1.x <= p2.x && p1.y <= p2.y) ? cur[1] : cur[2];
    if (p0.x >= p1.x && p0.y >= p1.y) b = (p0.x >= p2.x && p0.y >= p2.y) ? cur[0] : cur[2];
    else b = (p1.x >= p2.x && p1.y >= p2.y) ? cur[1] : cur[2];
    auto other = [&](const uint32_t* tri) { return tri[0] != a && tri[0] != b ? tri[0] : (tri[1] != a && tri[1] != b ? tri[1] : tri[2]); };
    const Vec2 pa = vertices[a].position, pb = vertices[b].position;
    auto atCorner = [&](uint32_t v) {
        const Vec2 p = vertices[v].position;
        return (pa.x == p.x && pb.y == p.y) || (pa.y == p.y && pb.x == p.x);
    };
    const uint32_t c = other(cur), c2 = other(prev);
    return atCorner(c) && atCorner(c2) && colors[a] == colors[b] && colors[a] == colors[c] && colors[a] == colors[c2];
}

// SDL's software fill streams rows in 64-byte blocks and slows down many times over when a row
// ends part-way through a block; filling the aligned middle apart from the ragged ends avoids it.
void SdlDrawListRenderer::FillRectAligned(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const int x1 = rect.x + rect.w;
    const int alignedStart = (rect.x + 15) & ~15, alignedEnd = x1 & ~15;
    if (alignedEnd - alignedStart < 16) {
        SDL_RenderFillRect(renderer, &rect);
        return;
    }
    const SDL_Rect pieces[3] = {{rect.x, rect.y, alignedStart - rect.x, rect.h},
                                {alignedStart, rect.y, alignedEnd - alignedStart, rect.h},
                                {alignedEnd, rect.y, x1 - alignedEnd, rect.h}};
    for (const SDL_Rect& piece : pieces)
        if (piece.w > 0) SDL_RenderFillRect(renderer, &piece);
}

bool SdlDrawListRenderer::DirectTarget(PixelTarget& out) const {
    // Only where the renderer draws straight into the window's own surface at scale 1.
    if (!software || SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels || surface->format->BytesPerPixel != 4) return false;
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w != surface->w || h != surface->h) return false;
    out = {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4, format == SDL_PIXELFORMAT_ARGB8888};
    return true;
}

void SdlDrawListRenderer::DrawRun(const std::vector<DrawVertex>& vertices, const uint32_t* first, uint32_t count) {
    if (count == 0) return;
    PixelTarget direct;
    if (centreSampling && DirectTarget(direct)) {
        // Everything but whole-pixel rectangles is rasterised here with one sampling rule, so
        // shapes and their feathered rims meet without gaps (SDL snaps its triangles to whole
        // pixels, ours sample pixel centres). SDL's queue lands first, keeping the order.
        SDL_RenderFlush(renderer);
        BlendTriangles(direct, vertices, colors.data(), first, count);
        return;
    }
    // Opaque runs need no blending; the software renderer then writes pixels directly instead
    // of through a scratch surface per triangle. (Other renderers get one blended batch.)
    SDL_SetRenderDrawBlendMode(renderer, software && IsOpaque(first) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const auto* xy = reinterpret_cast<const float*>(reinterpret_cast<const char*>(vertices.data()) + offsetof(DrawVertex, position));
    if (SDL_RenderGeometryRaw(renderer, nullptr, xy, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(colors.data()),
                              sizeof(SDL_Color), nullptr, 0, static_cast<int>(vertices.size()), first,
                              static_cast<int>(count), sizeof(uint32_t)) != 0) {
        if (!warnedGeometry) spdlog::warn("render: cannot draw triangles: {}", SDL_GetError());
        warnedGeometry = true;
    }
}

void SdlDrawListRenderer::Render(const DrawList& list) { Play(list, {0, 0}); }

void SdlDrawListRenderer::EndFrame() {
    text.EndFrame();
    for (auto it = layers.begin(); it != layers.end();) {
        if (!it->second.used) it = layers.erase(it);
        else (it++)->second.used = false;
    }
}

void SdlDrawListRenderer::DrawLayer(const LayerItem& layer) {
    if (!layer.content || CopyCachedLayer(layer)) return;
    // Played back in place; the colours of the list being drawn are kept aside meanwhile.
    std::vector<uint32_t> outer;
    outer.swap(colors);
    Play(*layer.content, layer.offset);
    colors.swap(outer);
}

bool SdlDrawListRenderer::CopyCachedLayer(const LayerItem& layer) {
    PixelTarget target;
    if (!directRaster || !DirectTarget(target)) return false;
    const DrawList& content = *layer.content;
    RasterLayer& r = layers[layer.id];
    r.used = true;
    if (r.revision != layer.revision) {  // new, or recorded again
        r.revision = layer.revision;
        r.cacheable = false;
        r.pixels.clear();
        // Texts and nested layers are drawn by other means: such a layer is played back.
        for (const DrawCommand& c : content.Commands())
            if (c.type != DrawCommandType::Triangles) return false;
        const std::vector<DrawVertex>& vertices = content.Vertices();
        if (vertices.empty()) return false;
        Vec2 lo = vertices[0].position, hi = lo;
        for (const DrawVertex& v : vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        // Pictures far larger than the screen (terrain reaching out of sight) are cheaper live.
        const double w = std::ceil(hi.x) - std::floor(lo.x) + 2, h = std::ceil(hi.y) - std::floor(lo.y) + 2;
        if (!(w * h <= 4.0 * target.width * target.height) || w > 16384 || h > 16384) return false;
        r.x = static_cast<int>(std::floor(lo.x)) - 1;
        r.y = static_cast<int>(std::floor(lo.y)) - 1;
        r.width = static_cast<int>(w);
        r.height = static_cast<int>(h);
        r.pixels.assign(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), 0);
        shifted.resize(vertices.size());
        std::vector<uint32_t> layerColors(vertices.size());
        const Vec2 origin{static_cast<float>(r.x), static_cast<float>(r.y)};
        for (size_t i = 0; i < vertices.size(); ++i) {
            shifted[i] = {vertices[i].position - origin, vertices[i].color};
            const Color& c = vertices[i].color;
            const SDL_Color sc{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
            std::memcpy(&layerColors[i], &sc, sizeof sc);
        }
        // Blending onto transparent black with the straight-alpha rule leaves premultiplied
        // colour, and blending further shapes over it composes them the same way.
        // Upright one-colour rectangles are filled by the same rule as when drawn live, so the
        // layer's pixels match the live frame's.
        const PixelTarget raster{r.pixels.data(), r.width, r.height, r.width, true};
        colors.swap(layerColors);
        const bool liveSampling = centreSampling;
        centreSampling = true;
        batch.clear();
        const uint32_t* indices = content.Indices().data();
        for (const DrawCommand& c : content.Commands()) {
            const uint32_t end = c.first + c.count;
            for (uint32_t t = c.first; t < end;) {
                SDL_Rect rect;
                if (t + 6 <= end && AsUniformRect(shifted, indices + t, rect)) {
                    BlendTriangles(raster, shifted, colors.data(), batch.data(), static_cast<uint32_t>(batch.size()));
                    batch.clear();
                    FillLayerRect(raster, rect, colors[indices[t]]);
                    t += 6;
                    continue;
                }
                batch.insert(batch.end(), indices + t, indices + t + 3);
                t += 3;
            }
        }
        BlendTriangles(raster, shifted, colors.data(), batch.data(), static_cast<uint32_t>(batch.size()));
        batch.clear();
        centreSampling = liveSampling;
        colors.swap(layerColors);
        r.runs.clear();
        r.rows.assign(1, 0);
        for (int y = 0; y < r.height; ++y) {
            const uint32_t* row = r.pixels.data() + static_cast<std::ptrdiff_t>(y) * r.width;
            for (int x = 0; x < r.width;) {
                const uint32_t a = row[x] >> 24;
                int end = x + 1;
                if (a == 0) {
                    while (end < r.width && (row[end] >> 24) == 0) ++end;
                } else {
                    const bool opaque = a == 255;
                    while (end < r.width && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
                    if (!r.runs.empty() && r.runs.size() > r.rows.back() && !opaque && !r.runs.back().opaque && r.runs.back().x1 == x)
                        r.runs.back().x1 = end;
                    else
                        r.runs.push_back({x, end, opaque});
                }
                x = end;
            }
            r.rows.push_back(static_cast<uint32_t>(r.runs.size()));
        }
        r.cacheable = true;
        ++layerRasterisations;
    }
    if (!r.cacheable) return false;

    SDL_RenderFlush(renderer);  // what SDL still has queued lies underneath
    const int left = static_cast<int>(layer.offset.x) + r.x, top = static_cast<int>(layer.offset.y) + r.y;
    const int x0 = std::max(0, left), x1 = std::min(target.width, left + r.width);
    const int y0 = std::max(0, top), y1 = std::min(target.height, top + r.height);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* srcRow = r.pixels.data() + static_cast<std::ptrdiff_t>(y - top) * r.width;
        uint32_t* dst = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitchPixels;
        for (uint32_t i = r.rows[static_cast<size_t>(y - top)]; i < r.rows[static_cast<size_t>(y - top) + 1]; ++i) {
            const int from = std::max(x0, r.runs[i].x0 + left), to = std::min(x1, r.runs[i].x1 + left);
            if (from >= to) continue;
            if (r.runs[i].opaque) {
                std::memcpy(dst + from, srcRow + (from - left), static_cast<size_t>(to - from) * sizeof(uint32_t));
                continue;
            }
            for (int x = from; x < to; ++x) {
                const uint32_t s = srcRow[x - left], a = s >> 24;
                if (a == 0) continue;
                // Premultiplied "over": source + destination * (1 - alpha), per channel.
                const uint32_t k = 255 - a, d = dst[x];
                auto over = [k](uint32_t sc, uint32_t dc) { return std::min(255u, sc + ((dc * k * 257 + 257) >> 16)); };
                dst[x] = (AlphaOver(target.hasAlpha, a, (d >> 24) & 0xFF, k) << 24) | (over((s >> 16) & 0xFF, (d >> 16) & 0xFF) << 16) |
                         (over((s >> 8) & 0xFF, (d >> 8) & 0xFF) << 8) | over(s & 0xFF, d & 0xFF);
            }
        }
    }
    return true;
}

// A rectangle into a layer's premultiplied pixels: straight-alpha "blend" onto them.
void SdlDrawListRenderer::FillLayerRect(const PixelTarget& raster, const SDL_Rect& rect, uint32_t color) {
    SDL_Color sc;
    std::memcpy(&sc, &color, sizeof sc);
    const int x0 = std::max(0, rect.x), x1 = std::min(raster.width, rect.x + rect.w);
    const int y0 = std::max(0, rect.y), y1 = std::min(raster.height, rect.y + rect.h);
    const uint32_t a = sc.a, k = 255 - a;
    const uint32_t solid = 0xFF000000u | (static_cast<uint32_t>(sc.r) << 16) | (static_cast<uint32_t>(sc.g) << 8) | sc.b;
    auto mix = [a, k](uint32_t src, uint32_t dst) { return ((src * a + dst * k) * 257 + 257) >> 16; };
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = raster.pixels + static_cast<std::ptrdiff_t>(y) * raster.pitchPixels;
        for (int x = x0; x < x1; ++x) {
            if (a == 255) {
                row[x] = solid;
                continue;
            }
            const uint32_t d = row[x];
            row[x] = (mix(255, d >> 24) << 24) | (mix(sc.r, (d >> 16) & 0xFF) << 16) | (mix(sc.g, (d >> 8) & 0xFF) << 8) |
                     mix(sc.b, d & 0xFF);
        }
    }
}

void SdlDrawListRenderer::Play(const DrawList& list, Vec2 offset) {
    if (!renderer || list.IsEmpty()) return;
    const bool moved = offset.x != 0 || offset.y != 0;
    if (moved) {
        shifted.resize(list.Vertices().size());
        for (size_t i = 0; i < shifted.size(); ++i) shifted[i] = {list.Vertices()[i].position + offset, list.Vertices()[i].color};
    }
    // A moved layer's copy lives only until the next layer moves it again.
    const std::vector<DrawVertex> movedCopy = moved ? shifted : std::vector<DrawVertex>{};
    const std::vector<DrawVertex>& vertices = moved ? movedCopy : list.Vertices();
    colors.resize(vertices.size());
    static_assert(sizeof(SDL_Color) == sizeof(uint32_t));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Color& c = vertices[i].color;
        const SDL_Color sc{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        std::memcpy(&colors[i], &sc, sizeof sc);
    }
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // The software renderer fills rectangles many times faster than it rasterises triangles.
    // (Only at scale 1: the rectangle is computed in output pixels.)
    const bool fillRects = software && scaleX == 1.0f && scaleY == 1.0f;
    PixelTarget probe;
    centreSampling = directRaster && DirectTarget(probe);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const float right = static_cast<float>(viewport.w) / scaleX + 1, bottom = static_cast<float>(viewport.h) / scaleY + 1;
    // Terrain reaches far beyond the screen; whatever lies wholly outside it is never sent.
    auto offScreen = [&](const uint32_t* tri) {
        const Vec2 a = vertices[tri[0]].position, b = vertices[tri[1]].position, c = vertices[tri[2]].position;
        return (a.x < -1 && b.x < -1 && c.x < -1) || (a.y < -1 && b.y < -1 && c.y < -1) ||
               (a.x > right && b.x > right && c.x > right) || (a.y > bottom && b.y > bottom && c.y > bottom);
    };
    const uint32_t* indices = list.Indices().data();
    auto flush = [&] {
        DrawRun(vertices, batch.data(), static_cast<uint32_t>(batch.size()));
        batch.clear();
    };
    for (const DrawCommand& c : list.Commands()) {
        if (c.type == DrawCommandType::Text) {
            if (!moved) {
                text.Draw(list.Texts()[c.first]);
                continue;
            }
            TextItem item = list.Texts()[c.first];
            item.position = item.position + offset;
            text.Draw(item);
            continue;
        }
        if (c.type == DrawCommandType::Layer) {
            LayerItem layer = list.Layers()[c.first];
            layer.offset = layer.offset + offset;
            DrawLayer(layer);
            continue;
        }
        const uint32_t end = c.first + c.count;
        for (uint32_t t = c.first; t < end;) {
            const uint32_t* tri = indices + t;
            SDL_Rect rect;
            if (fillRects && t + 6 <= end && AsUniformRect(vertices, tri, rect)) {
                flush();
                SDL_Color sc;
                std::memcpy(&sc, &colors[tri[0]], sizeof sc);
                SDL_SetRenderDrawBlendMode(renderer, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, sc.r, sc.g, sc.b, sc.a);
                FillRectAligned(rect);
                t += 6;
                continue;
            }
            t += 3;
            if (offScreen(tri)) continue;
            if (software && !batch.empty() &&
                (IsOpaque(tri) != IsOpaque(batch.data()) || SdlWouldMergeAsRect(vertices, batch.data() + batch.size() - 3, tri)))
                flush();
            batch.insert(batch.end(), tri, tri + 3);
        }
        flush();
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
