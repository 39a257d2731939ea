// The golfer's animations. Each frame is described as a pose (where the hands and feet go,
// how the club and body turn); a small solver turns it into bone angles, so the hands stay
// on the grip and the feet stay planted, and the result is stored as ordinary keyframes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/ease.h"
#include "engine/skeleton/golfer_parts.h"
#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine::golfer {

namespace {

struct Pose {
    float hop = 0;          // the whole figure lifted
    Vec2 pelvisShift;       // from the rest position
    float pelvisTilt = 0;   // degrees; positive leans the top towards the trail side
    float torsoTilt = 0;    // on top of the pelvis
    float torsoLift = 0;    // breathing
    float headTilt = 0;     // on top of the torso; negative looks down towards the ball
    Vec2 leadHand;          // skeleton space before the hop
    float clubAngle = -90;  // world angle of the shaft, grip to head
    bool trailOnClub = true;
    Vec2 trailHand;         // when not on the club
    float trailHandAngle = -90;
    Vec2 leadElbowPole{0.7f, 1.0f}, trailElbowPole{-0.7f, 1.0f};
    Vec2 leadAnkle = ANKLE_LEAD, trailAnkle = ANKLE_TRAIL;
    float leadFootTurn = 0, trailFootTurn = 0;
    Vec2 leadKneePole{0.8f, 0.5f}, trailKneePole{-0.8f, 0.5f};
};

Vec2 Rotated(Vec2 v, float degrees) {
    const float a = degrees * DEG2RAD, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Direction(float degrees) { return Rotated({1, 0}, degrees); }

class Solver {
public:
    explicit Solver(const SkeletonData& data) : data(data), pose(data) {
        for (const char* name : {ROOT, PELVIS, TORSO, HEAD, UPPER_ARM_LEAD, FOREARM_LEAD, HAND_LEAD, UPPER_ARM_TRAIL,
                                 FOREARM_TRAIL, HAND_TRAIL, THIGH_LEAD, SHIN_LEAD, FOOT_LEAD, THIGH_TRAIL, SHIN_TRAIL,
                                 FOOT_TRAIL})
            (void)Bone(name);
    }

    // Bone angles and positions for the pose, as local values.
    const SkeletonPose& Solve(const Pose& p) {
        pose.Reset(data);
        const Vec2 lift{0, p.hop};
        pose.Local(Bone(ROOT)).position = lift;
        BoneLocal& pelvis = pose.Local(Bone(PELVIS));
        pelvis.position = PELVIS_POS + p.pelvisShift;
        pelvis.rotation = 90 + p.pelvisTilt;
        BoneLocal& torso = pose.Local(Bone(TORSO));
        torso.position += Vec2{p.torsoLift, 0};
        torso.rotation += p.torsoTilt;
        pose.Local(Bone(HEAD)).rotation += p.headTilt;
        pose.UpdateWorld();

        const Vec2 trailTarget = p.trailOnClub ? p.leadHand - Direction(p.clubAngle) * HAND_GAP : p.trailHand;
        Reach(UPPER_ARM_LEAD, FOREARM_LEAD, HAND_LEAD, p.leadHand + lift, p.leadElbowPole + lift, UPPER_ARM, FOREARM,
              p.clubAngle);
        Reach(UPPER_ARM_TRAIL, FOREARM_TRAIL, HAND_TRAIL, trailTarget + lift, p.trailElbowPole + lift, UPPER_ARM,
              FOREARM, p.trailOnClub ? p.clubAngle : p.trailHandAngle);
        Reach(THIGH_LEAD, SHIN_LEAD, FOOT_LEAD, p.leadAnkle + lift, p.leadKneePole + lift, THIGH, SHIN,
              p.leadFootTurn);
        Reach(THIGH_TRAIL, SHIN_TRAIL, FOOT_TRAIL, p.trailAnkle + lift, p.trailKneePole + lift, THIGH, SHIN,
              180 + p.trailFootTurn);
        return pose;
    }

    int Bone(const char* name) const { return data.FindBone(name); }

private:
    // Points a two-bone chain at a target and turns its end bone to a world angle.
    void Reach(const char* upper, const char* lower, const char* end, Vec2 target, Vec2 pole, float a, float b,
               float endAngle) {
        const int u = Bone(upper), l = Bone(lower), e = Bone(end);
        const int parent = data.Bones()[static_cast<size_t>(u)].parent;
        const Vec2 origin = pose.World(parent).TransformPoint(pose.Local(u).position);
        const TwoBoneSolution s = SolveTwoBone(origin, target, a, b, pole);
        pose.Local(u).rotation = s.upper - pose.WorldRotation(parent);
        pose.Local(l).rotation = s.lower - s.upper;
        pose.Local(e).rotation = endAngle - s.lower;
        pose.UpdateWorld();
    }

    const SkeletonData& data;
    SkeletonPose pose;
};

float Unwrapped(float degrees, float previous) {
    while (degrees - previous > 180) degrees -= 360;
    while (degrees - previous < -180) degrees += 360;
    return degrees;
}

// Samples a pose function into keys every `step` seconds plus at the given moments, so the
// moments that matter (the top, the impact) are exact frames.
void Record(SkeletonData& data, std::string_view name, float duration, float step, std::vector<float> moments,
            const std::function<Pose(float)>& poseAt) {
    Solver solver(data);
    AnimationData& anim = data.AddAnimation(std::string(name));
    for (float t = 0; t < duration - 1e-4f; t += step) moments.push_back(t);
    moments.push_back(duration);
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }),
                  moments.end());
    const auto& bones = data.Bones();
    std::vector<float> previous(bones.size(), 0);
    for (float t : moments) {
        const SkeletonPose& pose = solver.Solve(poseAt(t));
        for (size_t i = 0; i < bones.size(); ++i) {
            const int bone = static_cast<int>(i);
            const float turn = Unwrapped(pose.Local(bone).rotation - bones[i].rotation, previous[i]);
            previous[i] = turn;
            anim.AddRotationKey(bone, t, turn);
        }
        for (const char* moved : {ROOT, PELVIS, TORSO}) {
            const int bone = solver.Bone(moved);
            anim.AddTranslationKey(bone, t, pose.Local(bone).position - bones[static_cast<size_t>(bone)].position);
        }
    }
    anim.SetDuration(duration);
}

Pose Address(float phi, float hinge, float radius, Vec2 shift, float lean) {
    Pose p;
    p.pelvisShift = shift;
    p.torsoTilt = lean;
    const Vec2 center = PELVIS_POS + shift + Rotated(SWING_CENTER - PELVIS_POS, lean);
    p.leadHand = center + Vec2{std::sin(phi * DEG2RAD), -std::cos(phi * DEG2RAD)} * radius;
    p.clubAngle = -90 + phi + hinge;
    p.headTilt = -8 - lean;  // eyes stay on the ball while the body turns
    return p;
}

struct SwingShape {
    float top, impact, finish, duration;  // seconds
    float topAngle, topHinge, topRadius;
    float finishAngle, finishHinge, finishRadius;
    float shift;  // weight moved onto the lead side by the finish
};

float Phase(float t, float from, float to) { return to > from ? Clamp01((t - from) / (to - from)) : 1.0f; }

Pose SwingAt(const SwingShape& s, float t) {
    float phi, hinge, radius, lean, head, trailLift;
    Vec2 shift;
    if (t <= s.top) {
        const float e = EaseValue(Ease::InOutSine, Phase(t, 0, s.top));
        phi = Lerp(0, s.topAngle, e);
        hinge = Lerp(0, s.topHinge, EaseValue(Ease::InSine, Phase(t, 0, s.top)));
        radius = Lerp(ADDRESS_RADIUS, s.topRadius, e);
        shift = Vec2{-0.03f, 0} * e;
        lean = Lerp(4, 9, e);
        head = 0;
        trailLift = 0;
    } else if (t <= s.impact) {
        const float u = Phase(t, s.top, s.impact);
        phi = Lerp(s.topAngle, 0, EaseValue(Ease::InQuad, u));
        hinge = Lerp(s.topHinge, 0, EaseValue(Ease::InCubic, u));  // the wrists release late: lag
        radius = Lerp(s.topRadius, ADDRESS_RADIUS, EaseValue(Ease::InQuad, u));
        shift = {Lerp(-0.03f, 0.03f, u), -0.015f * u};
        lean = Lerp(9, 10, u);
        head = 0;
        trailLift = 0;
    } else {
        const float u = Phase(t, s.impact, s.finish);
        const float e = EaseValue(Ease::OutCubic, u);
        phi = Lerp(0, s.finishAngle, e);
        hinge = Lerp(0, s.finishHinge, EaseValue(Ease::OutQuad, u));
        radius = Lerp(ADDRESS_RADIUS, s.finishRadius, e);
        shift = {Lerp(0.03f, s.shift, e), Lerp(-0.015f, 0.02f, e)};
        lean = Lerp(10, -6, e);
        head = Lerp(0, 24, EaseValue(Ease::InOutSine, Phase(t, s.impact + 0.05f, s.finish + 0.1f)));
        trailLift = e;
    }
    Pose p = Address(phi, hinge, radius, shift, lean);
    p.headTilt += head;
    // The trail foot rolls onto its toe and the trail knee turns in as the weight moves over.
    p.trailAnkle = ANKLE_TRAIL + Vec2{0.09f, 0.06f} * trailLift;
    p.trailFootTurn = 45 * trailLift;
    p.trailKneePole = Lerp(-0.8f, 0.6f, trailLift) * Vec2{1, 0} + Vec2{0, 0.5f};
    return p;
}

Pose IdleAt(float t, float period) {
    const float w = 2 * PI * t / period;
    const float breath = 0.5f - 0.5f * std::cos(w);
    Pose p = Address(2.5f * std::sin(w), -2.5f * std::sin(w), ADDRESS_RADIUS, {0, -0.008f * breath}, 4 + std::sin(w));
    p.torsoLift = 0.014f * breath;
    p.headTilt += 2.0f * std::sin(w + 0.8f);
    return p;
}

// Circular distance between two moments of a loop.
float LoopDistance(float a, float b, float period) {
    const float d = std::fabs(a - b);
    return std::min(d, period - d);
}

Pose WinAt(float t, float period) {
    constexpr float TAKE_OFF = 0.22f, LAND = 0.68f, HEIGHT = 0.26f;
    const float air = t > TAKE_OFF && t < LAND ? std::sin(PI * (t - TAKE_OFF) / (LAND - TAKE_OFF)) : 0.0f;
    const float landing = LoopDistance(t, 0.9f, period) / 0.16f;
    const float crouch = std::exp(-landing * landing);
    const float pump = std::sin(2 * PI * t / period);
    Pose p;
    p.hop = HEIGHT * air;
    p.pelvisShift = {0, -0.09f * crouch};
    p.headTilt = 10;
    p.leadHand = Vec2{0.33f, 1.86f - 0.1f * crouch} + Vec2{0, 0.04f * pump};
    p.clubAngle = 70 + 8 * pump;
    p.leadElbowPole = {0.9f, 1.5f};
    p.trailOnClub = false;
    p.trailHand = Vec2{-0.33f, 1.86f - 0.1f * crouch} + Vec2{0, 0.04f * pump};
    p.trailHandAngle = 100;
    p.trailElbowPole = {-0.9f, 1.5f};
    // Knees tuck a little in the air.
    p.leadAnkle = ANKLE_LEAD + Vec2{-0.02f, 0.08f} * air;
    p.trailAnkle = ANKLE_TRAIL + Vec2{0.02f, 0.08f} * air;
    p.leadFootTurn = -15 * air;
    p.trailFootTurn = 15 * air;
    return p;
}

}  // namespace

void AddAnimations(SkeletonData& d) {
    constexpr float STEP = 1.0f / 60.0f;
    constexpr float IDLE_PERIOD = 2.0f, WIN_PERIOD = 1.0f;
    Record(d, GOLFER_IDLE_ANIMATION, IDLE_PERIOD, 1.0f / 20.0f, {}, [](float t) { return IdleAt(t, IDLE_PERIOD); });
    Record(d, GOLFER_WIN_ANIMATION, WIN_PERIOD, 1.0f / 40.0f, {}, [](float t) { return WinAt(t, WIN_PERIOD); });
    // Stronger swings turn further back and come down faster; each follow-through starts at
    // the speed its downswing reached, so the club does not brake at the ball.
    const SwingShape weak{0.11f, GOLFER_WEAK_IMPACT_TIME, 0.37f, 0.9f, -70, -60, 0.43f, 85, 75, 0.42f, 0.05f};
    const SwingShape medium{0.22f, GOLFER_IMPACT_TIME, 0.58f, 1.2f, -125, -100, 0.42f, 150, 115, 0.4f, 0.07f};
    const SwingShape strong{0.25f, GOLFER_IMPACT_TIME, 0.53f, 1.2f, -150, -110, 0.41f, 172, 120, 0.39f, 0.08f};
    for (auto [name, shape] : {std::pair{GOLFER_SWING_WEAK, weak}, std::pair{GOLFER_SWING_MEDIUM, medium},
                               std::pair{GOLFER_SWING_STRONG, strong}}) {
        const SwingShape s = shape;
        Record(d, name, s.duration, STEP, {s.top, s.impact, s.finish}, [s](float t) { return SwingAt(s, t); });
    }
}

}  // namespace engine::golfer
