#pragma once
// Keyframed bone motion of one named animation. Values are relative to the bone's rest
// pose: rotation keys add degrees to the rest angle, translation keys add an offset to the
// rest position (parent space), scale keys multiply the rest scale.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/math.h"

namespace engine {

struct BoneKey {
    float time = 0;       ///< seconds from the start of the animation
    Vec2 value;           ///< rotation keys use x only
    Ease ease = Ease::Linear;  ///< the curve from this key to the next one
};

/// Keys kept sorted by time. Before the first key the first value holds, after the last key
/// the last value holds.
struct BoneKeyTrack {
    std::vector<BoneKey> keys;
    /// Adds a key in time order; a key at the same time replaces the old one.
    void Add(float time, Vec2 value, Ease ease = Ease::Linear);
    bool Empty() const { return keys.empty(); }
    Vec2 Sample(float time) const;
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
};

struct BoneTimeline {
    int bone = -1;
    BoneKeyTrack rotation, translation, scale;
};

class AnimationData {
public:
    explicit AnimationData(std::string name = {}) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    /// Length of one play; at least the time of the last key. A looping animation wraps here.
    float Duration() const;
    /// Makes the animation longer than its last key (a held pose at the end, a pause in a loop).
    void SetDuration(float seconds) { duration = seconds; }

    void AddRotationKey(int bone, float time, float degrees, Ease ease = Ease::Linear);
    void AddTranslationKey(int bone, float time, Vec2 offset, Ease ease = Ease::Linear);
    void AddScaleKey(int bone, float time, Vec2 factors, Ease ease = Ease::Linear);

    const std::vector<BoneTimeline>& Timelines() const { return timelines; }

private:
    BoneTimeline& TimelineFor(int bone);
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> timelines;
};

}  // namespace engine
