#include "engine/platform/sdl/sdl_video.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

// The variable is looked at first and outranks any device node; unset, empty and "0" all mean not
// forced.
bool SoftwareGlLikely(const std::filesystem::path& devRoot) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::string(forced) != "0")
        return true;
    std::error_code ec;
    if (std::filesystem::exists(devRoot / "nvidia0", ec)) return false;
    // A missing or unreadable dri directory sets `ec` instead of throwing, which ends the loop and
    // counts as having no GPU.
    for (std::filesystem::directory_iterator it(devRoot / "dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Matches names such as card0 and renderD128; other entries, such as by-path, are passed
        // over.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
    }
    return true;
#else
    (void)devRoot;
    return false;
#endif
}

// Pixels lie row after row without padding: in an image 4 wide, (1, 2) is at index 2 * 4 + 1 = 9.
Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, ((p >> 24) & 0xFF) / 255.0f};
}

SdlVideo::~SdlVideo() { Close(); }

// Callers build the message from SDL_GetError before Close makes further SDL calls that could
// replace the error. Close leaves lastError alone, so the reason outlasts the cleanup.
bool SdlVideo::Fail(const std::string& message) {
    lastError = message;
    spdlog::error("video: {}", message);
    Close();
    return false;
}

bool SdlVideo::Open(const VideoConfig& config) {
    Close();
    lastError.clear();
    headless = config.headless;
    if (config.width <= 0 || config.height <= 0)
        return Fail("window size " + std::to_string(config.width) + "x" + std::to_string(config.height) + " is empty");

    if (headless) {
        // Override beats the environment, so a stray SDL_VIDEODRIVER cannot ask for a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        // Otherwise SDL presents the software frame through a GL texture (Mesa's software GL
        // when there is no GPU), which costs more than drawing the frame.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        setDriverHints = true;
    }
    const bool software = headless || (config.softwareWithoutGpu && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && SoftwareGlLikely());
    if (software && !headless) {
        // Present by shared memory, not through a GL texture: the GL context is the cost
        // being avoided. The environment may still say otherwise.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        setDriverHints = true;
    }
    // Text textures get scaled during tweens: filter them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        // The game reads no typed text, yet opening the X input method reads the locale's
        // compose table, thousands of lines a character at a time: about a sixth of the time
        // to the first frame. An empty table, unless the user named one.
        if (!headless) setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return Fail(std::string("cannot open a display (") + SDL_GetError() + "); use the headless mode to run without one");
        ownsVideoSubsystem = true;
    }
    if (!headless) {
        // With no display SDL may fall back on a driver that draws nowhere; a window there
        // would run unseen. Only an explicit SDL_VIDEODRIVER asks for that.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
            return Fail("cannot open a display (no window system found); use the headless mode to run without one");
    }

    int width = config.width, height = config.height;
    SDL_Rect usable;
    if (config.fitToDesktop && !headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float scale = std::min({1.0f, usable.w * 0.92f / static_cast<float>(width), usable.h * 0.92f / static_cast<float>(height)});
        width = std::max(320, static_cast<int>(static_cast<float>(width) * scale));
        height = std::max(180, static_cast<int>(static_cast<float>(height) * scale));
    }
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen && !headless) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (headless) windowFlags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              windowFlags);
    if (!window) return Fail(std::string("cannot create the window: ") + SDL_GetError());

    if (software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!renderer) {
            spdlog::warn("video: no accelerated renderer ({}), using the software one", SDL_GetError());
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer) return Fail(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (software && !headless) {
        // The software renderer draws into the window's surface, made just now and never yet
        // written: its pages are mapped in while the first scene is built.
        if (SDL_Surface* surface = SDL_GetWindowSurface(window); surface && surface->pixels)
            surfacePages.Start(surface->pixels, static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h));
    }
    spdlog::info("video: {}x{} pixels, {} renderer on the {} driver", OutputWidth(), OutputHeight(), RendererName(),
                 SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
    return true;
}

void SdlVideo::Close() {
    surfacePages.Finish();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    if (ownsVideoSubsystem) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideoSubsystem = false;
    if (setDriverHints) {  // a later windowed Open must not inherit the offscreen driver
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    setDriverHints = false;
}

std::string SdlVideo::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
    return info.name;
}

int SdlVideo::VsyncRate() const {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) != 0) return 0;
    return std::max(0, mode.refresh_rate);
}

// Asks the renderer anew on each call, so a resize or a move to another screen shows up; 0 without
// a renderer.
int SdlVideo::OutputWidth() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlVideo::OutputHeight() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

void SdlVideo::ToggleFullscreen() {
    if (!window) return;
    // SDL takes 0 as the request to go back to a window.
    const Uint32 flags = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window, flags) != 0) spdlog::warn("video: cannot change fullscreen: {}", SDL_GetError());
}

bool SdlVideo::IsFullscreen() const {
    // Tests for either kind of fullscreen, not just the desktop kind that ToggleFullscreen sets.
    return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlVideo::Clear(Color color) {
    if (!renderer) return;
    // The renderer keeps this draw colour after the clear, so later fills must set their own.
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer);
}

void SdlVideo::Present() {
    surfacePages.Finish();  // long done by now; the thread need not outlive the first frame
    if (renderer) SDL_RenderPresent(renderer);
}

// `out` stays untouched when there is no renderer or the size is empty; after a failed read it has
// been resized, and its pixels should not be used.
bool SdlVideo::ReadPixels(PixelImage& out) const {
    if (!renderer) return false;
    int w = 0, h = 0;
    // A texture target has its own size, unrelated to the window's, and the buffer must match
    // whichever is being read.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // A row is w * 4 bytes with no padding, the layout PixelImage::At and SaveScreenshot index by.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) != 0) {
        spdlog::error("video: cannot read pixels: {}", SDL_GetError());
        return false;
    }
    if (!SDL_GetRenderTarget(renderer)) {
        // The window has no alpha channel; what comes back there is meaningless.
        for (uint32_t& p : out.pixels) p |= 0xFF000000u;
    }
    return true;
}

bool SdlVideo::SaveScreenshot(const std::string& path, int pngLevel) const {
    PixelImage image;
    if (!ReadPixels(image)) return false;
    std::string error;
    const bool saved = WritePng(path, image.width, image.height, image.pixels, pngLevel, error);
    if (!saved) spdlog::error("video: cannot save screenshot {}: {}", path, error);
    return saved;
}

}  // namespace engine
