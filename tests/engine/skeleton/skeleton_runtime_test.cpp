// The skeletal runtime: bones posed through their parents, keyframe sampling, skins and
// animations by name, the loop flag and re-initialisation; and the golfer built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {
namespace {

// An arm: a shoulder bone of length 2 and a forearm on its tip; one skin; a wave that
// turns the shoulder 90 degrees over one second.
std::shared_ptr<SkeletonData> Arm() {
    auto d = std::make_shared<SkeletonData>();
    d->AddBone("shoulder", "", 2, {0, 0}, 0);
    // The offset of 2 along the parent puts the joint on the shoulder's tip, so the arm at rest
    // reaches to x = 3.
    d->AddBone("forearm", "shoulder", 1, {2, 0}, 0);
    // The shape names its colour instead of holding one, which lets a skin recolour it by giving
    // "sleeve" another value.
    d->AddSlot("upper", "shoulder", {{SkeletonShape::Capsule({0, 0}, {2, 0}, 0.2f, "sleeve")}});
    d->colors["sleeve"] = Color::Hex(0x808080);
    d->AddSkin("red").SetColor("sleeve", Color::Hex(0xFF0000));
    d->AddSkin("blue").SetColor("sleeve", Color::Hex(0x0000FF));
    AnimationData& wave = d->AddAnimation("wave");
    // The arguments are bone index, time in seconds and degrees. Bones are numbered in the order
    // they were added, so 0 is the shoulder and 1 the forearm.
    wave.AddRotationKey(0, 0, 0);
    wave.AddRotationKey(0, 1, 90);
    AnimationData& nod = d->AddAnimation("nod");
    nod.AddRotationKey(1, 0, 0);
    nod.AddRotationKey(1, 0.5f, -45);
    return d;
}

class SkeletonRuntime : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        // LoadScene only asks for the scene. It has to be activated before ActiveScene can be used
        // on the next line.
        engine.Scenes().ActivatePending();
        figure = engine.Scenes().ActiveScene()->CreateObject("figure")->AddComponent<SkeletonAnimation>();
        figure->SetSkeletonData(Arm());
    }
    Engine engine;
    // Points to a component of an object in the active scene; the fixture does not delete it.
    SkeletonAnimation* figure = nullptr;
};

TEST(SkeletonPoseTest, AChildBoneFollowsItsParentsTurn) {
    auto d = Arm();
    SkeletonPose pose(*d);
    // The pose is usable straight after construction: 2 for the shoulder plus 1 for the forearm.
    EXPECT_NEAR(pose.Tip(1).x, 3, 1e-5f);
    pose.Local(0).rotation = 90;
    // Changing a local rotation is only half the work; the world values read below are worked out
    // from it here.
    pose.UpdateWorld();
    // The joint at (2, 0) turns by 90 degrees to (0, 2), and the forearm, turned along with it,
    // ends at (0, 3).
    EXPECT_NEAR(pose.Origin(1).x, 0, 1e-5f);
    EXPECT_NEAR(pose.Origin(1).y, 2, 1e-5f);
    EXPECT_NEAR(pose.Tip(1).y, 3, 1e-5f);
    EXPECT_NEAR(pose.WorldRotation(1), 90, 1e-4f);
}

TEST(BoneKeyTrackTest, SamplesBetweenKeysAndHoldsOutside) {
    BoneKeyTrack track;
    // The keys go in out of time order on purpose, since sampling depends on the track sorting
    // them.
    track.Add(1, {10, 0});
    track.Add(3, {30, 0});
    track.Add(2, {0, 0});
    track.Add(2, {20, 0});  // the same time replaces
    struct Case {
        float t, expected;
    };
    // Between keys the value is a straight blend: at 1.5, halfway from 10 to 20, it is 15. Before
    // the first key and after the last, the nearest key's value holds.
    for (Case c : {Case{0, 10}, Case{1, 10}, Case{1.5f, 15}, Case{2, 20}, Case{2.5f, 25}, Case{3, 30}, Case{9, 30}})
        EXPECT_NEAR(track.Sample(c.t).x, c.expected, 1e-4f) << c.t;
    EXPECT_EQ(track.keys.size(), 3u);
}

TEST_F(SkeletonRuntime, SkinsByNameAndAnUnknownOneKeepsTheLook) {
    ASSERT_TRUE(figure->SetSkin("blue"));
    EXPECT_EQ(figure->SlotColor("upper"), Color::Hex(0x0000FF));
    // A failed SetSkin returns false and leaves the skin chosen before, so the figure never loses
    // its colours over a wrong name.
    EXPECT_FALSE(figure->SetSkin("green"));
    EXPECT_EQ(figure->SkinName(), "blue");
    EXPECT_EQ(figure->SlotColor("upper"), Color::Hex(0x0000FF));
}

TEST_F(SkeletonRuntime, LoopingWrapsAndAOncePlayHoldsItsLastPose) {
    ASSERT_TRUE(figure->SetAnimation("wave", true));
    // The wave lasts 1 second, so 1.25 wraps to 0.25, and a quarter of 90 degrees is 22.5.
    figure->Advance(1.25f);
    EXPECT_NEAR(figure->AnimationTime(), 0.25f, 1e-4f);
    EXPECT_FALSE(figure->IsComplete());
    EXPECT_NEAR(figure->Pose().WorldRotation(0), 22.5f, 0.01f);

    ASSERT_TRUE(figure->SetAnimation("nod", false));
    // Well past the end of nod at 0.5 seconds, where the forearm stays at the last key's -45
    // degrees.
    figure->Advance(2);
    EXPECT_TRUE(figure->IsComplete());
    EXPECT_NEAR(figure->Pose().Local(1).rotation, -45, 0.01f);
    // An unknown animation is refused and the current one stays in place.
    EXPECT_FALSE(figure->SetAnimation("dance", true));
    EXPECT_EQ(figure->AnimationName(), "nod");
}

TEST_F(SkeletonRuntime, ReinitialisingRestartsTheNamedAnimationWithItsLoopFlag) {
    figure->SetAnimation("wave", false);
    figure->Advance(0.8f);
    // Naming the current animation again only changes the flag; re-initialising restarts it.
    figure->SetAnimation("wave", true);
    EXPECT_NEAR(figure->AnimationTime(), 0.8f, 1e-4f);
    figure->Initialize(true);
    EXPECT_NEAR(figure->AnimationTime(), 0, 1e-6f);
    EXPECT_NEAR(figure->Pose().WorldRotation(0), 0, 1e-4f);
    EXPECT_TRUE(figure->Loop());
    // Runs past the 1 second length. Had re-initialising gone back to the first call's loop flag,
    // the animation would now be complete.
    figure->Advance(1.5f);
    EXPECT_FALSE(figure->IsComplete());
}

TEST(GolferSkeleton, TenDistinctSkinsAndTheNamedAnimations) {
    const auto data = GolferSkeleton();
    std::set<uint32_t> shirts;
    // Skin names count from 1, so the last one carries the number GOLFER_SKIN_COUNT itself.
    for (int i = 1; i <= GOLFER_SKIN_COUNT; ++i) {
        const SkinData* skin = data->FindSkin("char" + std::to_string(i));
        ASSERT_NE(skin, nullptr) << i;
        const Color c = data->ResolveColor(skin, "shirt");
        // Packs the colour into one integer so that a set can compare it. Shirts that differ by
        // less than one step in 255 may count as the same.
        shirts.insert(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 |
                      static_cast<uint32_t>(c.b * 255));
    }
    EXPECT_EQ(shirts.size(), static_cast<size_t>(GOLFER_SKIN_COUNT));
    for (std::string_view name : {GOLFER_IDLE_ANIMATION, GOLFER_WIN_ANIMATION, GOLFER_SWING_WEAK, GOLFER_SWING_MEDIUM,
                                  GOLFER_SWING_STRONG})
        EXPECT_NE(data->FindAnimation(name), nullptr) << name;
    // Pins the literal names, so a renamed constant value shows up here.
    EXPECT_EQ(GOLFER_IDLE_ANIMATION, "state1");
    EXPECT_EQ(GOLFER_WIN_ANIMATION, "state5");
}

TEST(GolferSkeleton, StrongerSwingsTakeTheClubFurtherBack) {
    // How high the club's tip rises at the top of each swing.
    const auto data = GolferSkeleton();
    const int club = data->FindBone("club");
    ASSERT_GE(club, 0);
    // The test relies on GOLFER_SWINGS running from the weakest to the strongest, because each
    // swing is compared with the one before. The first only has to rise above -1.
    float previous = -1;
    for (std::string_view swing : GOLFER_SWINGS) {
        const AnimationData* anim = data->FindAnimation(swing);
        ASSERT_NE(anim, nullptr);
        // A new pose for each swing, so nothing is carried over from the previous one.
        SkeletonPose pose(*data);
        float highest = -10;
        for (float t = 0; t <= anim->Duration(); t += 0.01f) {
            // Apply also brings the world positions up to date, as Tip and Origin are read right
            // after it.
            pose.Apply(*anim, t);
            highest = std::max(highest, pose.Tip(club).y);
            // Takes the higher end of the club bone, since its origin may be above its tip during
            // the swing.
            highest = std::max(highest, pose.Origin(club).y);
        }
        EXPECT_GT(highest, previous) << swing;
        previous = highest;
    }
}

}  // namespace
}  // namespace engine
