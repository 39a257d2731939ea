// A scene's class-wide instance: none once its scene is gone, the new copy after a reload.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"

using namespace engine;

namespace {

struct Referee : Component {
    static Referee* Instance() { return SceneInstance<Referee>::Get(); }
    void Awake() override { registered = SceneInstance<Referee>::Register(this); }
    bool registered = false;
};

TEST(SceneInstanceTest, ReadsNoneOnceItsSceneIsLeftAndTheNewCopyAfterAReload) {
    Engine engine;
    engine.Scenes().Register("Play", [](Scene& s) { s.CreateObject("referee")->AddComponent<Referee>(); });
    engine.Scenes().Register("Menu", [](Scene&) {});
    engine.Scenes().LoadScene("Play");
    engine.Scenes().ActivatePending();
    Referee* first = Referee::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->registered);

    // A second copy in the same scene leaves the first in place.
    auto* second = engine.Scenes().ActiveScene()->CreateObject("another")->AddComponent<Referee>();
    EXPECT_FALSE(second->registered);
    EXPECT_EQ(Referee::Instance(), first);

    engine.Scenes().LoadScene("Menu");
    engine.Tick(1 / 60.0f);
    EXPECT_EQ(Referee::Instance(), nullptr);

    engine.Scenes().LoadScene("Play");
    engine.Tick(1 / 60.0f);
    Referee* reloaded = Referee::Instance();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->registered);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("referee")->GetComponent<Referee>(), reloaded);

    // Reloading the scene that holds the instance hands it to the rebuilt copy.
    engine.Scenes().LoadScene("Play");
    engine.Tick(1 / 60.0f);
    ASSERT_NE(Referee::Instance(), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("referee")->GetComponent<Referee>(), Referee::Instance());
}

}  // namespace
