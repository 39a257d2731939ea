/*
 * Builds a skeleton from named parts and answers lookups by name. The Add calls turn bone names
 * into indices at once, so a bone has to be added before its children and before the slots that
 * hang on it. Lookups scan in insertion order and return the first match, with -1 or null for a
 * miss. The Resolve functions layer a skin over the skeleton's own defaults.
 */
#include "engine/skeleton/skeleton_data.h"

#include <utility>

#include <spdlog/spdlog.h>

namespace engine {

int SkeletonData::AddBone(std::string boneName, std::string_view parent, float length, Vec2 position, float rotation) {
    // A second bone of the same name could never be reached, because FindBone stops at the first
    // match.
    if (FindBone(boneName) >= 0) {
        spdlog::warn("skeleton {}: duplicate bone '{}' refused", name, boneName);
        return -1;
    }
    int parentIndex = -1;
    if (!parent.empty()) {
        // The new bone is not in the list yet, so a parent found here has a lower index than its
        // child. SkeletonPose::UpdateWorld needs that order for its single forward pass.
        parentIndex = FindBone(parent);
        if (parentIndex < 0) {
            spdlog::warn("skeleton {}: bone '{}' names unknown parent '{}'", name, boneName, parent);
            return -1;
        }
    }
    BoneData b;
    b.name = std::move(boneName);
    b.parent = parentIndex;
    b.length = length;
    b.position = position;
    b.rotation = rotation;
    bones.push_back(std::move(b));
    return static_cast<int>(bones.size()) - 1;
}

int SkeletonData::AddSlot(std::string slotName, std::string_view bone, SkeletonAttachment attachment) {
    const int boneIndex = FindBone(bone);
    if (boneIndex < 0) {
        spdlog::warn("skeleton {}: slot '{}' names unknown bone '{}'", name, slotName, bone);
        return -1;
    }
    slots.push_back({std::move(slotName), boneIndex, std::move(attachment)});
    return static_cast<int>(slots.size()) - 1;
}

SkinData& SkeletonData::AddSkin(std::string skinName) {
    for (SkinData& s : skins)
        if (s.name == skinName) return s;
    skins.push_back({});
    skins.back().name = std::move(skinName);
    return skins.back();
}

AnimationData& SkeletonData::AddAnimation(std::string animationName) {
    for (AnimationData& a : animations)
        if (a.Name() == animationName) return a;
    animations.emplace_back(std::move(animationName));
    return animations.back();
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const SkinData* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const SkinData& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const AnimationData& a : animations)
        if (a.Name() == animationName) return &a;
    return nullptr;
}

const SkinData* SkeletonData::DefaultSkin() const {
    if (!defaultSkin.empty())
        if (const SkinData* s = FindSkin(defaultSkin)) return s;
    return skins.empty() ? nullptr : &skins.front();
}

Color SkeletonData::ResolveColor(const SkinData* skin, std::string_view role) const {
    if (skin) {
        // Each role falls back on its own: a skin that sets only "hair" still takes "coat" from
        // the skeleton's palette. silhouetteColor plays no part here.
        auto it = skin->colors.find(role);
        if (it != skin->colors.end()) return it->second;
    }
    auto it = colors.find(role);
    return it != colors.end() ? it->second : MISSING_ROLE_COLOR;
}

const SkeletonAttachment& SkeletonData::ResolveAttachment(const SkinData* skin, int slot) const {
    // A -1 from FindSlot becomes a huge index in the cast, so at() throws std::out_of_range.
    const SlotData& s = slots.at(static_cast<size_t>(slot));
    if (skin) {
        auto it = skin->attachments.find(s.name);
        // Presence decides, not content: an empty attachment in the skin hides the slot instead of
        // bringing back the default drawing.
        if (it != skin->attachments.end()) return it->second;
    }
    return s.attachment;
}

}  // namespace engine
