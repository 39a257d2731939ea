#pragma once
// The SDL window and renderer: a real window on a desktop, or an offscreen one (no display
// needed) for headless runs, tests and screenshots.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/sdl/background_prefault.h"
#include "engine/platform/png_writer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct VideoConfig {
    int width = 1280;            ///< window size in screen coordinates (pixels headless)
    int height = 720;
    bool fullscreen = false;     ///< desktop-sized borderless fullscreen
    bool headless = false;       ///< SDL's offscreen driver and the software renderer
    bool vsync = true;           ///< windowed runs only
    /// Windowed runs: shrink the window (keeping its shape) to fit the desktop it opens on.
    bool fitToDesktop = false;
    std::string title = "Flickmoor";
    /// Windowed runs where OpenGL would run on the processor (SoftwareGlLikely): SDL's own
    /// software renderer instead. An SDL_RENDER_DRIVER from the environment always wins.
    bool softwareWithoutGpu = true;
};

/// Whether OpenGL here can only be Mesa's software rasteriser: Linux with no GPU device node
/// under `devRoot` (dri/card*, dri/renderD*, nvidia0), or LIBGL_ALWAYS_SOFTWARE set. There a
/// GL context costs 150-250 ms to create and draws a frame slower than our own rasteriser
/// does into a shared-memory window surface. False on other systems.
bool SoftwareGlLikely(const std::filesystem::path& devRoot = "/dev");

/// Pixels read back from the renderer, row by row from the top, 0xAARRGGBB.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    /// Colour at (x, y), or transparent black outside the image.
    Color At(int x, int y) const;
};

class SdlVideo {
public:
    SdlVideo() = default;
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    /// Opens the window and renderer. On failure (no display, no renderer) logs one line, keeps
    /// the reason in LastError() and returns false; nothing is left open.
    bool Open(const VideoConfig& config);
    void Close();
    bool IsOpen() const { return renderer != nullptr; }
    bool IsHeadless() const { return headless; }
    const std::string& LastError() const { return lastError; }

    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    /// The renderer's backend name ("opengl", "software", ...).
    std::string RendererName() const;
    /// The display's refresh rate (frames per second) when presenting waits for it; 0 when it
    /// does not (the software renderer, vsync off) or the rate is unknown.
    int VsyncRate() const;

    /// Drawable size in pixels: larger than the window size on high-DPI screens. Draw in these.
    int OutputWidth() const;
    int OutputHeight() const;

    /// Between a window and desktop fullscreen (the F11 key).
    void ToggleFullscreen();
    bool IsFullscreen() const;

    /// Starts a frame: clears the whole output to the colour.
    void Clear(Color color);
    void Present();

    /// Reads back the current render target. Call after drawing and before Present.
    bool ReadPixels(PixelImage& out) const;
    /// Saves the current render target as a PNG at that zlib level (png_writer.h) (after drawing,
    /// before Present); logs and returns false when it cannot.
    bool SaveScreenshot(const std::string& path, int pngLevel = PNG_FAST) const;

private:
    bool Fail(const std::string& message);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool headless = false;
    bool ownsVideoSubsystem = false;
    bool setDriverHints = false;
    std::string lastError;
    BackgroundPrefault surfacePages;  // the window's pixels, mapped in before the first frame
};

}  // namespace engine
