// The golfer: the chosen character's skin, its place by the tee, and the animation each
// state and shot strength plays.
#include "engine/core/singleton.h"
#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/store/memory_key_value_store.h"
#include "game/core/game_data_manager.h"
#include "game/level/start_point.h"
#include "tests/game/aim/aim_scene.h"

namespace aim_test {
namespace {

using game::E;

class PlayerCharacterTest : public AimScene {
protected:
    engine::SkeletonAnimation* Figure() const { return aim.golfer->skeleton.Get(); }
};

TEST_F(PlayerCharacterTest, EachStateAndShotPlaysItsAnimation) {
    struct Case {
        E::PlayerCharacterState state;
        float fx, fy;
        std::string_view animation;
        bool loop;
    };
    // The first three rows have lengths of about 1.80, 1.99 and 2.10, rising from weak to strong,
    // while their sums (2.3, 2.5, 2.2) would rank them differently. The leftward row must match
    // its mirror image, so the sign may not matter. Idle carries a large force to show that only
    // Shooting looks at it.
    const Case cases[] = {
        {E::PlayerCharacterState::Shooting, 0.6f, 1.7f, engine::GOLFER_SWING_WEAK, false},
        {E::PlayerCharacterState::Shooting, 0.6f, 1.9f, engine::GOLFER_SWING_MEDIUM, false},
        {E::PlayerCharacterState::Shooting, 2.1f, 0.1f, engine::GOLFER_SWING_STRONG, false},
        {E::PlayerCharacterState::Shooting, -2.1f, -0.1f, engine::GOLFER_SWING_STRONG, false},  // a shot to the left
        {E::PlayerCharacterState::Win, 0, 0, engine::GOLFER_WIN_ANIMATION, true},
        {E::PlayerCharacterState::Idle, 5, 5, engine::GOLFER_IDLE_ANIMATION, true},
    };
    Frames(1);
    for (const Case& c : cases) {
        // Moves the current animation off its start, so the zero time checked below proves a
        // restart even where two rows in a row play the same swing.
        Figure()->Advance(0.3f);
        aim.golfer->ChangePlayerState(c.state, c.fx, c.fy);
        EXPECT_EQ(aim.golfer->CurrentState(), c.state);
        EXPECT_EQ(Figure()->AnimationName(), c.animation) << c.fx << ", " << c.fy;
        EXPECT_EQ(Figure()->Loop(), c.loop) << c.animation;
        EXPECT_NEAR(Figure()->AnimationTime(), 0, 1e-6f) << c.animation << " starts anew";
    }
    // The same swing twice in a row starts again from its first frame.
    aim.golfer->ChangePlayerState(E::PlayerCharacterState::Shooting, 0.1f, 0.1f);
    // Long enough for the swing to end. It does not loop, so it stays complete until the repeated
    // call restarts it, even though state and animation are unchanged.
    Seconds(2);
    EXPECT_TRUE(Figure()->IsComplete());
    aim.golfer->ChangePlayerState(E::PlayerCharacterState::Shooting, 0.1f, 0.1f);
    EXPECT_FALSE(Figure()->IsComplete());
}

TEST_F(PlayerCharacterTest, WithoutSavedProgressTheAuthoredSkinStays) {
    Frames(1);
    // Set after the first frame, so start-up cannot overwrite it. With no data manager in the
    // scene, InitGame has no choice to read and must leave the skin alone while still returning to
    // idle.
    Figure()->SetSkin("char6");
    aim.golfer->InitGame();
    EXPECT_EQ(Figure()->SkinName(), "char6");
    EXPECT_EQ(Figure()->AnimationName(), engine::GOLFER_IDLE_ANIMATION);
}

TEST_F(PlayerCharacterTest, WearsTheChosenCharactersSkinAndStandsByTheTee) {
    // The store is registered before the data manager is created, so the manager has somewhere to
    // keep the selection from the outset.
    engine.SetService<engine::KeyValueStore>(std::make_shared<engine::MemoryKeyValueStore>());
    auto* data = engine.Scenes().ActiveScene()->CreateObject("GameDataManager")->AddComponent<game::GameDataManager>();
    engine::GameObject* tee = engine.Scenes().ActiveScene()->CreateObject("StartPoint");
    tee->GetTransform().SetPosition({-13, -3.78f, 0});
    // The loader learns of the tee before the first tick, so the golfer's start-up and each later
    // InitGame can find it.
    loader->SetCurrentStartPoint(tee->AddComponent<game::StartPoint>());
    Frames(1);
    // Selections count from 0 and skin names from 1: 0 wears "char1" and 9 wears "char10".
    for (int chosen : {0, 3, 9}) {
        data->SetSelectedCharacter(chosen);
        aim.golfer->InitGame();
        EXPECT_EQ(Figure()->SkinName(), "char" + std::to_string(chosen + 1));
    }
    const Vec3 at = aim.golfer->GetTransform().Position();
    EXPECT_NEAR(at.x, -13, 1e-5f);
    // The golfer stands 0.25 above the tee, at -3.53. InitGame has run several times by now, so
    // this also shows that the offset is taken from the tee each time and does not add up.
    EXPECT_NEAR(at.y, -3.78f + 0.25f, 1e-5f);
}

}  // namespace
}  // namespace aim_test
