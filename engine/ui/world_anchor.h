#pragma once
// Keeps an interface element at the height of an object in the world as the main camera shows
// it, so a button that stands beside something in the world stays beside it on every screen
// shape, however much room a tall screen adds above and below. Only the element's height
// follows; its x stays as anchored. Moved once a frame, after the camera has settled (put the
// element after the camera in the hierarchy), inside a parent that is not scaled.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

class WorldAnchor : public Component {
public:
    /// What the element stands beside; nothing moves while it is none.
    Ref<GameObject> target;
    /// Canvas units from the target's point on screen to the element's pivot, y up.
    float offset = 0;

    /// Placed as soon as it is shown, so it never shows a frame where it stood before.
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();
};

}  // namespace engine
