#pragma once
// For a camera that stands still over a picture laid out for 16:9 (the chapter map, the home
// screen): on a narrower screen (4:3, a tall window) it grows until it shows a 16:9 screen's
// width, with its bottom edge where a 16:9 screen has it, since the pictures end just below.
// Wider screens see the camera as authored.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class WidthKeepingCamera : public engine::Component {
public:
    struct View {
        float orthographicSize = 10;
        float y = 0;  // the camera's height
    };
    /// The view on a screen of aspect `aspect` (width / height) for the authored size and height.
    static View ViewFor(float baseSize, float baseY, float aspect);

    void LateUpdate() override;

private:
    bool recorded = false;
    float baseSize = 10, baseY = 0;
};

}  // namespace game
