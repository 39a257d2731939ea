#pragma once
// Shared by the golfer's build files (not part of the public runtime): bone names, the
// rest-pose geometry, and the helper that turns drawings made over the standing figure
// into a bone's own space.
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine::golfer {

// Lead = the target side (+x, the golfer's left); trail = the other side.
inline constexpr const char* ROOT = "root";
inline constexpr const char* PELVIS = "pelvis";
inline constexpr const char* TORSO = "torso";
inline constexpr const char* HEAD = "head";
inline constexpr const char* UPPER_ARM_LEAD = "upper_arm_lead";
inline constexpr const char* FOREARM_LEAD = "forearm_lead";
inline constexpr const char* HAND_LEAD = "hand_lead";
inline constexpr const char* CLUB = "club";
inline constexpr const char* UPPER_ARM_TRAIL = "upper_arm_trail";
inline constexpr const char* FOREARM_TRAIL = "forearm_trail";
inline constexpr const char* HAND_TRAIL = "hand_trail";
inline constexpr const char* THIGH_LEAD = "thigh_lead";
inline constexpr const char* SHIN_LEAD = "shin_lead";
inline constexpr const char* FOOT_LEAD = "foot_lead";
inline constexpr const char* THIGH_TRAIL = "thigh_trail";
inline constexpr const char* SHIN_TRAIL = "shin_trail";
inline constexpr const char* FOOT_TRAIL = "foot_trail";

// Rest pose (address), in skeleton space with the feet on y = 0.
inline constexpr Vec2 PELVIS_POS{0, 0.9f};
inline constexpr Vec2 SHOULDER_LEAD{0.13f, 1.37f}, SHOULDER_TRAIL{-0.13f, 1.37f};
inline constexpr Vec2 HIP_LEAD{0.1f, 0.9f}, HIP_TRAIL{-0.1f, 0.9f};
inline constexpr Vec2 ANKLE_LEAD{0.21f, 0.1f}, ANKLE_TRAIL{-0.21f, 0.1f};
inline constexpr Vec2 HEAD_CENTER{0.02f, 1.67f};
inline constexpr float HEAD_RADIUS = 0.245f;
inline constexpr float UPPER_ARM = 0.31f, FOREARM = 0.3f;
inline constexpr float THIGH = 0.42f, SHIN = 0.41f;
inline constexpr float CLUB_LENGTH = 0.78f;
/// The hands circle this point; it rides on the pelvis.
inline constexpr Vec2 SWING_CENTER{0, 1.27f};
inline constexpr float ADDRESS_RADIUS = 0.42f;
/// The trail hand holds the grip this far below the lead hand.
inline constexpr float HAND_GAP = 0.07f;

struct TwoBoneSolution {
    float upper = 0, lower = 0;  ///< world angles of the two bones, degrees
    Vec2 joint, end;             ///< the elbow or knee, and where the chain ends
};
/// Two-bone reach from `origin` towards `target`, bending to the side of `pole`; a target out
/// of reach gets the chain stretched straight at it.
TwoBoneSolution SolveTwoBone(Vec2 origin, Vec2 target, float upperLength, float lowerLength, Vec2 pole);

/// Drawings given over the standing figure (skeleton space) as the bone's own attachment.
SkeletonAttachment InBoneSpace(const SkeletonData& data, const char* bone, std::vector<SkeletonShape> shapes);

enum class CapStyle { Baseball, Backwards, Beanie, Visor, Bucket, Flat };
enum class HairStyle { Short, Curly, Ponytail, Long };
/// Head wear and hair, drawn on the head bone (the body uses the first of each).
SkeletonAttachment MakeCap(const SkeletonData& data, CapStyle style);
SkeletonAttachment MakeHair(const SkeletonData& data, HairStyle style);
std::vector<Vec2> ArcPoints(Vec2 center, Vec2 radii, float fromDegrees, float toDegrees, int steps);

void AddBody(SkeletonData& data);
void AddSkins(SkeletonData& data);
void AddAnimations(SkeletonData& data);

}  // namespace engine::golfer
