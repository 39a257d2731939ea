/*
 * Builds the golfer's skeleton data and hands out two shared copies, one normal and one in
 * silhouette. Positions are written over the standing figure in skeleton space, and AddWorldBone
 * and InBoneSpace turn them into bone space by posing whatever bones the data holds so far. That
 * fixes the order: parents before children, bones before drawings, and the body before skins.
 * SolveTwoBone supplies the elbows and knees, and the drawing code reads these joints back from
 * the rest pose, so changed limb lengths carry through to the limb shapes.
 */
#include "engine/skeleton/golfer_skeleton.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/skeleton/golfer_parts.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {
namespace golfer {

// Uses the law of cosines: the angle at `origin` between the reach line and the first bone is
// added to or taken from the direction of the target. For the lead arm at address the target is
// (-0.13, -0.52) away, 0.536 long at -104 degrees. The bend is 28 degrees and the pole picks the
// plus side, so the upper arm points at -76 degrees and the elbow lands near (0.205, 1.07).
TwoBoneSolution SolveTwoBone(Vec2 origin, Vec2 target, float a, float b, Vec2 pole) {
    const Vec2 toTarget = target - origin;
    const float base = std::atan2(toTarget.y, toTarget.x);
    // Keeps the three sides a real triangle, from 0.0101 to 0.6099 for the arms. It also keeps
    // `reach` above zero for the division below, even when target and origin coincide. Both
    // lengths must be at least 0.0001, or the clamp bounds would cross.
    const float reach = std::clamp(toTarget.Length(), std::fabs(a - b) + 1e-4f, a + b - 1e-4f);
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float cosAngle = std::clamp((a * a + reach * reach - b * b) / (2 * a * reach), -1.0f, 1.0f);
    const float bend = std::acos(cosAngle);
    // The pole's side of the reach line decides which of the two bends is used.
    const Vec2 toPole = pole - origin;
    // The sign of the cross product tells which side the pole is on; a pole exactly on the line
    // counts as positive.
    const float side = toTarget.x * toPole.y - toTarget.y * toPole.x >= 0 ? 1.0f : -1.0f;
    const float upper = base + side * bend;
    TwoBoneSolution s;
    s.joint = origin + Vec2{std::cos(upper), std::sin(upper)} * a;
    // Placed by the clamped reach, so it differs from `target` when that is too far or too near.
    // Callers that attach something here should use `end`, not the target they asked for.
    const Vec2 end = origin + Vec2{std::cos(base), std::sin(base)} * reach;
    const Vec2 lowerDir = end - s.joint;
    s.upper = upper * RAD2DEG;
    s.lower = std::atan2(lowerDir.y, lowerDir.x) * RAD2DEG;
    s.end = end;
    return s;
}

// Returns steps + 1 points with both ends included, so `steps` must be at least 1: zero would
// divide zero by zero. From 180 to 360 in 10 steps gives 11 points, 18 degrees apart.
std::vector<Vec2> ArcPoints(Vec2 c, Vec2 r, float fromDeg, float toDeg, int steps) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * DEG2RAD;
        pts.push_back(c + Vec2{std::cos(a) * r.x, std::sin(a) * r.y});
    }
    return pts;
}

// Poses the data as it stands now, so the bone and its ancestors must already be added. An unknown
// bone name leaves the shapes in skeleton space. The pelvis starts at (0, 0.9) and points up, so a
// centre at (0, 0.99) becomes (0.09, 0) along the bone.
SkeletonAttachment InBoneSpace(const SkeletonData& data, const char* bone, std::vector<SkeletonShape> shapes) {
    const SkeletonPose rest(data);
    const int index = data.FindBone(bone);
    const Affine2D toBone = index >= 0 ? rest.World(index).Inverse() : Affine2D{};
    const float turn = toBone.RotationDegrees();
    // Every position field is converted whatever the shape's kind, so no case per kind is needed.
    // The rotation gets the opposite of the bone's own turn, which keeps a rectangle upright in
    // the rest pose.
    for (SkeletonShape& s : shapes) {
        for (Vec2& p : s.points) p = toBone.TransformPoint(p);
        s.center = toBone.TransformPoint(s.center);
        s.from = toBone.TransformPoint(s.from);
        s.to = toBone.TransformPoint(s.to);
        s.rotation += turn;
    }
    return {std::move(shapes)};
}

namespace {

// Adds a bone given where it starts and which way it points over the standing figure.
void AddWorldBone(SkeletonData& data, const char* name, const char* parent, Vec2 start, float angle, float length) {
    // Without a parent, start and angle are stored unchanged, since they are then already relative
    // to skeleton space.
    const int p = parent ? data.FindBone(parent) : -1;
    Vec2 local = start;
    float rotation = angle;
    if (p >= 0) {
        // A new pose for each bone, because the parent may have been added by the previous call.
        // The torso starts at (0, 0.98) on the pelvis at (0, 0.9), both pointing to 90 degrees, so
        // it is stored as offset (0.08, 0) with rotation 0.
        const SkeletonPose rest(data);
        local = rest.World(p).Inverse().TransformPoint(start);
        rotation = angle - rest.WorldRotation(p);
    }
    data.AddBone(name, parent ? parent : "", length, local, rotation);
}

void AddBones(SkeletonData& d) {
    AddWorldBone(d, ROOT, nullptr, {0, 0}, 0, 0);
    AddWorldBone(d, PELVIS, ROOT, PELVIS_POS, 90, 0.1f);
    AddWorldBone(d, TORSO, PELVIS, {0, 0.98f}, 90, 0.42f);
    AddWorldBone(d, HEAD, TORSO, {0, 1.42f}, 90, 0.45f);

    // The hands' rest point: 1.27 - 0.42 puts it at (0, 0.85).
    const Vec2 grip = SWING_CENTER - Vec2{0, ADDRESS_RADIUS};
    // The pole lies out to the lead side, which makes the elbow bend away from the body; the trail
    // arm mirrors it.
    const TwoBoneSolution lead = SolveTwoBone(SHOULDER_LEAD, grip, UPPER_ARM, FOREARM, {0.7f, 1.0f});
    AddWorldBone(d, UPPER_ARM_LEAD, TORSO, SHOULDER_LEAD, lead.upper, UPPER_ARM);
    AddWorldBone(d, FOREARM_LEAD, UPPER_ARM_LEAD, lead.joint, lead.lower, FOREARM);
    AddWorldBone(d, HAND_LEAD, FOREARM_LEAD, lead.end, -90, 0.05f);
    // Shares the hand's start and points straight down, so its tip rests at 0.85 - 0.78 = 0.07,
    // close to the ground.
    AddWorldBone(d, CLUB, HAND_LEAD, lead.end, -90, CLUB_LENGTH);
    // The trail arm is nearly straight here: its target is about 0.604 away and the limit is
    // 0.6099. The hand hangs on its own forearm, not on the club, so moving the club bone does not
    // carry it along.
    const TwoBoneSolution trail =
        SolveTwoBone(SHOULDER_TRAIL, grip - Vec2{0, HAND_GAP}, UPPER_ARM, FOREARM, {-0.7f, 1.0f});
    AddWorldBone(d, UPPER_ARM_TRAIL, TORSO, SHOULDER_TRAIL, trail.upper, UPPER_ARM);
    AddWorldBone(d, FOREARM_TRAIL, UPPER_ARM_TRAIL, trail.joint, trail.lower, FOREARM);
    AddWorldBone(d, HAND_TRAIL, FOREARM_TRAIL, trail.end, -90, 0.05f);

    for (int side = 0; side < 2; ++side) {
        const bool isLead = side == 0;
        const Vec2 hip = isLead ? HIP_LEAD : HIP_TRAIL, ankle = isLead ? ANKLE_LEAD : ANKLE_TRAIL;
        // Hip to ankle is about 0.81 against a full leg of 0.83, which leaves a slight bend, and
        // the pole turns each knee outwards.
        const TwoBoneSolution leg = SolveTwoBone(hip, ankle, THIGH, SHIN, {isLead ? 0.8f : -0.8f, 0.5f});
        AddWorldBone(d, isLead ? THIGH_LEAD : THIGH_TRAIL, PELVIS, hip, leg.upper, THIGH);
        AddWorldBone(d, isLead ? SHIN_LEAD : SHIN_TRAIL, isLead ? THIGH_LEAD : THIGH_TRAIL, leg.joint, leg.lower, SHIN);
        AddWorldBone(d, isLead ? FOOT_LEAD : FOOT_TRAIL, isLead ? SHIN_LEAD : SHIN_TRAIL, leg.end, isLead ? 0.0f : 180.0f,
                     0.1f);
    }
}

using S = SkeletonShape;

// Joint positions come from the rest pose, the knee being the shin's origin and the ankle the
// foot's. Slots are drawn in the order added, so the shoe goes first and the trouser leg overlaps
// it.
void AddLeg(SkeletonData& d, bool isLead) {
    const SkeletonPose rest(d);
    // Mirrors the sideways shoe offsets so that both toes point outwards.
    const float dir = isLead ? 1.0f : -1.0f;
    const float shade = isLead ? 0.0f : -0.08f;  // the far-looking leg a touch darker
    const char* thigh = isLead ? THIGH_LEAD : THIGH_TRAIL;
    const char* shin = isLead ? SHIN_LEAD : SHIN_TRAIL;
    const char* foot = isLead ? FOOT_LEAD : FOOT_TRAIL;
    const Vec2 hip = rest.Origin(d.FindBone(thigh)), knee = rest.Origin(d.FindBone(shin));
    const Vec2 ankle = rest.Origin(d.FindBone(foot));
    const std::string side = isLead ? "_lead" : "_trail";
    d.AddSlot("shoe" + side, foot,
              InBoneSpace(d, foot,
                          {S::RoundedRect(ankle + Vec2{0.035f * dir, -0.045f}, {0.24f, 0.105f}, 0.052f, "shoes"),
                           S::RoundedRect(ankle + Vec2{0.035f * dir, -0.088f}, {0.245f, 0.03f}, 0.015f, "sole"),
                           S::Ellipse(ankle + Vec2{0.09f * dir, -0.02f}, {0.035f, 0.018f}, "shoes", 0, 0.35f)}));
    d.AddSlot("thigh" + side, thigh, InBoneSpace(d, thigh, {S::Capsule(hip, knee, 0.1f, "trousers", shade)}));
    d.AddSlot("shin" + side, shin,
              InBoneSpace(d, shin,
                          {S::Capsule(knee, ankle + Vec2{0, 0.01f}, 0.088f, "trousers", shade),
                           S::RoundedRect(ankle + Vec2{0, 0.02f}, {0.2f, 0.06f}, 0.03f, "trousers", 0, shade)}));
}

// The sleeve follows the bare arm within one slot, so it covers the first 45 percent from the
// shoulder and leaves the rest as skin.
void AddArm(SkeletonData& d, bool isLead) {
    const SkeletonPose rest(d);
    const float shade = isLead ? 0.0f : -0.07f;
    const char* upper = isLead ? UPPER_ARM_LEAD : UPPER_ARM_TRAIL;
    const char* fore = isLead ? FOREARM_LEAD : FOREARM_TRAIL;
    const Vec2 shoulder = rest.Origin(d.FindBone(upper)), elbow = rest.Origin(d.FindBone(fore));
    // The forearm's tip coincides with the start of the hand bone, because the solved chain ends
    // there.
    const Vec2 wrist = rest.Tip(d.FindBone(fore));
    const std::string side = isLead ? "_lead" : "_trail";
    d.AddSlot("arm" + side, upper,
              InBoneSpace(d, upper,
                          {S::Capsule(shoulder, elbow, 0.052f, "skin", shade),
                           S::Capsule(shoulder, shoulder + (elbow - shoulder) * 0.45f, 0.078f, "shirt", shade)}));
    d.AddSlot("forearm" + side, fore, InBoneSpace(d, fore, {S::Capsule(elbow, wrist, 0.048f, "skin", shade)}));
}

// The order of these calls is the painting order, back to front. The belt covers the meeting of
// shirt and trousers, the hair lies behind the face, and the hands come last so that they close
// over the grip. Skins replace the contents of "hair", "moustache" and "cap" by these slot names.
void AddSlots(SkeletonData& d) {
    AddLeg(d, false);
    AddLeg(d, true);
    d.AddSlot("hips", PELVIS, InBoneSpace(d, PELVIS, {S::RoundedRect({0, 0.9f}, {0.38f, 0.24f}, 0.1f, "trousers")}));
    d.AddSlot("torso", TORSO,
              InBoneSpace(d, TORSO,
                          {S::RoundedRect({0, 1.225f}, {0.44f, 0.52f}, 0.15f, "shirt"),
                           S::Ellipse({0.07f, 1.27f}, {0.1f, 0.15f}, "shirt", 0, 0.1f),
                           S::Polygon({{-0.11f, 1.47f}, {0.0f, 1.38f}, {-0.02f, 1.47f}}, "collar"),
                           S::Polygon({{0.11f, 1.47f}, {0.0f, 1.38f}, {0.02f, 1.47f}}, "collar"),
                           S::Circle({0, 1.32f}, 0.014f, "collar"), S::Circle({0, 1.25f}, 0.014f, "collar")}));
    d.AddSlot("belt", PELVIS,
              InBoneSpace(d, PELVIS,
                          {S::RoundedRect({0, 0.99f}, {0.4f, 0.055f}, 0.02f, "belt"),
                           S::RoundedRect({0.05f, 0.99f}, {0.055f, 0.045f}, 0.01f, "buckle")}));
    d.AddSlot("club", CLUB,
              InBoneSpace(d, CLUB,
                          {S::Capsule({0, 0.84f}, {0, 0.1f}, 0.013f, "shaft"),
                           S::Capsule({0, 0.88f}, {0, 0.66f}, 0.024f, "grip"),
                           S::RoundedRect({0.035f, 0.06f}, {0.15f, 0.075f}, 0.032f, "clubhead"),
                           S::RoundedRect({0.045f, 0.075f}, {0.09f, 0.02f}, 0.01f, "clubhead", 0, 0.35f)}));

    const Vec2 h = HEAD_CENTER;
    const float r = HEAD_RADIUS;
    d.AddSlot("hair", HEAD, MakeHair(d, HairStyle::Short));
    // Going from 180 to 360 degrees passes through 270, the lowest point, so this is the lower
    // half of an ellipse.
    std::vector<Vec2> smile = ArcPoints(h + Vec2{0.17f, -0.085f}, {0.05f, 0.035f}, 180, 360, 10);
    d.AddSlot("face", HEAD,
              InBoneSpace(d, HEAD,
                          {S::Circle(h, r, "skin"), S::Circle(h + Vec2{0.235f, -0.035f}, 0.052f, "skin"),
                           S::Circle(h + Vec2{-0.06f, -0.01f}, 0.06f, "skin", -0.1f),
                           S::Circle(h + Vec2{-0.055f, -0.01f}, 0.03f, "skin", -0.2f),
                           S::Circle(h + Vec2{0.1f, -0.075f}, 0.045f, "blush"),
                           S::Ellipse(h + Vec2{0.135f, 0.02f}, {0.026f, 0.04f}, "eye"),
                           S::Circle(h + Vec2{0.142f, 0.035f}, 0.009f, "eyeShine"),
                           S::Polygon(std::move(smile), "mouth")}));
    // Empty by default; it reserves the layer above the face and below the cap for a skin that
    // fills it.
    d.AddSlot("moustache", HEAD, {});
    d.AddSlot("cap", HEAD, MakeCap(d, CapStyle::Baseball));
    AddArm(d, false);
    AddArm(d, true);
    const SkeletonPose rest(d);
    d.AddSlot("hand_trail", HAND_TRAIL,
              InBoneSpace(d, HAND_TRAIL, {S::Circle(rest.Origin(d.FindBone(HAND_TRAIL)), 0.066f, "skin", -0.07f)}));
    d.AddSlot("hand_lead", HAND_LEAD,
              InBoneSpace(d, HAND_LEAD, {S::Circle(rest.Origin(d.FindBone(HAND_LEAD)), 0.068f, "glove")}));
}

}  // namespace

void AddBody(SkeletonData& d) {
    AddBones(d);
    AddSlots(d);
    // Replaces the whole table. Skins override eight of these roles; the others, such as belt,
    // glove, club parts and eyes, look the same on each skin.
    d.colors = {
        {"skin", Color::Hex(0xF5C9A0)},     {"hair", Color::Hex(0x5A3A22)},    {"cap", Color::Hex(0xFFFFFF)},
        {"capAccent", Color::Hex(0xE8504A)}, {"shirt", Color::Hex(0xE8504A)},   {"collar", Color::Hex(0xFFFFFF)},
        {"trousers", Color::Hex(0x2F3E5C)},  {"belt", Color::Hex(0x2A2A33)},    {"buckle", Color::Hex(0xFFC83D)},
        {"shoes", Color::Hex(0xFFFFFF)},     {"sole", Color::Hex(0x3A3A44)},    {"glove", Color::Hex(0xFFFFFF)},
        {"shaft", Color::Hex(0xC9D1D9)},     {"grip", Color::Hex(0x2B2B33)},    {"clubhead", Color::Hex(0x7D8A99)},
        {"eye", Color::Hex(0x26262E)},       {"eyeShine", Color::Hex(0xFFFFFF)}, {"mouth", Color::Hex(0x9C3B3B)},
        {"blush", Color::Hex(0xFF8A80, 0.45f)},
    };
}

}  // namespace golfer

namespace {

// Makes a new, still editable object on each call, which lets the locked variant change its own
// copy. The default skin's name must be one that AddSkins creates.
std::shared_ptr<SkeletonData> BuildGolfer() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "golfer";
    golfer::AddBody(*data);
    golfer::AddSkins(*data);
    golfer::AddAnimations(*data);
    data->defaultSkin = "char1";
    return data;
}

}  // namespace

// A function-local static is built once, on the first call, even if several threads arrive
// together.
std::shared_ptr<const SkeletonData> GolferSkeleton() {
    static const std::shared_ptr<const SkeletonData> golfer = BuildGolfer();
    return golfer;
}

// Needs a second build because the silhouette colour belongs to the data: setting it on the shared
// golfer would darken each figure using it. The lambda finishes the edits before the result
// becomes const.
std::shared_ptr<const SkeletonData> LockedGolferSkeleton() {
    static const std::shared_ptr<const SkeletonData> locked = [] {
        auto data = BuildGolfer();
        data->name = "golfer_locked";
        data->silhouetteColor = GOLFER_SILHOUETTE_COLOR;
        return std::shared_ptr<const SkeletonData>(std::move(data));
    }();
    return locked;
}

}  // namespace engine
