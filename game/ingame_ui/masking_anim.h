#pragma once
// A small looping slide for decorations: from startPos to endPos over `time`, a rest of
// `delayTime`, and again, for as long as the object is shown.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace game {

class MaskingAnim : public engine::Component {
public:
    // Authored.
    engine::Vec3 startPos;
    engine::Vec3 endPos;
    float time = 1;
    float delayTime = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Slide();
};

}  // namespace game
