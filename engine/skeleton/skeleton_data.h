#pragma once
// The shared, read-only description of a skeleton: bones in parent-first order, slots in
// draw order, the default palette, named skins and named animations. Build it once and
// share it (std::shared_ptr<const SkeletonData>) between every figure that shows it.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/animation_data.h"
#include "engine/skeleton/skeleton_shape.h"

namespace engine {

/// Rest values are relative to the parent bone: its x axis runs along the parent, its y axis
/// to the parent's left. A root bone is relative to the skeleton's own (object) space.
struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0;
    Vec2 position;       ///< rest position in the parent's space
    float rotation = 0;  ///< rest angle in degrees, counter-clockwise
    Vec2 scale{1, 1};
};

struct SlotData {
    std::string name;
    int bone = -1;
    SkeletonAttachment attachment;  ///< what the slot draws unless a skin swaps it
};

/// A look: colours for some roles and replacement drawings for some slots. Whatever a skin
/// leaves out comes from the skeleton's defaults.
struct SkinData {
    std::string name;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, SkeletonAttachment, std::less<>> attachments;  ///< by slot name

    SkinData& SetColor(std::string role, Color c) { colors[std::move(role)] = c; return *this; }
    SkinData& SetAttachment(std::string slot, SkeletonAttachment a) { attachments[std::move(slot)] = std::move(a); return *this; }
};

class SkeletonData {
public:
    std::string name;
    /// Colours of roles no skin names; a role found nowhere draws in MISSING_ROLE_COLOR.
    std::map<std::string, Color, std::less<>> colors;
    /// When set, every slot draws in this one colour (a locked or hidden character's look).
    std::optional<Color> silhouetteColor;
    /// Skin worn when none was chosen (empty: the first skin, or only the defaults).
    std::string defaultSkin;

    static constexpr Color MISSING_ROLE_COLOR = Color{1, 0, 1, 1};

    /// Parents come first. Returns the new bone's index, or -1 (and one log line) for a
    /// duplicate name or an unknown parent. An empty parent makes a root bone.
    int AddBone(std::string boneName, std::string_view parent, float length, Vec2 position, float rotation);
    /// Returns the new slot's index, or -1 (and one log line) for an unknown bone.
    int AddSlot(std::string slotName, std::string_view bone, SkeletonAttachment attachment);
    /// A new skin, or the existing one of that name to add to.
    SkinData& AddSkin(std::string skinName);
    /// A new animation, or the existing one of that name (its keys are kept).
    AnimationData& AddAnimation(std::string animationName);

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const SkinData* FindSkin(std::string_view skinName) const;
    const AnimationData* FindAnimation(std::string_view animationName) const;
    /// The skin worn when none was chosen; null when the skeleton has no skins.
    const SkinData* DefaultSkin() const;

    const std::vector<BoneData>& Bones() const { return bones; }
    std::vector<BoneData>& MutableBones() { return bones; }
    const std::vector<SlotData>& Slots() const { return slots; }
    const std::deque<SkinData>& Skins() const { return skins; }
    const std::deque<AnimationData>& Animations() const { return animations; }

    /// The colour of a role under a skin (null: defaults only).
    Color ResolveColor(const SkinData* skin, std::string_view role) const;
    /// What a slot draws under a skin.
    const SkeletonAttachment& ResolveAttachment(const SkinData* skin, int slot) const;

private:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::deque<SkinData> skins;             // deques: references handed out stay valid
    std::deque<AnimationData> animations;
};

}  // namespace engine
