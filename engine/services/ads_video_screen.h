#pragma once
// Drives the rewarded-video service each frame (its events reach the game from here, on the
// main thread) and, for our stand-in, shows the "video": a full-screen animated scene of a
// few seconds with a countdown, a progress bar and a skip control ("AdSkipButton"). It also
// answers the automation hook that lets a script finish the video on screen.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Image;
class IRewardedAds;
class LocalRewardedAds;
class Text;

class AdsVideoScreen : public Component {
public:
    static constexpr int SORTING_ORDER = 1000;  // over every screen of the game

    /// The service to drive (an engine service, so it outlives every scene); the stand-in's
    /// video is drawn when it is a LocalRewardedAds.
    void SetService(IRewardedAds* ads);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// The video screen is up.
    bool IsVideoShown() const;

private:
    void Build();
    void Refresh();

    IRewardedAds* service = nullptr;
    LocalRewardedAds* local = nullptr;
    Ref<GameObject> screen;
    Ref<Text> countdown;
    Ref<Image> progress;
    bool built = false;
};

}  // namespace engine
