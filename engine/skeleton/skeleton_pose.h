#pragma once
// The moving state of one skeleton: each bone's local values and the world transforms
// derived from them. "World" here is the skeleton's own space (the owning object's local
// space); the figure's transform maps it into the scene.
#include <vector>

#include "engine/render/affine2d.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

struct BoneLocal {
    Vec2 position;
    float rotation = 0;  ///< degrees
    Vec2 scale{1, 1};
};

class SkeletonPose {
public:
    SkeletonPose() = default;
    explicit SkeletonPose(const SkeletonData& data) { Reset(data); }

    /// Every bone at its rest values, world transforms up to date.
    void Reset(const SkeletonData& data);
    /// Rest values, then the animation's keys at `time` (seconds, already wrapped or
    /// clamped by the caller); bones the animation does not key stay at rest.
    void Apply(const AnimationData& animation, float time);
    /// Recomputes the world transforms from the local values (parents come first).
    void UpdateWorld();

    size_t BoneCount() const { return locals.size(); }
    BoneLocal& Local(int bone) { return locals.at(static_cast<size_t>(bone)); }
    const BoneLocal& Local(int bone) const { return locals.at(static_cast<size_t>(bone)); }
    const Affine2D& World(int bone) const { return world.at(static_cast<size_t>(bone)); }
    /// Where the bone starts and where it ends (its length along its x axis).
    Vec2 Origin(int bone) const;
    Vec2 Tip(int bone) const;
    /// Angle of the bone's x axis in skeleton space, degrees.
    float WorldRotation(int bone) const { return World(bone).RotationDegrees(); }

private:
    const SkeletonData* data = nullptr;
    std::vector<BoneLocal> locals;
    std::vector<Affine2D> world;
};

/// A bone's local transform: translate, then rotate, then scale.
Affine2D BoneLocalTransform(const BoneLocal& local);

}  // namespace engine
