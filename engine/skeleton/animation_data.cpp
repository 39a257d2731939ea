/*
 * Builds and samples keyframe tracks, grouped into one timeline per bone. The Add...Key methods
 * find or create the bone's timeline and insert into one of its tracks; Add keeps that track
 * sorted with unique times, which the binary search in Sample and the reading of the last key as
 * the end time both rely on.
 */
#include "engine/skeleton/animation_data.h"

#include <algorithm>

namespace engine {

void BoneKeyTrack::Add(float time, Vec2 value, Ease ease) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const BoneKey& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time) {
        *it = {time, value, ease};
        return;
    }
    keys.insert(it, {time, value, ease});
}

Vec2 BoneKeyTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave time strictly inside the track, so a key exists on both sides.
    // With linear keys of 0 at 1 s and 10 at 3 s, time 2.5 gives t = 0.75 and a value of 7.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey& k) { return t < k.time; });
    const BoneKey& b = *next;
    const BoneKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? EaseValue(a.ease, (time - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * t;
}

float AnimationData::Duration() const {
    float last = 0;
    for (const BoneTimeline& t : timelines)
        last = std::max({last, t.rotation.EndTime(), t.translation.EndTime(), t.scale.EndTime()});
    // A set duration can only lengthen: with the last key at 1.2, setting 0.9 still gives 1.2.
    return std::max(duration, last);
}

BoneTimeline& AnimationData::TimelineFor(int bone) {
    for (BoneTimeline& t : timelines)
        if (t.bone == bone) return t;
    // Growing the vector can invalidate references returned earlier, so use each one before asking
    // for another bone.
    timelines.push_back({});
    timelines.back().bone = bone;
    return timelines.back();
}

void AnimationData::AddRotationKey(int bone, float time, float degrees, Ease ease) {
    TimelineFor(bone).rotation.Add(time, {degrees, 0}, ease);
}

void AnimationData::AddTranslationKey(int bone, float time, Vec2 offset, Ease ease) {
    TimelineFor(bone).translation.Add(time, offset, ease);
}

void AnimationData::AddScaleKey(int bone, float time, Vec2 factors, Ease ease) {
    TimelineFor(bone).scale.Add(time, factors, ease);
}

}  // namespace engine
