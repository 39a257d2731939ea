#pragma once
// Dresses the play scene in its environment's look. Level templates carry their drawing as
// "SpriteShape" records with colour roles; once a level is built this turns every record into
// a renderer in the chosen palette (water, wind zones and the flag move), gives the ball, its
// trail and the tee their looks, and sets the sky behind everything.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/e.h"
#include "game/look/environment_palette.h"

namespace engine {
class GameObject;
class TemplateDataRecords;
}

namespace game {

class Backdrop;

class CourseLook : public engine::Component {
public:
    void Start() override;
    /// After the frame's updates and before it is drawn, so a course built this frame is
    /// drawn dressed.
    void LateUpdate() override;

    /// The look in use: the turn controller's environment once it has chosen one.
    E::EnvironmentType Environment() const { return environment; }
    /// Shapes made from template records so far.
    int ShapesBuilt() const { return shapesBuilt; }
    /// Turns one object's records into renderers (exposed for tests and tools).
    void DressObject(engine::GameObject& object, const engine::TemplateDataRecords& records);

private:
    void ApplyEnvironment(E::EnvironmentType type);
    void DressScene();

    E::EnvironmentType environment = E::EnvironmentType::HillDay;
    bool environmentKnown = false;
    engine::Ref<Backdrop> backdrop;
    int shapesBuilt = 0;
    uint64_t dressedVersion = 0;  // the engine's structure as last dressed
    bool warned = false;
};

}  // namespace game
