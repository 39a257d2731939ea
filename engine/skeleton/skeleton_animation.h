#pragma once
// A skeletal figure in the scene: plays one named animation on shared skeleton data, wears
// one named skin, and draws itself in world units with its object's transform (feet, or
// whatever the data puts at its origin, at the object's position).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

class SkeletonAnimation : public Renderer {
public:
    void Awake() override;
    void Update() override;
    void Draw(DrawList& list, const RenderContext& context) override;

    /// Swaps the whole look (e.g. to a locked silhouette) and re-initialises. The skin and
    /// the animation keep their names when the new data has them; otherwise the default skin
    /// and no animation, with one log line each.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& Data() const { return data; }

    /// Wears the named skin from now on. An unknown name (or no data) logs one line, keeps
    /// the current skin and returns false.
    bool SetSkin(std::string_view name);
    const std::string& SkinName() const { return skinName; }

    /// Plays the named animation from its start, or, when it is already the current one,
    /// only updates the loop flag (Initialize restarts it). An unknown name logs one line,
    /// keeps the current animation and returns false.
    bool SetAnimation(std::string_view name, bool loop);
    const std::string& AnimationName() const { return animationName; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    /// Back to the rest pose with the current skin, and the current animation restarted from
    /// its first frame with its loop flag. Without `overwrite` it only initialises a figure
    /// that has not been initialised since its data was set.
    void Initialize(bool overwrite = true);
    bool IsInitialized() const { return initialized; }

    /// A non-looping animation that reached its end (it holds its last pose). False while
    /// looping or with no animation.
    bool IsComplete() const { return complete; }
    /// Seconds into the current play (wrapped for a loop).
    float AnimationTime() const { return time; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale);
    /// Moves the animation on by game seconds; Update calls it with the frame's time.
    void Advance(float seconds);

    /// Multiplies every colour; its alpha fades the whole figure.
    Color Tint() const { return tint; }
    void SetTint(Color c) { tint = c; }
    float Alpha() const { return tint.a; }
    void SetAlpha(float a) { tint.a = Clamp01(a); }

    const SkeletonPose& Pose() const { return pose; }
    /// A bone's origin in scene world space; the object's position when there is no such bone.
    Vec3 BoneWorldPosition(std::string_view bone) const;
    /// The colour a slot's first shape draws in now (tint excluded), for checks and effects.
    Color SlotColor(std::string_view slot) const;

private:
    void RebuildLook();
    void ApplyPose();

    std::shared_ptr<const SkeletonData> data;
    const SkinData* skin = nullptr;
    const AnimationData* animation = nullptr;
    std::string skinName, animationName;
    bool loop = false;
    bool complete = false;
    bool initialized = false;
    float time = 0;
    float timeScale = 1;
    Color tint{1, 1, 1, 1};
    SkeletonPose pose;
    // The look resolved once per skin change: each slot's drawing and its shapes' colours.
    std::vector<const SkeletonAttachment*> slotAttachments;
    std::vector<Color> shapeColors;
};

}  // namespace engine
