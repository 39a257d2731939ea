#include "engine/platform/sdl/sdl_draw_list_renderer.h"

#include "engine/platform/sdl/software_triangles.h"
#include "engine/core/bit_cast.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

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

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* r) : renderer(r), text(r) {
    SDL_RendererInfo info;
    software = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    text.KeepPixels(software);
}

bool SdlDrawListRenderer::LoadFonts(const FontPaths& paths) { return text.LoadFonts(paths); }

bool SdlDrawListRenderer::IsOpaque(const uint32_t* tri) const {
    return (colors[tri[0]] & colors[tri[1]] & colors[tri[2]] & OPAQUE_MASK) == OPAQUE_MASK;
}

// Two triangles (a, b, c), (a, c, d) of one colour whose corners make an upright rectangle.
// The software renderer snaps corners down to whole pixels and covers the pixels whose centres
// fall inside; the rectangle returned covers exactly those.
bool SdlDrawListRenderer::AsUniformRect(const std::vector<DrawVertex>& vertices, const uint32_t* t, SDL_Rect& out) const {
    Vec2 lo, hi;
    if (!IsUniformRect(vertices, colors.data(), t, lo, hi)) return false;
    if (centreSampling) {
        PixelRect p;
        UniformRectPixels(vertices, colors.data(), t, p);
        out = {p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
        return true;
    }
    const int x0 = static_cast<int>(lo.x), x1 = static_cast<int>(hi.x), y0 = static_cast<int>(lo.y), y1 = static_cast<int>(hi.y);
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
        if (clip) BlendTriangles(direct, *clip, vertices, colors.data(), first, count);
        else BlendTriangles(direct, vertices, colors.data(), first, count);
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

void SdlDrawListRenderer::Render(const DrawList& list) {
    surfaceKnown = false;  // drawn over by hand: the next DrawFrame starts afresh
    Play(list, {0, 0});
}

void SdlDrawListRenderer::DrawFrame(Color clear, const DrawList& list) {
    if (!renderer) return;
    SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    PixelTarget target;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!directRaster || !surface || !DirectTarget(target)) {
        surfaceKnown = false;
        redrawnShare = 1;
        SDL_RenderClear(renderer);
        Play(list, {0, 0});
        EndFrame();
        return;
    }
    const uint32_t clearPixel = SDL_MapRGBA(surface->format, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    const PixelRect all{0, 0, target.width, target.height};
    // Under an opaque backdrop over the whole target (a loading screen) nothing shows: the frame
    // starts there, and an overlay marked below it is hidden with the rest.
    frameFirst = FirstShownCommand(list, all);
    frameOverlay = list.OverlayStart() != DrawList::NO_OVERLAY && list.OverlayStart() >= frameFirst ? list.OverlayStart()
                                                                                                    : DrawList::NO_OVERLAY;
    // Where the frame starts with a still layer that is opaque over all of the target (a sky),
    // clearing first would only be painted over.
    const DrawCommand* first = list.Commands().empty() ? nullptr : &list.Commands().front();
    bool covered = frameFirst > 0;
    if (!covered && first && first->type == DrawCommandType::Layer) {
        const LayerItem& layer = list.Layers()[first->first];
        const auto it = layers.find(layer.id);
        covered = it != layers.end() && it->second.revision == layer.revision && !LayerIsLive(layer) &&
                  it->second.CoversOpaque(all, static_cast<int>(layer.offset.x), static_cast<int>(layer.offset.y));
    }
    auto clearRect = [&](const PixelRect& r) {
        if (!covered) FillPixels(target, r, clearPixel);
    };
    if (!damageTracking) {
        surfaceKnown = false;
        redrawnShare = 1;
        clearRect(all);
        Play(list, {0, 0}, frameFirst);
        EndFrame();
        return;
    }
    // A surface SDL made anew (the first frame, a resize) holds nothing of ours; the mark in
    // its user data tells it from an old one at the same address.
    const bool kept = surfaceKnown && surface->userdata == this && surface->pixels == lastPixels &&
                      target.width == lastWidth && target.height == lastHeight && target.pitchPixels == lastPitch;
    surface->userdata = this;
    surfaceKnown = true;
    lastPixels = surface->pixels;
    lastWidth = target.width;
    lastHeight = target.height;
    lastPitch = target.pitchPixels;

    damage.Begin(target.width, target.height, clearPixel);
    frameDigested = &list;
    Digest(list, {0, 0}, damage);
    redrawnShare = damage.Finish(kept, region);
    if (frameOverlay == DrawList::NO_OVERLAY) {
        std::vector<std::unique_ptr<uint32_t[]>>().swap(underlay);  // a screen without an overlay keeps nothing
        std::vector<uint64_t>().swap(underlayDigests);
    } else if (redrawnShare > 0) {
        DrawOverKeptUnderlay(list, target, clearRect);
        EndFrame();
        return;
    }
    if (redrawnShare >= 1) {
        clearRect(all);
        Play(list, {0, 0}, frameFirst);
    } else if (redrawnShare > 0) {
        region.ForEach(all, clearRect);
        clip = &region;
        Play(list, {0, 0}, frameFirst);
        clip = nullptr;
    }
    EndFrame();
}

// The tiles to draw again whose pixels before the overlay are kept are copied back and get the
// overlay alone; the others are drawn whole, and what they show before the overlay is kept.
void SdlDrawListRenderer::DrawOverKeptUnderlay(const DrawList& list, const PixelTarget& target,
                                               const std::function<void(const PixelRect&)>& clearRect) {
    const size_t tiles = static_cast<size_t>(damage.TilesX()) * static_cast<size_t>(damage.TilesY());
    if (underlayWidth != target.width || underlayHeight != target.height || underlayDigests.size() != tiles) {
        underlayWidth = target.width;
        underlayHeight = target.height;
        underlayDigests.assign(tiles, 0);
        underlay.clear();
        underlay.resize(tiles);
    }
    damage.SplitByPrefix(underlayDigests, redrawRegion, restoreRegion);
    const PixelRect all{0, 0, target.width, target.height};
    constexpr int TILE = FrameDamage::TILE_PX;
    auto copyRows = [&](const PixelRect& r, bool toUnderlay) {
        for (int tx = r.x0 / TILE; tx * TILE < r.x1; ++tx) {
            const int x0 = std::max(r.x0, tx * TILE), x1 = std::min(r.x1, (tx + 1) * TILE);
            std::unique_ptr<uint32_t[]>& kept = underlay[static_cast<size_t>(r.y0 / TILE) * static_cast<size_t>(damage.TilesX()) + static_cast<size_t>(tx)];
            if (!kept) kept.reset(new uint32_t[TILE * TILE]);  // written before it is read: no need to clear it
            for (int y = r.y0; y < r.y1; ++y) {
                uint32_t* screen = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitchPixels + x0;
                uint32_t* tile = kept.get() + (y % TILE) * TILE + (x0 - tx * TILE);
                const size_t bytes = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
                if (toUnderlay) std::memcpy(tile, screen, bytes);
                else std::memcpy(screen, tile, bytes);
            }
        }
    };
    const size_t overlay = frameOverlay;
    if (!redrawRegion.IsEmpty()) {
        redrawRegion.ForEach(all, clearRect);
        clip = &redrawRegion;
        Play(list, {0, 0}, frameFirst, overlay);
        SDL_RenderFlush(renderer);  // texts land before the pixels are kept
        // Restored tiles already hold theirs. A quarter of the screen at most a frame: the first
        // frame of a dim over everything would otherwise copy all of it into fresh memory at once.
        damage.KeepPrefix(underlayDigests, keepRegion, std::max<size_t>(64, tiles / 4));
        keepRegion.ForEach(all, [&](const PixelRect& r) { copyRows(r, true); });
    }
    restoreRegion.ForEach(all, [&](const PixelRect& r) { copyRows(r, false); });
    clip = &region;
    Play(list, {0, 0}, overlay);
    clip = nullptr;
}

// Everything that decides a tile's pixels, in drawing order, for the damage of the next frame.
void SdlDrawListRenderer::Digest(const DrawList& list, Vec2 offset, FrameDamage& into) {
    const bool frameList = &list == frameDigested;
    const size_t overlay = frameList ? frameOverlay : DrawList::NO_OVERLAY;
    for (size_t k = frameList ? frameFirst : 0; k < list.Commands().size(); ++k) {
        if (k == overlay) into.MarkPrefix();
        const DrawCommand& c = list.Commands()[k];
        if (c.type == DrawCommandType::Triangles) {
            if (frameList) into.AddTriangles(list.Vertices(), list.Indices().data() + c.first, c.count);
            continue;  // a layer's own triangles are covered by the layer's digest
        }
        if (c.type == DrawCommandType::Text) {
            // Copied only when moved: the frame's own texts are digested where they stand.
            const TextItem& listed = list.Texts()[c.first];
            const bool moved = offset.x != 0 || offset.y != 0;
            TextItem movedItem;
            if (moved) {
                movedItem = listed;
                movedItem.position = listed.position + offset;
            }
            const TextItem& item = moved ? movedItem : listed;
            uint64_t d = std::hash<std::string>{}(item.text);
            for (float v : {item.position.x, item.position.y, item.angleDegrees, item.style.sizePx, item.style.color.r,
                            item.style.color.g, item.style.color.b, item.style.color.a, item.style.outlineColor.r,
                            item.style.outlineColor.g, item.style.outlineColor.b, item.style.outlineColor.a, item.style.outlineWidth})
                d = Fold(d, engine::BitCast<uint32_t>(v));
            d = Fold(d, static_cast<uint64_t>(item.style.anchor) * 2 + (item.style.bold ? 1 : 0));
            text.Keep(item);  // on screen whether or not its tiles are drawn again
            // A text we blend ourselves can be drawn in part; one SDL draws cannot.
            if (text.Blends(item)) into.Add(TextBox(item), d);
            else into.AddWhole(TextBox(item), d);
            continue;
        }
        LayerItem layer = list.Layers()[c.first];
        if (!layer.content) continue;
        layer.offset = layer.offset + offset;
        // Drawn live or from its pixels, a layer looks a little different (8-bit premultiplied).
        const uint64_t d = Fold(Fold(Fold(Fold(layer.id, layer.revision), engine::BitCast<uint32_t>(layer.offset.x)),
                                     engine::BitCast<uint32_t>(layer.offset.y)),
                                LayerIsLive(layer));
        into.Add(LayerBox(layer), d);
        Digest(*layer.content, layer.offset, into);
    }
}

size_t SdlDrawListRenderer::FirstShownCommand(const DrawList& list, const PixelRect& all) {
    const std::vector<DrawList::OpaqueCover>& covers = list.Covers();
    for (auto it = covers.rbegin(); it != covers.rend(); ++it) {
        // Pixels whose centres lie inside the rectangle are its own, unblended.
        const Rect& r = it->screen;
        if (r.x <= static_cast<float>(all.x0) && r.y <= static_cast<float>(all.y0) && r.x + r.width >= static_cast<float>(all.x1) &&
            r.y + r.height >= static_cast<float>(all.y1))
            return it->command;
    }
    return 0;
}

PixelRect SdlDrawListRenderer::TextBox(const TextItem& item) const {
    // Generous: the texture is the measured box plus its outline, drawn at a nearby font size
    // slightly scaled, and turned about its anchor.
    const TextStyle& style = item.style;
    std::string key = item.text;
    key.append(reinterpret_cast<const char*>(&style.sizePx), sizeof style.sizePx).push_back(style.bold ? 'b' : 'r');
    auto found = measured.find(key);
    if (found == measured.end()) {
        if (measured.size() > 1024) measured.clear();  // texts come and go; the ones drawn now return at once
        found = measured.emplace(std::move(key), text.Measure(item.text, style.sizePx, style.bold)).first;
    }
    const Vec2 size = found->second;
    const float border = std::max(0.0f, style.outlineWidth) + 0.25f * style.sizePx + 4;
    const Vec2 f = AnchorFactors(style.anchor);
    const float x0 = item.position.x - size.x * f.x - border, y0 = item.position.y - size.y * f.y - border;
    const float x1 = x0 + size.x + 2 * border, y1 = y0 + size.y + 2 * border;
    float lx = x0, ly = y0, hx = x1, hy = y1;
    if (item.angleDegrees != 0) {  // turned about the anchor: within its farthest corner's reach
        float reach2 = 0;
        for (float cx : {x0, x1})
            for (float cy : {y0, y1}) reach2 = std::max(reach2, Vec2{cx - item.position.x, cy - item.position.y}.SqrLength());
        const float reach = std::sqrt(reach2) + 2;
        lx = item.position.x - reach, hx = item.position.x + reach;
        ly = item.position.y - reach, hy = item.position.y + reach;
    }
    if (!std::isfinite(lx + hx + ly + hy)) return {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    return {px(std::floor(lx)), px(std::floor(ly)), px(std::ceil(hx)) + 1, px(std::ceil(hy)) + 1};
}

PixelRect SdlDrawListRenderer::LayerBox(const LayerItem& layer) {
    LayerBounds& b = layerBounds[layer.id];
    if (b.revision != layer.revision || b.box.Empty()) {
        b.revision = layer.revision;
        const std::vector<DrawVertex>& v = layer.content->Vertices();
        if (v.empty()) {
            b.box = {0, 0, 0, 0};
        } else {
            Vec2 lo = v[0].position, hi = lo;
            for (const DrawVertex& p : v) {
                lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
                hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
            }
            auto px = [](float f) { return static_cast<int>(std::clamp(f, -1e9f, 1e9f)); };
            b.box = std::isfinite(lo.x + lo.y + hi.x + hi.y)
                        ? PixelRect{px(std::floor(lo.x) - 1), px(std::floor(lo.y) - 1), px(std::ceil(hi.x) + 2), px(std::ceil(hi.y) + 2)}
                        : PixelRect{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
        }
    }
    b.used = true;
    const int dx = static_cast<int>(layer.offset.x), dy = static_cast<int>(layer.offset.y);
    return {b.box.x0 + dx, b.box.y0 + dy, b.box.x1 + dx, b.box.y1 + dy};
}

size_t SdlDrawListRenderer::CachedLayerBytes() const {
    size_t bytes = 0;
    for (const auto& [id, r] : layers) bytes += r.HeldBytes();
    return bytes;
}

size_t SdlDrawListRenderer::UnderlayBytes() const {
    size_t bytes = 0;
    for (const std::unique_ptr<uint32_t[]>& tile : underlay)
        if (tile) bytes += FrameDamage::TILE_PX * FrameDamage::TILE_PX * sizeof(uint32_t);
    return bytes;
}

void SdlDrawListRenderer::EndFrame() {
    ++frameNumber;
    text.EndFrame();
    for (auto it = layers.begin(); it != layers.end();) {
        if (!it->second.used) it = layers.erase(it);
        else (it++)->second.used = false;
    }
    for (auto it = layerBounds.begin(); it != layerBounds.end();) {
        if (!it->second.used) it = layerBounds.erase(it);
        else (it++)->second.used = false;
    }
}

void SdlDrawListRenderer::DrawText(const TextItem& item) {
    PixelTarget direct;
    if (centreSampling && text.Blends(item) && DirectTarget(direct)) {
        SDL_RenderFlush(renderer);  // what SDL still has queued lies underneath
        text.Blend(item, direct, clip);
        return;
    }
    // Drawn only where the frame is drawn again, and then whole (the damage took all of it).
    if (clip && !damage.Meets(TextBox(item))) return;
    text.Draw(item);
}

void SdlDrawListRenderer::DrawLayer(const LayerItem& layer) {
    if (!layer.content || CopyCachedLayer(layer)) return;
    // Played back in place; the colours of the list being drawn are kept aside meanwhile.
    std::vector<uint32_t> outer;
    outer.swap(colors);
    Play(*layer.content, layer.offset);
    colors.swap(outer);
}

// A layer recorded anew in two frames running is changing: rasterising all of it every frame
// costs more than drawing it, so it is drawn live until it holds still.
bool SdlDrawListRenderer::LayerIsLive(const LayerItem& layer) {
    LayerRaster& r = layers[layer.id];
    r.used = true;
    if (r.decidedFrame != frameNumber) {
        const bool changed = r.decidedFrame != UINT64_MAX && r.seenRevision != layer.revision;  // first sight is no change
        r.decidedFrame = frameNumber;
        r.live = changed && r.changedBefore;
        r.changedBefore = changed;
        r.seenRevision = layer.revision;
    }
    return r.live;
}

bool SdlDrawListRenderer::CopyCachedLayer(const LayerItem& layer) {
    PixelTarget target;
    if (!directRaster || !DirectTarget(target) || LayerIsLive(layer)) return false;
    LayerRaster& r = layers[layer.id];
    if (r.revision != layer.revision || !r.rasterised) {  // new, or recorded again
        r.revision = layer.revision;
        if (r.Rasterise(*layer.content, target.width, target.height)) ++layerRasterisations;
    }
    if (!r.cacheable) return false;
    SDL_RenderFlush(renderer);  // what SDL still has queued lies underneath
    const int left = static_cast<int>(layer.offset.x), top = static_cast<int>(layer.offset.y);
    if (clip) clip->ForEach(r.Box(left, top), [&](const PixelRect& piece) { r.CopyTo(target, left, top, piece); });
    else r.CopyTo(target, left, top, {0, 0, target.width, target.height});
    return true;
}
void SdlDrawListRenderer::Play(const DrawList& list, Vec2 offset, size_t from, size_t to) {
    if (!renderer || list.IsEmpty()) return;
    const bool moved = offset.x != 0 || offset.y != 0;
    // A moved layer's vertices where they land; its own copy, as the layers within it are played
    // while it is drawn.
    std::vector<DrawVertex> movedCopy;
    if (moved) {
        movedCopy.reserve(list.Vertices().size());
        for (const DrawVertex& v : list.Vertices()) movedCopy.push_back({v.position + offset, v.color});
    }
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
    PixelTarget direct;
    centreSampling = directRaster && DirectTarget(direct);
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
    for (size_t k = from; k < std::min(to, list.Commands().size()); ++k) {
        const DrawCommand& c = list.Commands()[k];
        if (c.type == DrawCommandType::Text) {
            if (!moved) {
                DrawText(list.Texts()[c.first]);
                continue;
            }
            TextItem item = list.Texts()[c.first];
            item.position = item.position + offset;
            DrawText(item);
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
                t += 6;
                if (centreSampling) {  // by the rasteriser's own blend, so layers and frames agree
                    SDL_RenderFlush(renderer);
                    const PixelRect r{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
                    if (clip) clip->ForEach(r, [&](const PixelRect& piece) { BlendRect(direct, piece, colors[tri[0]]); });
                    else BlendRect(direct, r, colors[tri[0]]);
                    continue;
                }
                SDL_Color sc;
                std::memcpy(&sc, &colors[tri[0]], sizeof sc);
                SDL_SetRenderDrawBlendMode(renderer, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, sc.r, sc.g, sc.b, sc.a);
                FillRectAligned(rect);
                continue;
            }
            t += 3;
            if (offScreen(tri)) continue;
            // SDL's own path wants runs split where it would blend or merge differently; our
            // rasteriser takes any run as it comes.
            if (software && !centreSampling && !batch.empty() &&
                (IsOpaque(tri) != IsOpaque(batch.data()) || SdlWouldMergeAsRect(vertices, batch.data() + batch.size() - 3, tri)))
                flush();
            batch.insert(batch.end(), tri, tri + 3);
        }
        flush();
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
