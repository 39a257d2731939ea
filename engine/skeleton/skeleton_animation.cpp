/*
 * Plays one animation of a shared skeleton on a game object and draws the posed figure. Choosing
 * data or a skin rebuilds two caches, the attachment for each slot and a flat list of shape
 * colours, while Advance moves the clock and poses the bones. Draw then combines caches and pose
 * without looking anything up by name. Skin, animation and the cached attachments are plain
 * pointers that depend on `data`, so they must be renewed whenever it changes.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

// Does not overwrite, so a figure that was already set up keeps its pose and time.
void SkeletonAnimation::Awake() {
    if (data) Initialize(false);
}

void SkeletonAnimation::Update() { Advance(GetEngine().Time().deltaTime); }

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> newData) {
    data = std::move(newData);
    initialized = false;
    // Both pointers belong to the previous data, so they are dropped first. The names are kept and
    // looked up again, which lets a figure keep its skin and animation across a change of data.
    skin = nullptr;
    animation = nullptr;
    if (!data) {
        pose = {};
        slotAttachments.clear();
        shapeColors.clear();
        return;
    }
    if (!skinName.empty()) {
        skin = data->FindSkin(skinName);
        if (!skin) spdlog::warn("skeleton {}: no skin '{}', wearing the default", data->name, skinName);
    }
    if (!skin) {
        skin = data->DefaultSkin();
        skinName = skin ? skin->name : std::string{};
    }
    if (!animationName.empty()) {
        animation = data->FindAnimation(animationName);
        if (!animation) {
            spdlog::warn("skeleton {}: no animation '{}', holding the rest pose", data->name, animationName);
            animationName.clear();
        }
    }
    Initialize(true);
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    const SkinData* found = data ? data->FindSkin(name) : nullptr;
    if (!found) {
        spdlog::warn("skeleton {}: unknown skin '{}', keeping '{}'", data ? data->name : "(none)", name, skinName);
        return false;
    }
    skin = found;
    skinName = found->name;
    // Only the look is rebuilt; pose and time stay, so a skin can change in the middle of a swing.
    RebuildLook();
    return true;
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool loopIt) {
    const AnimationData* found = data ? data->FindAnimation(name) : nullptr;
    if (!found) {
        spdlog::warn("skeleton {}: unknown animation '{}', keeping '{}'", data ? data->name : "(none)", name,
                     animationName);
        return false;
    }
    loop = loopIt;
    // Asking for the current animation does not restart it, so repeated calls are harmless. A
    // finished one-shot likewise stays on its last frame; Initialize(true) rewinds it.
    if (found == animation) {
        // Looping again after the end of a play: carry on rather than hold the last frame.
        if (loop) complete = false;
        return true;
    }
    animation = found;
    animationName = found->Name();
    time = 0;
    complete = false;
    ApplyPose();
    return true;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (!data || (initialized && !overwrite)) return;
    pose.Reset(*data);
    time = 0;
    complete = false;
    RebuildLook();
    ApplyPose();
    initialized = true;
}

void SkeletonAnimation::SetTimeScale(float scale) {
    // Zero is allowed and freezes the clock. A negative scale would run time below zero, which
    // Advance does not handle.
    if (!std::isfinite(scale) || scale < 0) {
        spdlog::warn("skeleton: time scale {} refused", scale);
        return;
    }
    timeScale = scale;
}

void SkeletonAnimation::Advance(float seconds) {
    if (!data || !animation || !std::isfinite(seconds) || seconds <= 0) return;
    if (!initialized) Initialize(true);
    const float duration = animation->Duration();
    time += seconds * timeScale;
    if (loop) {
        // Carries the excess into the next round: with a duration of 1, 0.95 + 0.1 continues at
        // 0.05. The zero check avoids fmod by zero, which gives NaN.
        time = duration > 0 ? std::fmod(time, duration) : 0;
        complete = false;
    } else if (time >= duration) {
        // Pinned to the end, so later calls keep showing the last frame.
        time = duration;
        complete = true;
    }
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    if (!data) return;
    if (pose.BoneCount() != data->Bones().size()) pose.Reset(*data);
    if (animation) {
        pose.Apply(*animation, time);
        // Lets a one-shot of zero length count as complete as soon as it is set.
        if (!loop && time >= animation->Duration()) complete = true;
    } else {
        pose.Reset(*data);
    }
}

// Colours are stored slot by slot and shape by shape in one list. Draw and SlotColor count through
// it in the same order, so all three must change together.
void SkeletonAnimation::RebuildLook() {
    slotAttachments.clear();
    shapeColors.clear();
    if (!data) return;
    for (size_t i = 0; i < data->Slots().size(); ++i) {
        const SkeletonAttachment& a = data->ResolveAttachment(skin, static_cast<int>(i));
        slotAttachments.push_back(&a);
        for (const SkeletonShape& s : a.shapes) {
            const Color base = data->silhouetteColor ? *data->silhouetteColor : data->ResolveColor(skin, s.colorRole);
            // A silhouette is one flat colour: shading would show the parts it hides.
            shapeColors.push_back(data->silhouetteColor ? base : ShadeColor(base, s.shade));
        }
    }
}

void SkeletonAnimation::Draw(DrawList& list, const RenderContext&) {
    if (!data || tint.a <= 0) return;
    if (!initialized) Initialize(true);
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    list.PushTransform();
    list.Translate(t.Position().XY());
    list.Rotate(t.EulerAngles().z);
    list.Scale({scale.x, scale.y});
    // The tint's alpha applies to the whole figure here, while its red, green and blue multiply
    // each shape's colour below.
    list.PushOpacity(tint.a);
    size_t colorIndex = 0;
    const auto& slots = data->Slots();
    for (size_t i = 0; i < slots.size() && i < slotAttachments.size(); ++i) {
        const SkeletonAttachment& a = *slotAttachments[i];
        // An empty slot added no colours, so skipping it keeps `colorIndex` in step.
        if (a.IsEmpty()) continue;
        list.PushTransform();
        list.ApplyTransform(pose.World(slots[i].bone));
        for (const SkeletonShape& s : a.shapes) {
            const Color c = shapeColors[colorIndex++];
            DrawSkeletonShape(list, s, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a});
        }
        list.PopTransform();
    }
    list.PopOpacity();
    list.PopTransform();
}

// Falls back to the object's own position when the bone is unknown or nothing has been posed yet.
Vec3 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    const Transform& t = GetTransform();
    const int index = data ? data->FindBone(bone) : -1;
    if (index < 0 || static_cast<size_t>(index) >= pose.BoneCount()) return t.Position();
    return t.TransformPoint(Vec3(pose.Origin(index)));
}

// Returns the slot's first shape colour, before tint. Its index is the number of shapes in earlier
// slots: after slots of 3 and 2 shapes, the third starts at 5.
Color SkeletonAnimation::SlotColor(std::string_view slot) const {
    const int index = data ? data->FindSlot(slot) : -1;
    if (index < 0 || static_cast<size_t>(index) >= slotAttachments.size()) return SkeletonData::MISSING_ROLE_COLOR;
    size_t colorIndex = 0;
    for (int i = 0; i < index; ++i) colorIndex += slotAttachments[static_cast<size_t>(i)]->shapes.size();
    if (slotAttachments[static_cast<size_t>(index)]->IsEmpty()) return SkeletonData::MISSING_ROLE_COLOR;
    return shapeColors[colorIndex];
}

}  // namespace engine
