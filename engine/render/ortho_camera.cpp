/*
 * Converts between world units with y up and screen pixels with y down, from a centre position, a
 * half view height and a screen size. Both directions share one scale, PixelsPerUnit, so they undo
 * each other up to rounding. The setters keep the last good value when given a bad one, which
 * keeps the divisors in the conversions above zero.
 */
#include "engine/render/ortho_camera.h"

#include <spdlog/spdlog.h>

namespace engine {

OrthoCamera::OrthoCamera(int width, int height) { SetScreenSize(width, height); }

void OrthoCamera::SetPosition(Vec2 p) {
    if (IsFinite(p)) position = p;
}

void OrthoCamera::SetOrthographicSize(float size) {
    if (size > 0.0f && IsFinite(size)) {
        orthographicSize = size;
        return;
    }
    // The flag is not reset, so a bad value sent every frame logs one line.
    if (!warnedOrthographicSize) spdlog::warn("OrthoCamera: refused orthographic size {}, keeping {}", size, orthographicSize);
    warnedOrthographicSize = true;
}

void OrthoCamera::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        screenWidth = width;
        screenHeight = height;
        return;
    }
    if (!warnedScreenSize)
        spdlog::warn("OrthoCamera: refused screen size {}x{}, keeping {}x{}", width, height, screenWidth, screenHeight);
    warnedScreenSize = true;
}

Vec2 OrthoCamera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {static_cast<float>(screenWidth) * 0.5f + (world.x - position.x) * ppu,
            static_cast<float>(screenHeight) * 0.5f - (world.y - position.y) * ppu};
}

Vec2 OrthoCamera::ScreenToWorld(Vec2 screen) const {
    const float upp = 1.0f / PixelsPerUnit();
    return {position.x + (screen.x - static_cast<float>(screenWidth) * 0.5f) * upp,
            position.y - (screen.y - static_cast<float>(screenHeight) * 0.5f) * upp};
}

Rect OrthoCamera::ViewRect() const {
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
    return {position.x - halfWidth, position.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

Affine2D OrthoCamera::WorldToScreenTransform() const {
    const float ppu = PixelsPerUnit();
    // At 1920x1080, size 10 and position (2, 1), ppu is 54 and the world origin lands on (852,
    // 594).
    return {ppu, 0, 0, -ppu, static_cast<float>(screenWidth) * 0.5f - position.x * ppu,
            static_cast<float>(screenHeight) * 0.5f + position.y * ppu};
}

}  // namespace engine
