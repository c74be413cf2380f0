/*
 * Checks when state behaviours are called, how their fields are filled and how long their copies
 * live. Controllers name behaviour types in JSON, each animator makes its own copies from the
 * asset, and stepping the world calls their enter, update and exit methods. Journal behaviours
 * write those calls to a shared journal, which the tests clear and compare. Two helper types add a
 * replaceable entry hook and a probe for the order within a frame; the fixture registers both
 * before a controller can name them.
 */
#include <functional>
#include <stdexcept>

#include "platform/core/AssetStore.h"
#include "platform_animation/AnimationFixture.h"

namespace {

using Lines = std::vector<std::string>;

/// Runs the test's hook on state entry (the hook is per test, not scene data).
class HookBehaviour : public StateMachineBehaviour {
public:
    // Keeps a single hook for all instances, because the animator creates the behaviours itself
    // and a test cannot hand one to a particular copy. Returned by reference so that tests can
    // assign it.
    static std::function<void(Animator&)>& onEnter() {
        static std::function<void(Animator&)> hook;
        return hook;
    }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        if (onEnter()) onEnter()(animator);
    }
};

/// Notes the journal's length in each Update, to place animation steps in the frame.
class UpdateProbe : public Component {
public:
    std::vector<size_t> seen;

protected:
    // An animation step that ran before Update in the same frame would already have made the
    // journal longer.
    void Update() override { seen.push_back(Journal().size()); }
};

class StateBehaviourTest : public AnimationTest {
protected:
    StateBehaviourTest() {
        RegisterBehaviour<HookBehaviour>("HookBehaviour");
        TypeRegistry::Global().Add<UpdateProbe, Component>("UpdateProbe");
        HookBehaviour::onEnter() = nullptr;
    }
    // Clears the hook after the test as well, because it may capture the test's local variables by
    // reference and must not outlive them.
    ~StateBehaviourTest() override { HookBehaviour::onEnter() = nullptr; }
};

// Layer 0 can move from A to B while "Upper" stays in its one state. The type name is accepted
// with a dot or with "::", and only "b1" records its updates.
const char* const kTwoLayers = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "layers": [
    {"states": [
       {"name": "A", "behaviours": [{"type": "Test.JournalBehaviour", "label": "a1"},
                                    {"type": "Test::JournalBehaviour", "label": "a2"}]},
       {"name": "B", "behaviours": [{"type": "Test.JournalBehaviour", "label": "b1", "recordUpdates": true},
                                    {"type": "Test.JournalBehaviour", "label": "b2"}]}],
     "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
    {"name": "Upper", "states": [{"name": "Rest", "behaviours": [{"type": "Test.JournalBehaviour", "label": "r"}]}]}
  ]
})";

TEST_F(StateBehaviourTest, ATransitionExitsTheOldStateThenEntersTheNewOneInBehaviourOrder) {
    Animator& animator = animatorWith(controller(kTwoLayers));
    world.step();
    // The first step enters the default state of each layer, in layer order.
    EXPECT_EQ(Journal(), (Lines{"a1 enter A L0", "a2 enter A L0", "r enter Rest L1"}));

    Journal().clear();
    animator.SetTrigger("Go");
    world.step();
    // The new state gets its update in the step that enters it. Layer 1 adds no line, as it
    // neither changes state nor records updates.
    EXPECT_EQ(Journal(), (Lines{"a1 exit A L0", "a2 exit A L0", "b1 enter B L0", "b2 enter B L0", "b1 update B L0"}));
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(state(animator, 1), "Rest");
}

TEST_F(StateBehaviourTest, TheDefaultStateIsEnteredAtTheFirstAnimationStep) {
    SceneObject& object = world.create("tray");
    UpdateProbe& probe = object.AddComponent<UpdateProbe>();
    Animator& animator = object.AddComponent<Animator>();
    // Assigned after the component was added, so the queries below must already work on a
    // controller that has not been stepped.
    animator.runtimeAnimatorController = &controller(R"({
      "layers": [{"defaultState": "Idle", "states": [
        {"name": "Open", "behaviours": [{"type": "Test.JournalBehaviour", "label": "open"}]},
        {"name": "Idle", "clip": {"name": "TrayIdle", "length": 1, "loop": true},
         "behaviours": [{"type": "Test.JournalBehaviour", "label": "idle"}]}]}]
    })");

    // Reported as current before it is entered, so that readers always find a clip.
    EXPECT_EQ(state(animator), "Idle");
    EXPECT_EQ(animator.GetCurrentAnimatorClipInfo(0).at(0).clip.name, "TrayIdle");
    EXPECT_TRUE(Journal().empty());

    world.step();
    EXPECT_EQ(Journal(), (Lines{"idle enter Idle L0"}));
    // The single Update saw an empty journal, so the entry was written later in that frame.
    EXPECT_EQ(probe.seen, (std::vector<size_t>{0}));  // after the frame's Update
    // Staying in a state does not enter it again.
    world.step(3);
    EXPECT_EQ(Journal(), (Lines{"idle enter Idle L0"}));
}

TEST_F(StateBehaviourTest, EnablingAgainStartsAfreshWithNewBehaviourCopies) {
    Animator& animator = animatorWith(controller(R"({
      "parameters": [{"name": "Go", "type": 9}, {"name": "Level", "type": 3, "default": 1}],
      "layers": [{"states": [
        {"name": "A", "behaviours": [{"type": "Test.JournalBehaviour", "label": "a"}]},
        {"name": "B", "behaviours": [{"type": "Test.JournalBehaviour", "label": "b"}]}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]}]
    })"));
    std::vector<JournalBehaviour*> first = animator.GetBehaviours<JournalBehaviour>();
    // Copies exist for the behaviours of both states before any step, not just for those of the
    // current one.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->label, "a");
    EXPECT_EQ(first[0]->enabledNotices, 1);
    EXPECT_EQ(first[1]->enabledNotices, 1);
    // A Ref reads as false once its object has been destroyed, which lets the test see the end of
    // the old copy without touching it.
    Ref<JournalBehaviour> old(first[0]);

    animator.SetInteger("Level", 5);
    animator.SetTrigger("Go");
    world.step();
    EXPECT_EQ(state(animator), "B");

    animator.SetEnabled(false);
    Journal().clear();
    world.step(2);
    EXPECT_TRUE(Journal().empty());  // a disabled animator is not stepped

    animator.SetEnabled(true);
    EXPECT_FALSE(old);  // the earlier copies are gone
    std::vector<JournalBehaviour*> second = animator.GetBehaviours<JournalBehaviour>();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->enabledNotices, 1);
    // The value of 5 is gone: enabling again restores the default from the asset, and the state
    // returns from B to A.
    EXPECT_EQ(animator.GetInteger("Level"), 1);
    EXPECT_EQ(state(animator), "A");
    // A is current again right after enabling, but its entry call comes with the next step.
    world.step();
    EXPECT_EQ(Journal(), (Lines{"a enter A L0"}));
}

TEST_F(StateBehaviourTest, BehaviourFieldsAreLoadedFromTheAsset) {
    // The path is needed before the file is written, because the text contains its own path.
    // Loading must therefore resolve a reference to the asset that is still being read.
    const std::string path = pathOf("voice.controller.json");
    writeFile("voice.controller.json", R"({
      "layers": [{"states": [{"name": "Speak", "behaviours": [{
        "type": "DataBehaviour", "targetName": "Tray", "delay": 2, "repeats": 3, "oneShot": true,
        "kind": "Trigger", "range": [0.5, 1.5], "ignored": ["FillAmount", "Saw"],
        "cues": [{"parameterName": "Call", "kind": 9, "value": 0.4}, {"parameterName": "Out"}],
        "controller": ")" + path + R"("}]}]}]
    })");
    SceneErrors errors;
    AnimatorController* asset = AssetStore::Global().Load<AnimatorController>(path, errors);
    for (const SceneError& error : errors) ADD_FAILURE() << error.ToString();
    ASSERT_NE(asset, nullptr);

    Animator& first = animatorWith(*asset, "first");
    Animator& second = animatorWith(*asset, "second");
    std::vector<DataBehaviour*> data = first.GetBehaviours<DataBehaviour>();
    ASSERT_EQ(data.size(), 1u);
    const DataBehaviour& copy = *data[0];
    EXPECT_EQ(copy.targetName, "Tray");
    EXPECT_FLOAT_EQ(copy.delay, 2.0f);
    EXPECT_EQ(copy.repeats, 3);
    EXPECT_TRUE(copy.oneShot);
    EXPECT_EQ(copy.kind, AnimatorControllerParameterType::Trigger);
    EXPECT_FLOAT_EQ(copy.range.x, 0.5f);
    EXPECT_FLOAT_EQ(copy.range.y, 1.5f);
    EXPECT_EQ(copy.ignored, (std::vector<std::string>{"FillAmount", "Saw"}));
    ASSERT_EQ(copy.cues.size(), 2u);
    EXPECT_EQ(copy.cues[0].parameterName, "Call");
    EXPECT_EQ(copy.cues[0].kind, AnimatorControllerParameterType::Trigger);
    EXPECT_FLOAT_EQ(copy.cues[0].value, 0.4f);
    // The second cue gives only its name, so the kind and value are the ones the record starts
    // with.
    EXPECT_EQ(copy.cues[1].kind, AnimatorControllerParameterType::Bool);  // the record's defaults
    EXPECT_FLOAT_EQ(copy.cues[1].value, 0.1f);
    EXPECT_TRUE(copy.controller == first.runtimeAnimatorController);  // the file names itself

    // Every animator owns its copy; changing one touches neither the other nor the asset.
    data[0]->oneShot = false;
    data[0]->cues.clear();
    DataBehaviour* other = second.GetBehaviours<DataBehaviour>().at(0);
    EXPECT_NE(other, data[0]);
    EXPECT_TRUE(other->oneShot);
    EXPECT_EQ(other->cues.size(), 2u);
    // Switching off and on builds new copies from the asset, so the changes made above vanish. The
    // earlier pointers, including "copy", are no longer valid after this.
    first.SetEnabled(false);
    first.SetEnabled(true);
    DataBehaviour* fresh = first.GetBehaviours<DataBehaviour>().at(0);
    EXPECT_TRUE(fresh->oneShot);
    EXPECT_EQ(fresh->cues.size(), 2u);
}

TEST_F(StateBehaviourTest, AFailingBehaviourIsLoggedAndTheNextOneStillRuns) {
    // The exception must be caught around the single call: the animator logs it and goes on with
    // the next behaviour of the same state.
    HookBehaviour::onEnter() = [](Animator&) { throw std::runtime_error("no voice library"); };
    animatorWith(controller(R"({"layers": [{"states": [{"name": "Speak", "behaviours": [
      {"type": "HookBehaviour"}, {"type": "Test.JournalBehaviour", "label": "after"}]}]}]})"),
                 "narrator");
    world.step();
    EXPECT_EQ(Journal(), (Lines{"after enter Speak L0"}));
    // The message names the object, the behaviour type, the method and the text of the exception.
    EXPECT_TRUE(Log::Contains("Animator on 'narrator': HookBehaviour.OnStateEnter failed: no voice library"));
}

// The hardest moment for a replacement: the animator is in the middle of calling the old state's
// behaviours when the hook swaps the controller.
TEST_F(StateBehaviourTest, ABehaviourMayReplaceItsAnimatorsControllerWhileBeingCalled) {
    AnimatorController& next = controller(R"({"parameters": [{"name": "Level", "type": 3, "default": 7}],
      "layers": [{"states": [{"name": "Next", "behaviours": [{"type": "Test.JournalBehaviour", "label": "next"}]}]}]})");
    HookBehaviour::onEnter() = [&](Animator& animator) {
        animator.runtimeAnimatorController = &next;
        // Without this read the old set-up could stay bound until after the call. It forces the
        // change while the old behaviours are still being gone through.
        animator.GetInteger("Level");  // binds the new controller at once
    };
    Animator& animator = animatorWith(controller(R"({"layers": [{"states": [{"name": "First", "behaviours": [
      {"type": "HookBehaviour"}, {"type": "Test.JournalBehaviour", "label": "first"}]}]}]})"));
    world.step();
    EXPECT_TRUE(Journal().empty());  // the old set-up's remaining calls are dropped
    // The value 7 is the default of the new controller; the old one has no such parameter.
    EXPECT_EQ(animator.GetInteger("Level"), 7);
    // The new controller's default state is entered at the following step, not in the one that was
    // interrupted.
    world.step();
    EXPECT_EQ(Journal(), (Lines{"next enter Next L0"}));
}

}  // namespace
