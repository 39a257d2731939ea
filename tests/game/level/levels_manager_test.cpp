/*
 * Checks that one LevelsManager outlives scene changes: the fixture registers two scenes that each
 * create a carrier object, and the test enters A, then B, then A again, expecting the instance,
 * the selection written into it and its flag to be those of the first visit.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/level/levels_manager.h"

using namespace game;

namespace {

// Each scene brings its own carrier, as both scenes of the game do.
class Carrier : public ::testing::Test {
protected:
    engine::Engine engine;
    void SetUp() override {
        for (const char* name : {"A", "B"})
            engine.Scenes().Register(name, [](engine::Scene& s) { s.CreateObject("LevelsManager")->AddComponent<LevelsManager>(); });
    }
    void Enter(const char* name) {
        engine.Scenes().LoadScene(name);
        engine.Scenes().ActivatePending();
        // One frame runs in the new scene before the caller looks at the result.
        engine.Tick(1.0f / 60);
    }
};

TEST_F(Carrier, TheFirstSurvivesSceneChangesAndKeepsTheChoice) {
    // Starts from 30, so the 60 expected below has to come from entering the scene.
    engine.SetTargetFrameRate(30);
    Enter("A");
    LevelsManager* first = LevelsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    first->currentChapterItemInfo.chapterID = 3;
    first->currentLevelItemInfo.levelID = 7;
    first->currentLevelItemInfo.levelDataID = 37;
    first->goNextLevel = true;

    Enter("B");
    Enter("A");
    EXPECT_EQ(LevelsManager::Instance(), first);
    EXPECT_EQ(first->currentChapterItemInfo.chapterID, 3);
    EXPECT_EQ(first->currentLevelItemInfo.levelDataID, 37);
    EXPECT_TRUE(first->goNextLevel);
    // The copies the later scenes brought are gone.
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("LevelsManager"), nullptr);
}

}  // namespace
