/*
 * Drives an Engine through scenes and frames to check the order of component callbacks, the timing
 * of destruction, world position across reparenting, the lifetime of a persistent instance and the
 * hold on an async load. Recorder components append their tag and callback name to one shared
 * list, which the tests compare with the sequence they expect. Fixture tests start inside an
 * active, empty scene, while the others register and activate their own. LoadScene only requests a
 * scene, so ActivatePending or a Tick has to follow before its objects can be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"

using namespace engine;

namespace {

// Lives outside any engine or component, so entries stay readable after the component that wrote
// them is destroyed. It also carries over between tests, which is why SetUp clears it.
std::vector<std::string> calls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// Activates the scene directly instead of ticking, so a test body starts with a usable scene and
// no frame run yet.
struct Fixture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        calls.clear();
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
    }
    // Dereferences the active scene without a check, so it is valid only after SetUp has activated
    // one.
    Scene& S() { return *engine.Scenes().ActiveScene(); }
};

TEST_F(Fixture, CallbacksRunInHierarchyOrderAndStartBeforeFirstUpdate) {
    GameObject* a = S().CreateObject("a");
    a->AddComponent<Recorder>("a");
    GameObject* b = a->CreateChild("b");
    b->AddComponent<Recorder>("b");
    S().CreateObject("c")->AddComponent<Recorder>("c");
    engine.Tick(1 / 60.0f);
    // Awake and OnEnable come in pairs per component as each is added, whereas Start and Update
    // each sweep the whole hierarchy, parent before child, during the Tick.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable",
                                         "a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"};
    EXPECT_EQ(calls, expected);
}

TEST_F(Fixture, DeferredBuildAwakesWholeTreeBeforeEnabling) {
    // Between the two calls added components stay silent. EndDeferAwake then runs both Awakes
    // before either OnEnable, unlike the paired order of an ordinary build, so an OnEnable can
    // rely on the rest of the tree being awake.
    engine.BeginDeferAwake();
    GameObject* a = S().CreateObject("a");
    a->AddComponent<Recorder>("a");
    a->CreateChild("b")->AddComponent<Recorder>("b");
    EXPECT_TRUE(calls.empty());
    engine.EndDeferAwake();
    std::vector<std::string> expected = {"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"};
    EXPECT_EQ(calls, expected);
}

TEST_F(Fixture, InactiveObjectsWaitForAwakeAndSkipUpdates) {
    GameObject* a = S().CreateObject("a");
    // Must come before AddComponent: on an active object the component would awake as soon as it
    // was added.
    a->SetActive(false);
    a->AddComponent<Recorder>("a");
    engine.Tick(1 / 60.0f);
    EXPECT_TRUE(calls.empty());
    a->SetActive(true);
    engine.Tick(1 / 60.0f);
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "a.Start", "a.Update"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    a->SetActive(false);
    // No Tick lies between, so this also checks that OnDisable runs inside SetActive itself.
    EXPECT_EQ(calls, std::vector<std::string>{"a.OnDisable"});
}

// Turns another component or object on from one of its callbacks.
struct Switcher : Component {
    std::function<void()> onStart, onUpdate;
    void Start() override {
        calls.push_back("switcher.Start");
        if (onStart) onStart();
    }
    void Update() override {
        if (onUpdate) onUpdate();
        // One shot: later frames must not turn the target on again.
        onUpdate = nullptr;
    }
};

// However a component comes alive after frames of nothing new (enabled, its object shown, its
// parent shown, or turned on by another's Start or Update), it starts before its first Update.
TEST_F(Fixture, AComponentTurnedOnLaterStartsBeforeItsFirstUpdate) {
    GameObject* hidden = S().CreateObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("shown");
    GameObject* parent = S().CreateObject("parent");
    parent->SetActive(false);
    parent->CreateChild("kid")->AddComponent<Recorder>("kid");
    auto* off = S().CreateObject("off")->AddComponent<Recorder>("enabled");
    // Added while active, so this one has already logged Awake and OnEnable. That is why the check
    // after the idle frames looks only for Start, not for an empty log.
    off->SetEnabled(false);
    auto* byStart = S().CreateObject("byStart")->AddComponent<Recorder>("byStart");
    byStart->SetEnabled(false);
    auto* byUpdate = S().CreateObject("byUpdate")->AddComponent<Recorder>("byUpdate");
    byUpdate->SetEnabled(false);
    for (int i = 0; i < 5; ++i) engine.Tick(1 / 60.0f);
    for (const auto& c : calls) ASSERT_EQ(c.find(".Start"), std::string::npos) << c;

    struct Way {
        const char* tag;
        std::function<void()> turnOn;
        std::vector<std::string> calls;  // its own, that frame
    };
    const std::vector<Way> ways = {
        {"shown", [&] { hidden->SetActive(true); }, {"Awake", "OnEnable", "Start", "Update"}},
        {"kid", [&] { parent->SetActive(true); }, {"Awake", "OnEnable", "Start", "Update"}},
        {"enabled", [&] { off->SetEnabled(true); }, {"OnEnable", "Start", "Update"}},  // awoke when added
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.tag);
        calls.clear();
        way.turnOn();
        engine.Tick(1 / 60.0f);
        const std::string t = way.tag;
        std::vector<std::string> expected;
        for (const auto& c : way.calls) expected.push_back(t + "." + c);
        // Those turned on earlier keep updating; this one's own calls come in this order.
        std::vector<std::string> own;
        // rfind with position 0 matches only at the front, so for "kid" it keeps "kid.Start" and
        // leaves out "shown.Update".
        for (const auto& c : calls)
            if (c.rfind(t + ".", 0) == 0) own.push_back(c);
        EXPECT_EQ(own, expected);
        // Idle frames again, so the next way is also tried when nothing new is waiting to start.
        for (int i = 0; i < 3; ++i) engine.Tick(1 / 60.0f);
    }

    // Turned on from a Start (of a component made late) and from an Update: the same frame.
    auto* switcher = S().CreateObject("switcher")->AddComponent<Switcher>();
    switcher->onStart = [&] { byStart->SetEnabled(true); };
    switcher->onUpdate = [&] { byUpdate->SetEnabled(true); };
    calls.clear();
    engine.Tick(1 / 60.0f);
    // Gives the index of the first matching entry, or calls.size() if there is none. Below the
    // size therefore means called, and equal to it means not called.
    auto at = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
    // Checked first because a missing entry has the highest index and would let the next
    // comparison pass.
    ASSERT_LT(at("byStart.Start"), static_cast<long>(calls.size()));
    EXPECT_LT(at("switcher.Start"), at("byStart.Start"));
    EXPECT_LT(at("byStart.Start"), at("byStart.Update"));
    EXPECT_EQ(at("byUpdate.Start"), static_cast<long>(calls.size())) << "turned on after the frame's starts";
    // Cleared so that the indexes below refer to the second frame alone.
    calls.clear();
    engine.Tick(1 / 60.0f);
    EXPECT_LT(at("byUpdate.Start"), at("byUpdate.Update"));
    EXPECT_LT(at("byUpdate.Start"), static_cast<long>(calls.size()));
}

TEST_F(Fixture, DestructionIsDeferredToTheEndOfTheFrameAndRefsReadNone) {
    GameObject* a = S().CreateObject("a");
    auto* r = a->AddComponent<Recorder>("a");
    a->CreateChild("kid")->AddComponent<Recorder>("kid");
    Ref<Recorder> ref(r);
    Ref<GameObject> objRef(a);
    // Gets the Starts out of the way, so the log below holds just the last frame.
    engine.Tick(1 / 60.0f);
    calls.clear();
    engine.Destroy(a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.Tick(1 / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // The doomed objects still get that frame's Update. Disabling then goes parent first,
    // destruction child first, so a child's OnDestroy runs before its parent's.
    std::vector<std::string> expected = {"a.Update", "kid.Update", "a.OnDisable", "kid.OnDisable",
                                         "kid.OnDestroy", "a.OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(Fixture, ReparentingKeepsWorldPosition) {
    GameObject* p = S().CreateObject("p");
    p->GetTransform().SetLocalPosition({10, 5, 0});
    p->GetTransform().SetLocalEulerAngles({0, 0, 90});
    p->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* c = S().CreateObject("c");
    c->GetTransform().SetPosition({12, 5, 0});
    c->SetParent(p, true);
    Vec3 world = c->GetTransform().Position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 5, 1e-4);
    // (2, 0) from the parent, turned 90 degrees and halved by its scale -> local (0, -1).
    EXPECT_NEAR(c->GetTransform().LocalPosition().x, 0, 1e-4);
    // Checked forwards: (0, -1) doubled is (0, -2), turned 90 degrees is (2, 0), and adding (10,
    // 5) gives (12, 5) again.
    EXPECT_NEAR(c->GetTransform().LocalPosition().y, -1, 1e-4);
    EXPECT_EQ(S().Find("p/c"), c);
}

// Ignores what Register returns: removing a later copy is left to Register, not done here.
struct Manager : Component {
    void Awake() override { PersistentInstance<Manager>::Register(this); }
};

TEST(PersistentInstanceTest, FirstSurvivesSceneChangesAndLaterCopiesDestroyThemselves) {
    Engine engine;
    engine.Scenes().Register("A", [](Scene& s) { s.CreateObject("mgr")->AddComponent<Manager>(); });
    engine.Scenes().LoadScene("A");
    engine.Scenes().ActivatePending();
    Manager* first = PersistentInstance<Manager>::Get();
    ASSERT_NE(first, nullptr);
    // Runs the builder again, so a second "mgr" awakes while the first is still registered.
    engine.Scenes().LoadScene("A");
    engine.Tick(1 / 60.0f);  // activation at the end of this frame
    engine.Tick(1 / 60.0f);  // the copy's deferred destruction
    EXPECT_EQ(PersistentInstance<Manager>::Get(), first);
    // Null for two reasons: the first manager lives in the persistent scene, and the copy built by
    // the reload has been destroyed.
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("mgr"), nullptr);
    EXPECT_NE(engine.Scenes().PersistentScene().Find("mgr"), nullptr);
}

TEST(PersistentInstanceTest, InstanceReadsNoneOnceItsEngineIsGone) {
    {
        // The inner block destroys the engine before the last check. Get is static and needs no
        // engine, so it must not keep returning the dead manager.
        Engine engine;
        engine.Scenes().Register("A", [](Scene& s) { s.CreateObject("mgr")->AddComponent<Manager>(); });
        engine.Scenes().LoadScene("A");
        engine.Scenes().ActivatePending();
        EXPECT_NE(PersistentInstance<Manager>::Get(), nullptr);
    }
    EXPECT_EQ(PersistentInstance<Manager>::Get(), nullptr);
}

TEST(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    Engine engine;
    engine.Scenes().Register("A", [](Scene&) {});
    engine.Scenes().Register("B", [](Scene& s) { s.CreateObject("b"); });
    engine.Scenes().LoadScene("A");
    engine.Scenes().ActivatePending();
    auto load = engine.Scenes().LoadSceneAsync("B");
    ASSERT_TRUE(load);
    // Set before the first Tick, so no frame passes in which the scene could activate.
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) engine.Tick(1 / 60.0f);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "A");
    load->allowSceneActivation = true;
    // A single frame is enough once activation is allowed, since the load was already waiting at
    // 0.9.
    engine.Tick(1 / 60.0f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "B");
    // An unregistered name yields a null handle, so callers have to test the result before using
    // it.
    EXPECT_EQ(engine.Scenes().LoadSceneAsync("Nope"), nullptr);
}

}  // namespace
