#pragma once
// Text for the SDL backend: DejaVu Sans through SDL2_ttf, one texture per distinct text kept
// while it is drawn and dropped a few frames after it is not.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/sdl/software_image.h"
#include "engine/render/text_style.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontPaths {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class SdlTextRenderer {
public:
    /// Frames a text texture survives without being drawn.
    static constexpr uint64_t IDLE_FRAMES_BEFORE_EVICTION = 4;

    explicit SdlTextRenderer(SDL_Renderer* renderer);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    /// Reads both font files into memory. False (and one log line) when one is missing or
    /// unreadable; texts are then skipped and measured by an estimate.
    bool LoadFonts(const FontPaths& paths);
    bool HasFonts() const { return !regularData.empty() && !boldData.empty(); }

    void Draw(const TextItem& item);
    /// Where frames are rasterised in software: texts are kept as pixels too, and an upright one
    /// can be blended straight into a surface, in part (see BlendImage).
    void KeepPixels(bool on) { keepPixels = on; }
    bool Blends(const TextItem& item) const { return keepPixels && item.angleDegrees == 0; }
    /// Blends an upright text into `target`, inside `clip`'s rectangles when given, as Draw
    /// would show it. False where it cannot (not Blends).
    bool Blend(const TextItem& item, const PixelTarget& target, const ClipRegion* clip);
    /// Counts the text as drawn this frame without drawing it (a frame drawn in part still shows
    /// it), so it is not forgotten and rendered again when its place is next drawn.
    void Keep(const TextItem& item);
    /// Width of the widest line, height of all lines, in pixels.
    Vec2 Measure(std::string_view text, float sizePx, bool bold) const;
    /// Once a frame: forgets textures not drawn for IDLE_FRAMES_BEFORE_EVICTION frames.
    void EndFrame();
    size_t CachedTextureCount() const { return cache.size(); }

private:
    struct Key {
        std::string text;
        int pointSize;
        bool bold;
        uint32_t fillRgb;
        uint32_t outlineRgba;  // alpha relative to the fill's, so fades reuse the texture
        int outlinePx;
        int align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // made when first drawn through SDL
        std::vector<uint32_t> pixels;    // 0xAARRGGBB, straight alpha, width to a row
        int width = 0, height = 0;
        uint64_t lastUsedFrame = 0;
    };
    /// A text's rendering and where it lands.
    struct Placed {
        Entry* entry = nullptr;
        ImagePlacement at;
        Vec2 pivot;  // the item's position, from the top-left corner
        uint8_t alpha = 255;
    };

    TTF_Font* Font(bool bold, int pointSize, int outlinePx) const;
    Entry* Lookup(const Key& key);
    bool Place(const TextItem& item, Placed& out);

    SDL_Renderer* renderer;
    bool ttfStarted = false;
    std::vector<uint8_t> regularData, boldData;
    mutable std::map<std::tuple<bool, int, int>, TTF_Font*> fonts;
    std::unordered_map<Key, Entry, KeyHash> cache;
    uint64_t frame = 0;
    bool keepPixels = false;
};

/// Font size actually rasterised for a requested size: steps grow with the size so a scale
/// tween reuses a handful of textures (drawn slightly scaled) instead of one per frame.
int QuantizedPointSize(float sizePx);

}  // namespace engine
