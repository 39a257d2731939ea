#pragma once
// Covers every change between the two scenes and the switch from the home screen to the
// chapter map: the logo drops in and squashes, the bar fills while the next scene loads in
// the background, and the scene takes over only once it is loaded and the bar has been up
// for minLoadingTime.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class RectTransform;
class Scene;
class Slider;
struct SceneLoad;
}  // namespace engine

namespace game {

enum class LoadingType : int32_t { LevelSelect = 0, MainGame = 1, Home = 2 };

const char* Name(LoadingType v);

class UILoadingScreen : public engine::Component {
public:
    /// The logo drop and squash that starts every load.
    static constexpr float INTRO_TIME = 0.55f;

    /// Shows the screen and starts the routine for the type; an unknown type leaves the screen
    /// up in its start pose and starts nothing.
    void StartLoad(LoadingType loadingType);
    /// Loads a scene with its activation held until the bar is done.
    engine::Routine LoadingProgressScene(std::string sceneName);
    /// A timed bar, then the chapter map of this scene.
    engine::Routine LoadingProgressScreen();

    // Authored by the scene.
    engine::Ref<engine::Slider> loadingProgress;
    engine::Ref<engine::RectTransform> logo;
    float minLoadingTime = 1;
    /// What "the chapter map opens" means in the scene that owns this screen (the selection
    /// scene shows its chapter map); empty in a scene without one.
    std::function<void()> openChapterMap;
    /// Where scene loads come from: the engine's scene manager unless a scene (or a test)
    /// stands in.
    std::function<std::shared_ptr<engine::SceneLoad>(const std::string&)> loadSceneAsync;

private:
    void PlayLogoDrop();
    void PlayLogoSquash();
    void SetProgress(float value);
};

/// The house loading screen on its own canvas above everything else of `scene`: sky,
/// hills, the logo and the bar. Starts hidden; each scene that changes scenes makes one.
UILoadingScreen* CreateLoadingScreen(engine::Scene& scene, int sortingOrder = 100);

}  // namespace game
