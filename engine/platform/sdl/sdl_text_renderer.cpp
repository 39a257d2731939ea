/*
 * Draws styled text by rendering each distinct text, style and quantized size once and reusing the
 * result. Draw, Blend and Keep all go through Place, which builds a key, gets the cached or newly
 * rendered entry from Lookup and works out where it lands. Draw then copies a texture through SDL,
 * Blend mixes the kept pixels into a caller's buffer, and Keep just marks the entry as used.
 * Measure shares the opened fonts but not the cached renderings. EndFrame has to run once a frame,
 * since it advances the counter that eviction is based on.
 */
#include "engine/platform/sdl/sdl_text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
uint32_t PackRgb(Color c) { return (uint32_t{ToByte(c.r)} << 16) | (uint32_t{ToByte(c.g)} << 8) | ToByte(c.b); }
SDL_Color ToSdlColor(uint32_t rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

// In one read: a font is most of a megabyte, and a byte at a time costs start-up milliseconds.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    // Opened at the end, so tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), size);
    // A short read leaves the vector empty, which HasFonts and Font take as not loaded.
    if (in.gcount() != size) out.clear();
    return !out.empty();
}

// Gives at least one line, and a trailing newline adds an empty one: "a\n" becomes "a" and "". The
// views point into the caller's text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts once.
size_t CountCodePoints(std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Rounds to a whole size, then to the nearest multiple of the step: 51 becomes (51 + 1) / 2 * 2 =
// 52, and 97 becomes (97 + 2) / 4 * 4 = 96.
int QuantizedPointSize(float sizePx) {
    const int size = std::max(1, static_cast<int>(std::lround(sizePx)));
    const int step = size <= 32 ? 1 : (size <= 96 ? 2 : 4);
    return std::max(1, (size + step / 2) / step * step);
}

// Must use no field that Key's equality ignores, or equal keys could hash apart and be rendered
// twice.
size_t SdlTextRenderer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    for (uint64_t v : {uint64_t(k.pointSize), uint64_t(k.bold), uint64_t(k.fillRgb), uint64_t(k.outlineRgba),
                       uint64_t(k.outlinePx), uint64_t(k.align)})
        h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* r) : renderer(r) {}

// Has to run while the SDL renderer still exists, because the textures belong to it. Fonts are
// closed before TTF_Quit shuts their library down.
SdlTextRenderer::~SdlTextRenderer() {
    for (auto& [key, entry] : cache)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
}

bool SdlTextRenderer::LoadFonts(const FontPaths& paths) {
    if (!ttfStarted) {
        if (TTF_Init() != 0) {
            spdlog::error("text: cannot start SDL_ttf: {}", TTF_GetError());
            return false;
        }
        ttfStarted = true;
    }
    // Open fonts read straight from regularData and boldData, so they must be closed before those
    // buffers are refilled.
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    const bool ok = ReadFile(paths.regular, regularData) && ReadFile(paths.bold, boldData);
    if (!ok) {
        // Both are cleared even if one file was read, so there is no state with just one weight
        // loaded.
        regularData.clear();
        boldData.clear();
        spdlog::error("text: cannot read the fonts {} and {}; texts will not be drawn", paths.regular, paths.bold);
    }
    return ok;
}

// Opens a font on first use and keeps it; the map is mutable so that the const Measure can do this
// too. The outline width is part of the key because it is set on the font handle itself. A failure
// is not remembered, so the next call tries again.
TTF_Font* SdlTextRenderer::Font(bool bold, int pointSize, int outlinePx) const {
    const auto key = std::make_tuple(bold, pointSize, outlinePx);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::vector<uint8_t>& data = bold ? boldData : regularData;
    if (data.empty()) return nullptr;
    // The bytes are not copied, so the vector must stay unchanged while the font is open. The 1
    // makes SDL_ttf close the stream along with the font.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, pointSize);
    if (!font) {
        spdlog::error("text: cannot open the font at size {}: {}", pointSize, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
    fonts.emplace(key, font);
    return font;
}

Vec2 SdlTextRenderer::Measure(std::string_view text, float sizePx, bool bold) const {
    // Written as a negation so that NaN is rejected too.
    if (text.empty() || !(sizePx > 0)) return {0, 0};
    const std::vector<std::string_view> lines = SplitLines(text);
    const int pointSize = QuantizedPointSize(sizePx);
    TTF_Font* font = Font(bold, pointSize, 0);
    if (!font) {  // keep layouts usable without fonts: DejaVu averages a little over half an em
        size_t longest = 0;
        for (std::string_view line : lines) longest = std::max(longest, CountCodePoints(line));
        return {0.6f * sizePx * static_cast<float>(longest), 1.2f * sizePx * static_cast<float>(lines.size())};
    }
    int widest = 0;
    for (std::string_view line : lines) {
        int w = 0, h = 0;
        // Empty lines add no width but still count towards the height below.
        if (!line.empty() && TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // The last line takes the full font height and each earlier one a line skip: with height 24
    // and skip 23, three lines give 24 + 2 * 23 = 70.
    const int height = TTF_FontHeight(font) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font);
    // Corrects for the quantized size: a request for 51 is measured at 52 and scaled by 51/52, as
    // Place does when drawing.
    const float scale = sizePx / static_cast<float>(pointSize);
    return {static_cast<float>(widest) * scale, static_cast<float>(height) * scale};
}

// The returned pointer survives later insertions, as unordered_map does not move its elements, but
// not the entry's eviction in EndFrame. Null means the rendering failed; nothing is cached then,
// so the next call tries again.
SdlTextRenderer::Entry* SdlTextRenderer::Lookup(const Key& key) {
    if (auto it = cache.find(key); it != cache.end()) return &it->second;
    TTF_Font* fillFont = Font(key.bold, key.pointSize, 0);
    TTF_Font* outlineFont = key.outlinePx > 0 ? Font(key.bold, key.pointSize, key.outlinePx) : nullptr;
    if (!fillFont || (key.outlinePx > 0 && !outlineFont)) return nullptr;

    auto render = [&](TTF_Font* font, uint32_t rgb) {
        // Alignment is state on a font shared between keys, so it is set before each rendering.
        // The wrap width of 0 below breaks lines at newlines only.
        TTF_SetFontWrappedAlign(font, key.align);
        return TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), ToSdlColor(rgb), 0);
    };
    SDL_Surface* surface = render(fillFont, key.fillRgb);
    if (!surface) {
        spdlog::warn("text: cannot render \"{}\": {}", key.text, TTF_GetError());
        return nullptr;
    }
    if (outlineFont) {
        // The outline is its own, larger surface; the fill goes on top of it, offset by the
        // outline width, so the texture is the outline's surface.
        SDL_Surface* outline = render(outlineFont, key.outlineRgba >> 8);
        if (outline) {
            const uint8_t alpha = key.outlineRgba & 0xFF;
            if (alpha < 255 && SDL_LockSurface(outline) == 0) {
                for (int y = 0; y < outline->h; ++y) {
                    // Rows are found by pitch, which is in bytes and may exceed the width times
                    // four.
                    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(outline->pixels) + y * outline->pitch);
                    for (int x = 0; x < outline->w; ++x) {
                        // Scales the glyph's own coverage, with rounding: 200 at alpha 128 gives
                        // (25600 + 127) / 255 = 100.
                        const uint32_t a = ((row[x] >> 24) * alpha + 127) / 255;
                        row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
                    }
                }
                SDL_UnlockSurface(outline);
            }
            SDL_Rect at{key.outlinePx, key.outlinePx, surface->w, surface->h};
            // Blending lets the fill's soft edges mix with the outline instead of overwriting it
            // with transparent pixels.
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, outline, &at);
            SDL_FreeSurface(surface);
            surface = outline;
        }
    }
    Entry entry{nullptr, {}, surface->w, surface->h, frame};
    // Blend and Draw both read kept pixels as ARGB8888, so another format is converted first.
    if (keepPixels && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) {
            spdlog::warn("text: cannot convert \"{}\": {}", key.text, SDL_GetError());
            return nullptr;
        }
    }
    if (keepPixels) {
        SDL_LockSurface(surface);
        entry.pixels.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
        // Copied row by row to drop any pitch padding; Draw later relies on rows of exactly width
        // * 4 bytes.
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(entry.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->w),
                        static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                        static_cast<size_t>(surface->w) * sizeof(uint32_t));
        SDL_UnlockSurface(surface);
    } else {
        entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (!entry.texture) {
            spdlog::warn("text: cannot make a texture for \"{}\": {}", key.text, SDL_GetError());
            SDL_FreeSurface(surface);
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    return &cache.emplace(key, std::move(entry)).first->second;
}

// Finds the item's rendering and its position on the target, and stamps it as used this frame.
// False means there is nothing to draw.
bool SdlTextRenderer::Place(const TextItem& item, Placed& out) {
    const TextStyle& style = item.style;
    if (item.text.empty() || !HasFonts() || style.color.a <= 0.0f) return false;  // the outline fades with the fill
    Key key;
    key.text = item.text;
    key.pointSize = QuantizedPointSize(style.sizePx);
    key.bold = style.bold;
    key.fillRgb = PackRgb(style.color);
    const float scale = style.sizePx / static_cast<float>(key.pointSize);
    // The width is converted to font pixels, since the result is scaled when drawn; a thin outline
    // still gets at least one.
    key.outlinePx = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth / scale))) : 0;
    const float fillAlpha = std::max(style.color.a, 1e-3f);
    // The whole text is later drawn with the fill's alpha, so the outline stores only its ratio to
    // it: 0.25 over 0.5 is stored as 128. Ratios above 1 clamp to opaque, and the floor on
    // fillAlpha keeps the division bounded.
    key.outlineRgba = key.outlinePx > 0 ? (PackRgb(style.outlineColor) << 8) | ToByte(style.outlineColor.a / fillAlpha) : 0;
    const Vec2 factors = AnchorFactors(style.anchor);
    // Lines align towards the anchored side, so a right-anchored text has its lines end at the
    // item's position.
    key.align = factors.x == 0 ? TTF_WRAPPED_ALIGN_LEFT : (factors.x == 1 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);

    Entry* entry = Lookup(key);
    if (!entry) return false;
    entry->lastUsedFrame = frame;
    // Anchor the fill's box (the texture less the outline border) on the item's position.
    const float border = static_cast<float>(key.outlinePx) * scale;
    const float width = static_cast<float>(entry->width) * scale, height = static_cast<float>(entry->height) * scale;
    const Vec2 box{width - 2 * border, height - 2 * border};
    // For a 104x24 texture with border 2, scale 1 and centre factors of 0.5, the box is 100x20; at
    // position (200, 100) the corner is (148, 88) and the pivot (52, 12).
    const Vec2 topLeft = item.position - Vec2{box.x * factors.x, box.y * factors.y} - Vec2{border, border};
    out = {entry, {topLeft, scale}, item.position - topLeft, ToByte(style.color.a)};
    return true;
}

void SdlTextRenderer::Draw(const TextItem& item) {
    Placed placed;
    if (!Place(item, placed)) return;
    Entry& entry = *placed.entry;
    if (!entry.texture) {  // kept as pixels, now wanted through SDL
        // The surface borrows entry.pixels; the texture gets its own copy, so the surface can be
        // freed at once.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(entry.pixels.data(), entry.width, entry.height, 32,
                                                                  entry.width * 4, SDL_PIXELFORMAT_ARGB8888);
        entry.texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        SDL_FreeSurface(surface);
        if (!entry.texture) return;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    // Set on every draw, because items that differ only in fade share one texture.
    SDL_SetTextureAlphaMod(entry.texture, placed.alpha);
    const float scale = placed.at.scale;
    const SDL_FRect dst{placed.at.topLeft.x, placed.at.topLeft.y, static_cast<float>(entry.width) * scale,
                        static_cast<float>(entry.height) * scale};
    const SDL_FPoint pivot{placed.pivot.x, placed.pivot.y};
    SDL_RenderCopyExF(renderer, entry.texture, nullptr, &dst, item.angleDegrees, &pivot, SDL_FLIP_NONE);
}

// Place does the work through its side effect of refreshing lastUsedFrame; a text not yet cached
// is rendered here.
void SdlTextRenderer::Keep(const TextItem& item) {
    Placed placed;
    Place(item, placed);
}

bool SdlTextRenderer::Blend(const TextItem& item, const PixelTarget& target, const ClipRegion* clip) {
    if (!Blends(item)) return false;
    Placed placed;
    if (!Place(item, placed)) return true;  // nothing to draw, as Draw would draw nothing
    // An entry cached while keepPixels was off has only a texture, so the caller is told it was
    // not blended.
    if (placed.entry->pixels.empty()) return false;
    const ImagePixels image{placed.entry->pixels.data(), placed.entry->width, placed.entry->height};
    if (!clip) BlendImage(target, {0, 0, target.width, target.height}, image, placed.at, placed.alpha);
    else clip->ForEach(ImageCover(image, placed.at), [&](const PixelRect& piece) { BlendImage(target, piece, image, placed.at, placed.alpha); });
    return true;
}

// An entry last used in frame 10 survives the calls ending frames 10 to 13 and is dropped at the
// end of 14, when the difference reaches 4.
void SdlTextRenderer::EndFrame() {
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsedFrame >= IDLE_FRAMES_BEFORE_EVICTION) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
    ++frame;
}

}  // namespace engine
