/*
 * Checks when component hooks run as objects are created, switched on and off, parented and
 * destroyed. Recorder components append each hook they receive to one shared journal, and the
 * tests step the world and compare the journal with the exact expected sequence. The order of
 * entries across objects therefore matters as much as their presence. Callbacks on a Recorder let
 * a test act in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/TestWorld.h"

namespace {

// Shared by all recorders and tests, so the fixture clears it before each test.
std::vector<std::string> journal;

/// Writes every hook it receives to the journal as "name:Hook".
class Recorder : public Component {
public:
    // Called after the hook is noted, so the journal has the entry even if the callback throws or
    // destroys the object.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;

protected:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override {
        note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    void note(const char* hook) { journal.push_back(gameObject().name() + ":" + hook); }
};

Recorder& AddRecorder(SceneObject& object) { return object.AddComponent<Recorder>(); }

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    TestWorld world;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    SceneObject& object = world.create("a");
    AddRecorder(object);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
    world.step();
    world.step();
    // Start waits for the first step, runs just before the first Update and does not come again.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    SceneObject& host = world.create("host");
    Recorder& spawner = AddRecorder(host);
    spawner.onUpdate = [&](Recorder& self) {
        // Frame 1 is the first step. The new object gets Awake and OnEnable at once, in the middle
        // of host's Update, but its Start and first Update wait for frame 2.
        if (Time::frameCount() == 1) AddRecorder(world.create("late"));
        self.onUpdate = nullptr;
    };
    world.step();
    world.step();
    // In the second frame the pending Start comes before all updates, even that of the older host.
    EXPECT_EQ(journal, (Journal{"host:Awake", "host:OnEnable", "host:Start", "host:Update", "late:Awake",
                                "late:OnEnable", "late:Start", "host:Update", "late:Update"}));
}

TEST_F(LifecycleTest, DisabledAndInactiveComponentsSkipHooksUntilEnabled) {
    SceneObject& parent = world.create("parent");
    SceneObject& child = world.create("child");
    child.transform().SetParent(&parent.transform());
    Recorder& recorder = AddRecorder(child);
    world.step();
    // Drops Awake, OnEnable, Start and the first Update, so only the effects of switching remain.
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    world.step();
    recorder.SetEnabled(false);  // no hook: the object is inactive
    parent.SetActive(true);      // still disabled
    world.step();
    recorder.SetEnabled(true);
    world.step();
    // OnEnable comes only once both the parent is active and the component enabled. There is no
    // second Start, since it already ran in the first step.
    EXPECT_EQ(journal, (Journal{"child:OnDisable", "child:OnEnable", "child:Update"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsFirstActive) {
    SceneObject& object = world.create("a");
    // Deactivated before the component is added, so Awake is held back too, not only Start.
    object.SetActive(false);
    AddRecorder(object);
    world.step();
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    world.step();
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, DestroyActsAtTheEndOfTheFrameAndDestroyImmediateAtOnce) {
    SceneObject& a = world.create("a");
    SceneObject& b = world.create("b");
    Recorder& first = AddRecorder(a);
    AddRecorder(b);
    // These references notice when their object is destroyed and then test as false.
    Ref<SceneObject> refA(&a), refB(&b);
    first.onUpdate = [&](Recorder&) {
        Object::Destroy(&b);  // b still updates in this frame
        Object::DestroyImmediate(&a);
    };
    world.step();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    // Object a is gone before b updates, while b still gets its Update and is taken down after it,
    // at the end of the same frame.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update",
                                "a:OnDisable", "a:OnDestroy", "b:Update", "b:OnDisable", "b:OnDestroy"}));
    // Using a reference to a destroyed object throws and does not reach the old memory.
    EXPECT_THROW(refA->name(), MissingReference);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    SceneObject& parent = world.create("parent");
    SceneObject& child = world.create("child");
    child.transform().SetParent(&parent.transform());
    AddRecorder(child);
    Ref<SceneObject> childRef(&child);
    Object::DestroyImmediate(&parent);
    EXPECT_FALSE(childRef);
    // Only the parent was destroyed by name, yet neither object is left in the scene.
    EXPECT_EQ(world.scene().ObjectCount(), 0u);
    EXPECT_EQ(journal.back(), "child:OnDestroy");
}

TEST_F(LifecycleTest, EditModeRunsOnlyEditModeComponentsUntilPlayBegins) {
    struct EditTool : Recorder {
        bool RunInEditMode() const override { return true; }
    };
    // Set before the components are added, as otherwise "game" would receive Awake and OnEnable
    // straight away.
    world.runtime().playing = false;
    SceneObject& object = world.create("tool");
    object.AddComponent<EditTool>();
    AddRecorder(world.create("game"));
    world.step();
    EXPECT_EQ(journal, (Journal{"tool:Awake", "tool:OnEnable", "tool:Start", "tool:Update"}));
    journal.clear();
    world.runtime().playing = true;
    world.step();
    // The held-back component goes through its whole start-up in the first playing frame, while
    // the tool, already started, just updates.
    EXPECT_EQ(journal, (Journal{"game:Awake", "game:OnEnable", "game:Start", "tool:Update", "game:Update"}));
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    SceneObject& a = world.create("Broken");
    Recorder& broken = AddRecorder(a);
    // The exception leaves Update() itself, so the runtime has to catch it for "b" to get its
    // turn.
    broken.onUpdate = [](Recorder&) { throw MissingReference("the ring is gone"); };
    AddRecorder(world.create("b"));
    world.step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b:Update"), journal.end());
    auto errors = Log::Texts(Log::Level::Error);
    // One failing Update in one step gives exactly one error, which must carry both the object's
    // name and the exception's text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Broken'"), std::string::npos);
    EXPECT_NE(errors[0].find("the ring is gone"), std::string::npos);
}

TEST_F(LifecycleTest, LookupsFollowComponentAndHierarchyOrder) {
    SceneObject& root = world.create("root");
    SceneObject& hidden = world.create("hidden");
    SceneObject& shown = world.create("shown");
    hidden.transform().SetParent(&root.transform());
    shown.transform().SetParent(&root.transform());
    Recorder& inHidden = AddRecorder(hidden);
    Recorder& inShown = AddRecorder(shown);
    hidden.SetActive(false);
    // The hidden child comes first among the siblings but is skipped as inactive; passing true
    // includes it, and then it wins by order.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &inShown);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &inHidden);
    // The search upwards begins at the object itself, so its own transform is found before the
    // parent's.
    EXPECT_EQ(shown.GetComponentInParent<Transform>(), &shown.transform());
    EXPECT_EQ(root.transform().Find("shown"), &shown.transform());
    // Lookups by name or type across the scene leave out inactive objects as well.
    EXPECT_EQ(SceneObject::Find("hidden"), nullptr);
    EXPECT_EQ(SceneObject::Find("shown"), &shown);
    EXPECT_EQ(world.runtime().FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&inShown}));
}

}  // namespace
