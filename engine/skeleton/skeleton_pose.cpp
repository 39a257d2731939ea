/*
 * Turns rest values and animation keys into one matrix per bone. Reset binds a skeleton and sizes
 * both arrays, Apply rewrites the local values, and both end in UpdateWorld. The pose holds a
 * plain pointer, so the skeleton must outlive it and keep its bone count until the next Reset.
 */
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

Affine2D BoneLocalTransform(const BoneLocal& local) {
    // The rightmost factor acts first: with scale 2, rotation 90 and position (5, 0), the point
    // (1, 0) goes to (2, 0), (0, 2), then (5, 2).
    return Affine2D::Translation(local.position) * Affine2D::Rotation(local.rotation) * Affine2D::Scaling(local.scale);
}

void SkeletonPose::Reset(const SkeletonData& skeleton) {
    data = &skeleton;
    const auto& bones = skeleton.Bones();
    locals.resize(bones.size());
    world.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) locals[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
    UpdateWorld();
}

void SkeletonPose::Apply(const AnimationData& animation, float time) {
    if (!data) return;
    const auto& bones = data->Bones();
    // Keys are offsets from rest, so without this restart they would pile up from call to call.
    for (size_t i = 0; i < bones.size(); ++i) locals[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
    for (const BoneTimeline& t : animation.Timelines()) {
        if (t.bone < 0 || static_cast<size_t>(t.bone) >= bones.size()) continue;
        BoneLocal& l = locals[static_cast<size_t>(t.bone)];
        if (!t.rotation.Empty()) l.rotation += t.rotation.Sample(time).x;
        if (!t.translation.Empty()) l.position += t.translation.Sample(time);
        if (!t.scale.Empty()) {
            // Scale keys multiply the rest scale: rest 2 with key 1.5 gives 3.
            const Vec2 s = t.scale.Sample(time);
            l.scale = {l.scale.x * s.x, l.scale.y * s.y};
        }
    }
    UpdateWorld();
}

void SkeletonPose::UpdateWorld() {
    if (!data) return;
    const auto& bones = data->Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const Affine2D local = BoneLocalTransform(locals[i]);
        const int parent = bones[i].parent;
        world[i] = parent >= 0 ? world[static_cast<size_t>(parent)] * local : local;
    }
}

Vec2 SkeletonPose::Origin(int bone) const { return World(bone).TransformPoint({0, 0}); }

Vec2 SkeletonPose::Tip(int bone) const {
    const float length = data ? data->Bones().at(static_cast<size_t>(bone)).length : 0;
    return World(bone).TransformPoint({length, 0});
}

}  // namespace engine
