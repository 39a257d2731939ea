#pragma once
// Orthographic 2D camera math: world units with y up <-> screen pixels with y down. This is the
// one place the y axis flips.
#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/render/rect.h"

namespace engine {

class OrthoCamera {
public:
    /// Half the view height in world units.
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 10.0f;

    OrthoCamera() = default;
    OrthoCamera(int screenWidth, int screenHeight);

    /// World point at the centre of the screen.
    Vec2 Position() const { return position; }
    void SetPosition(Vec2 p);

    /// Half the view height in world units. Values <= 0 or not finite are refused.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size);

    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    /// A width or height <= 0 (a minimised window) is refused: the previous size is kept.
    void SetScreenSize(int width, int height);

    /// Width over height.
    float Aspect() const { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }
    float PixelsPerUnit() const { return static_cast<float>(screenHeight) / (2.0f * orthographicSize); }

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// Visible world area; (x, y) is its bottom-left corner.
    Rect ViewRect() const;
    /// Maps world space to screen pixels; push it on a DrawList to draw in world units.
    Affine2D WorldToScreenTransform() const;

private:
    Vec2 position;
    float orthographicSize = DEFAULT_ORTHOGRAPHIC_SIZE;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool warnedScreenSize = false;
    bool warnedOrthographicSize = false;
};

}  // namespace engine
