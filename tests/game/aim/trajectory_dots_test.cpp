// The preview dots: the first ground contact found by line casts and the two colours, the
// camera's climb request, and the copy of the last shot's path.
#include "game/aim/dot_sprite.h"
#include "game/aim/point_info.h"
#include "tests/game/aim/aim_scene.h"

namespace aim_test {
namespace {

using game::E;

class TrajectoryDotsTest : public AimScene {
protected:
    // Dots 0 … 29 in a straight line to the right at y 1, one unit apart from x 1; the ball
    // at the origin.
    void Lay(float y = 1) {
        aim.dots->SetActive(true);
        for (int i = 0; i < static_cast<int>(dots->dotObjects.size()); ++i) {
            Dot(i)->SetActive(true);
            Dot(i)->GetTransform().SetPosition({1.0f + static_cast<float>(i), y, 0});
        }
    }
    bool Hidden(int i) const {
        auto* info = Dot(i)->GetComponent<game::PointInfo>();
        return info->pointSprite->color == info->hiddenColor;
    }
};

TEST_F(TrajectoryDotsTest, TheFirstGroundContactSplitsTheColours) {
    struct Case {
        const char* name;
        bool ground;
        Vec2 centre;
        int firstHidden;  // dots from here on show the second colour
    };
    const Case cases[] = {
        {"no ground on the path", false, {}, 31},
        {"ground between the ball and dot 0", true, {0.5f, 1}, 0},
        {"ground between dots 4 and 5", true, {5.5f, 1}, 5},
        {"ground under the last segment", true, {29.5f, 1}, 29},
    };
    Frames(1);
    for (const Case& c : cases) {
        engine::GameObject* ground = c.ground ? Ground(c.centre, {0.2f, 3}) : nullptr;
        Frames(1);
        Lay();
        dots->FindCollisonPoint();
        EXPECT_EQ(dots->LowestHiddenPointIndex(), c.firstHidden) << c.name;
        for (int i = 0; i < 30; ++i) EXPECT_EQ(Hidden(i), i >= c.firstHidden) << c.name << " dot " << i;
        if (ground) engine.DestroyImmediate(ground);
    }
}

TEST_F(TrajectoryDotsTest, TheTwoColoursReadApart) {
    auto* info = Dot(0)->GetComponent<game::PointInfo>();
    EXPECT_GT(info->activeColor.a - info->hiddenColor.a, 0.4f);
    // A dot that comes back starts in the first colour.
    info->SetPointColor(true);
    Dot(0)->SetActive(false);
    Dot(0)->SetActive(true);
    EXPECT_EQ(info->pointSprite->color, info->activeColor);
}

TEST_F(TrajectoryDotsTest, OnlyAnActiveDotAboveTheLineLiftsTheCamera) {
    Open();
    Lay(3.6f);  // at the line, not above it
    dots->FindCollisonPoint();
    EXPECT_FALSE(camera->IsCameraMove());
    Dot(7)->GetTransform().SetPosition({8, 9, 0});
    Dot(7)->SetActive(false);
    dots->FindCollisonPoint();
    EXPECT_FALSE(camera->IsCameraMove());
    Dot(7)->SetActive(true);
    dots->FindCollisonPoint();
    EXPECT_TRUE(camera->IsCameraMove());
}

TEST_F(TrajectoryDotsTest, TheLastShotsPathIsCopiedAtALaunchAndKeptAtACancel) {
    body->SetMass(1);
    aimer->shootingPowerX = aimer->shootingPowerY = 0.2f;
    Open();
    engine::GameObject* copyRoot = dots->preTrajectoryObj.Get();
    EXPECT_FALSE(copyRoot->ActiveSelf());
    Drag({0, 0}, {1, 0});
    std::vector<Vec3> at;
    std::vector<bool> shown;
    for (int i = 0; i < 30; ++i) {
        at.push_back(Dot(i)->GetTransform().Position());
        shown.push_back(Dot(i)->ActiveSelf());
    }
    Release({1, 0});
    EXPECT_TRUE(copyRoot->ActiveSelf());
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* copy = dots->preDotObs[static_cast<size_t>(i)].Get();
        EXPECT_EQ(copy->ActiveSelf(), shown[static_cast<size_t>(i)]) << i;
        if (shown[static_cast<size_t>(i)]) {
            EXPECT_NEAR(copy->GetTransform().Position().x, at[static_cast<size_t>(i)].x, 1e-5f) << i;
            EXPECT_NEAR(copy->GetTransform().Position().y, at[static_cast<size_t>(i)].y, 1e-5f) << i;
        }
    }
    // A later aim that is cancelled leaves the copy as it was.
    Seconds(0.5f);
    body->SetIsKinematic(true);
    ball->ChangeBallState(E::BallState::Idle);
    Drag({0, 0}, {-2, 3});
    aimer->SetTriggerCancel(true);
    Release({-2, 3});
    for (int i = 0; i < 30; ++i) {
        if (shown[static_cast<size_t>(i)]) {
            EXPECT_NEAR(dots->preDotObs[static_cast<size_t>(i)]->GetTransform().Position().x, at[static_cast<size_t>(i)].x, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace aim_test
