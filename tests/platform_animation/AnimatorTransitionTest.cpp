/*
 * Checks when an animator leaves its state: by triggers, compared values, exit times, Any State
 * transitions or a direct Play call. Tests build a small controller from JSON, change parameters,
 * step the world and then read the current state, its normalized time or the journal written by
 * the state behaviours. Parameter changes and Play requests take effect at a step, so the order of
 * setting, stepping and checking matters throughout. The table tests destroy their animator after
 * each case.
 */
#include <functional>

#include "platform_animation/AnimationFixture.h"

namespace {

TEST_F(AnimationTest, TriggerIsConsumedOnlyByTheTransitionThatTestsIt) {
    Animator& animator = animatorWith(controller(R"({
      "parameters": [{"name": "Call", "type": 9}, {"name": "Out", "type": 9}, {"name": "Saw", "type": 9},
                     {"name": "Armed", "type": 4}],
      "layers": [{"states": [{"name": "Idle"}, {"name": "Called"}],
                  "transitions": [
                    {"from": "Idle", "to": "Called",
                     "conditions": [{"parameter": "Call", "mode": "If"}, {"parameter": "Armed", "mode": "If"}]},
                    {"from": "Called", "to": "Idle", "conditions": [{"parameter": "Out", "mode": "If"}]}]}]
    })"));
    animator.SetTrigger("Call");
    // "Out" is set while "Idle" is current, where no transition tests it, so it stays pending
    // until "Called" becomes current.
    animator.SetTrigger("Out");
    animator.SetTrigger("Saw");

    world.step(3);  // "Armed" is false: nothing fires, every trigger waits
    EXPECT_EQ(state(animator), "Idle");
    EXPECT_TRUE(animator.GetBool("Call"));
    EXPECT_TRUE(animator.GetBool("Out"));

    animator.SetBool("Armed", true);
    // Both conditions now hold and the transition fires. "Out" is already set too, but the state
    // after this step is "Called", so a single step does not chain on through the second
    // transition.
    world.step();
    EXPECT_EQ(state(animator), "Called");
    EXPECT_FALSE(animator.GetBool("Call"));
    EXPECT_TRUE(animator.GetBool("Out"));    // tested only by the way out of "Called"
    EXPECT_TRUE(animator.GetBool("Armed"));  // bools are not consumed

    world.step();
    EXPECT_EQ(state(animator), "Idle");
    EXPECT_FALSE(animator.GetBool("Out"));

    world.step(10);
    EXPECT_TRUE(animator.GetBool("Saw"));  // no transition tests it
    animator.ResetTrigger("Saw");
    EXPECT_FALSE(animator.GetBool("Saw"));
}

struct ConditionCase {
    const char* kind;
    const char* mode;
    const char* threshold;
    const char* start;  // a default that does not fire
    std::function<void(Animator&)> set;
    bool fires;
};

// Greater and Less are strict: with a threshold of 0.5, the value 0.6 fires Greater and 0.4 fires
// Less, while 0.5 itself fires neither. The Int rows check the same edge at 2.
TEST_F(AnimationTest, ConditionModesCompareTheParameterWithTheThreshold) {
    // The starting value must fail the condition. That is why the Less rows start at 9, above
    // their thresholds, and the NotEqual row starts at its threshold of 2.
    const std::vector<ConditionCase> cases{
        {"Float", "Greater", "0.5", "0", [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        {"Float", "Greater", "0.5", "0", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"Float", "Less", "0.5", "9", [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
        {"Float", "Less", "0.5", "9", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"Int", "Greater", "2", "0", [](Animator& a) { a.SetInteger("P", 3); }, true},
        {"Int", "Greater", "2", "0", [](Animator& a) { a.SetInteger("P", 2); }, false},
        {"Int", "Less", "2", "9", [](Animator& a) { a.SetInteger("P", 1); }, true},
        {"Int", "Less", "2", "9", [](Animator& a) { a.SetInteger("P", 2); }, false},
        {"Int", "Equals", "2", "0", [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"Int", "Equals", "2", "0", [](Animator& a) { a.SetInteger("P", 3); }, false},
        {"Int", "NotEqual", "2", "2", [](Animator& a) { a.SetInteger("P", 3); }, true},
        {"Bool", "If", "0", "false", [](Animator& a) { a.SetBool("P", true); }, true},
        {"Bool", "IfNot", "0", "true", [](Animator& a) { a.SetBool("P", false); }, true},
        {"Bool", "IfNot", "0", "true", [](Animator& a) { a.SetBool("P", true); }, false},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.mode + " " + c.threshold + (c.fires ? " fires" : " holds"));
        Animator& animator = animatorWith(controller(std::string(R"({
          "parameters": [{"name": "P", "type": ")") + c.kind +
                                                     R"(", "default": )" + c.start + R"(}],
          "layers": [{"states": [{"name": "Idle"}, {"name": "Moved"}],
                      "transitions": [{"from": "Idle", "to": "Moved", "conditions":
                        [{"parameter": "P", "mode": ")" +
                                                     c.mode + R"(", "threshold": )" + c.threshold + R"(}]}]}]
        })"));
        // A step at the starting value shows that the condition does not hold yet, so a move after
        // the setter can only come from the new value.
        world.step();
        EXPECT_EQ(state(animator), "Idle") << "fired at the starting value";
        c.set(animator);
        world.step();
        EXPECT_EQ(state(animator), c.fires ? "Moved" : "Idle");
        // Removes this case's animator so that later steps do not advance it as well. The
        // reference is not to be used after this line.
        Object::DestroyImmediate(&animator.gameObject());
    }
}

// An exit time is a fraction of the clip: 1 is the end of the 0.5 second "Opening", and 0.5 is the
// middle of a pass of the one second "OpenLoop". "Opening" is the default state although it is
// listed second.
TEST_F(AnimationTest, ExitTimeTransitionFiresOnceTheClipHasPlayedThrough) {
    Animator& animator = animatorWith(controller(R"({
      "parameters": [{"name": "Out", "type": "Trigger"}],
      "layers": [{"defaultState": "Opening",
                  "states": [{"name": "Open", "clip": {"name": "OpenLoop", "length": 1, "loop": true}},
                             {"name": "Opening", "clip": {"name": "Opening", "length": 0.5}},
                             {"name": "Closed"}],
                  "transitions": [
                    {"from": "Opening", "to": "Open", "hasExitTime": true, "exitTime": 1},
                    {"from": "Open", "to": "Closed", "hasExitTime": true, "exitTime": 0.5,
                     "conditions": [{"parameter": "Out", "mode": "If"}]}]}]
    })"));
    world.stepSeconds(0.4);
    EXPECT_EQ(state(animator), "Opening");
    // 0.4 seconds of a 0.5 second clip is 0.8. The tolerance leaves room for the length of a
    // frame.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 0.05f);
    // The total is now 0.6 seconds, past the end of "Opening", so "Open" has been playing for
    // about 0.1.
    world.stepSeconds(0.2);
    EXPECT_EQ(state(animator), "Open");

    // With conditions too, the trigger waits for the exit point of the looping clip.
    world.stepSeconds(1.1);  // into the second pass, before its middle
    animator.SetTrigger("Out");
    // "Open" goes from about 1.2 to about 1.4 passes, still short of the next exit point at 1.5,
    // so neither the state nor the trigger changes.
    world.stepSeconds(0.2);
    EXPECT_EQ(state(animator), "Open");
    EXPECT_TRUE(animator.GetBool("Out"));
    // At about 1.8 passes the point at 1.5 has been crossed with the trigger set. The exit time
    // therefore counts again in each pass of a looping clip, since 0.5 went by earlier without the
    // trigger.
    world.stepSeconds(0.4);
    EXPECT_EQ(state(animator), "Closed");
    EXPECT_FALSE(animator.GetBool("Out"));
}

// One row of the timing table. The expected time is seconds x stateSpeed x animatorSpeed / length,
// held at 1 when the clip does not loop. For the last row that is 0.25 x 2 x 0.5 / 0.5 = 0.5.
struct TimeCase {
    float length;
    bool loop;
    float stateSpeed;
    float animatorSpeed;
    double seconds;
    float normalizedTime;
};

TEST_F(AnimationTest, NormalizedTimeFollowsClipLengthSpeedsAndLooping) {
    const std::vector<TimeCase> cases{
        {1.0f, false, 1.0f, 1.0f, 1.5, 1.0f},  // a clip that does not loop stops at its end
        {1.0f, true, 1.0f, 1.0f, 1.5, 1.5f},   // a looping one counts passes
        {2.0f, true, 1.0f, 1.0f, 1.0, 0.5f},  {1.0f, true, 2.0f, 1.0f, 0.5, 1.0f},
        {1.0f, true, 1.0f, 0.5f, 1.0, 0.5f},  {0.5f, false, 2.0f, 0.5f, 0.25, 0.5f},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + (c.loop ? " loop" : "") + " speeds " +
                     std::to_string(c.stateSpeed) + " x " + std::to_string(c.animatorSpeed));
        Animator& animator = animatorWith(controller(R"({"layers": [{"states": [{"name": "Play", "speed": )" +
                                                     std::to_string(c.stateSpeed) + R"(, "clip": {"length": )" +
                                                     std::to_string(c.length) + R"(, "loop": )" +
                                                     (c.loop ? "true" : "false") + "}}]}]}"));
        // Set before the first step, because the speed has to apply to the whole of the measured
        // time.
        animator.speed = c.animatorSpeed;
        world.stepSeconds(c.seconds);
        AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
        EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-3f);
        // The reported length is the clip's own and is not scaled by either speed: with a state
        // speed of 2, a clip of length 1 still reports 1.
        EXPECT_FLOAT_EQ(info.length, c.length);
        EXPECT_EQ(info.loop, c.loop);
        Object::DestroyImmediate(&animator.gameObject());
    }
}

// The transition from "Idle" to "Other" is listed first and tests the same trigger, yet both
// animators go to "Hit": Any State transitions are tried before those of the current state,
// whatever their place in the list.
TEST_F(AnimationTest, AnyStateTransitionsComeFirstAndMayReenterTheirState) {
    const std::string layers = R"(
      "layers": [{"states": [{"name": "Idle"}, {"name": "Other"},
                             {"name": "Hit", "behaviours": [{"type": "Test.JournalBehaviour", "label": "hit"}]}],
                  "transitions": [
                    {"from": "Idle", "to": "Other", "conditions": [{"parameter": "Hit", "mode": "If"}]},
                    {"from": "Any State", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "If"}] %SELF%}]}])";
    // Builds the controller text with extra members put in place of the six characters of %SELF%.
    // An empty argument leaves "canTransitionToSelf" at its default, which permits re-entry.
    auto make = [&](const std::string& self) {
        std::string text = layers;
        text.replace(text.find("%SELF%"), 6, self);
        return R"({"parameters": [{"name": "Hit", "type": 9}],)" + text + "}";
    };
    Animator& again = animatorWith(controller(make("")), "again");
    Animator& once = animatorWith(controller(make(", \"canTransitionToSelf\": false")), "once");
    again.SetTrigger("Hit");
    once.SetTrigger("Hit");
    world.step();
    EXPECT_EQ(state(again), "Hit");
    EXPECT_EQ(state(once), "Hit");

    Journal().clear();
    again.SetTrigger("Hit");
    once.SetTrigger("Hit");
    world.step();
    // Both animators share the journal, and only the one that may re-enter writes to it. Re-entry
    // is a full exit followed by an enter of the same state.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hit exit Hit L0", "hit enter Hit L0"}));
    EXPECT_FALSE(again.GetBool("Hit"));
    EXPECT_TRUE(once.GetBool("Hit"));  // no transition could use it
}

TEST_F(AnimationTest, PlaySwitchesAtTheNextAnimationStep) {
    Animator& animator = animatorWith(controller(R"({
      "layers": [{"states": [
        {"name": "Hidden", "behaviours": [{"type": "Test.JournalBehaviour", "label": "hidden"}]},
        {"name": "Showing", "clip": {"name": "PointShowing", "length": 2, "loop": true},
         "behaviours": [{"type": "Test.JournalBehaviour", "label": "showing"}]}]}]
    })"));
    // Enters "Hidden" first, so that the Play call below has a running state to leave.
    world.step();
    EXPECT_TRUE(animator.GetCurrentAnimatorClipInfo(0).empty());  // "Hidden" has no clip

    Journal().clear();
    // The name may carry the layer's name in front; an unnamed first layer is called "Base Layer".
    // The start of 0.25 is a fraction of the clip, here 0.5 seconds into 2.
    animator.Play("Base Layer.Showing", 0, 0.25f);
    // Play only records the request. Until the next step the old state stays current and no
    // behaviour is called.
    EXPECT_EQ(state(animator), "Hidden");
    EXPECT_TRUE(Journal().empty());
    world.step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden exit Hidden L0", "showing enter Showing L0"}));
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Showing"));
    EXPECT_TRUE(info.IsName("Base Layer.Showing"));
    // The short hash covers the state's name without the layer, although Play was given the longer
    // form.
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Showing"));
    EXPECT_GT(info.normalizedTime, 0.25f);  // started there, then advanced by the frame
    EXPECT_LT(info.normalizedTime, 0.26f);

    std::vector<AnimatorClipInfo> clips = animator.GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip.name, "PointShowing");
    EXPECT_FLOAT_EQ(clips[0].clip.length, 2.0f);
    EXPECT_FLOAT_EQ(clips[0].weight, 1.0f);

    Log::Clear();
    // An unknown state is reported in the log and the current state plays on.
    animator.Play("Nowhere");
    world.step();
    EXPECT_EQ(state(animator), "Showing");
    EXPECT_EQ(warningsContaining("\"Nowhere\""), 1u);
}

}  // namespace
