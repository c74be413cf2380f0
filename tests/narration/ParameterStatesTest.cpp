/*
 * Checks the behaviours that change another animator's parameters when a state is entered:
 * SetParameters and ResetAllParameters. Each test writes controller files, puts a driven animator
 * on a "Door" object and a driving one on "Narrator", then moves the driver into its "Act" state,
 * whose behaviour acts on the door. Effects are read from the door's parameters after stepping the
 * world. The two animators run separate controllers except in the test where they share one, so
 * the driver's own triggers leave the door alone.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "NarrationFixture.h"
#include "narration/ResetAllParameters.h"
#include "narration/SetParameters.h"

namespace {

using Morvel::ConcatenationAnimaStateTool::ResetAllParameters;
using Morvel::ConcatenationAnimaStateTool::SetParameters;

/// The parameters every driven controller of these tests has (members of a JSON array).
const std::string kDrivenParameters = R"(
  {"name": "Speed", "type": "Float", "default": 0.3}, {"name": "Keep", "type": "Float", "default": 0.7},
  {"name": "Count", "type": "Int", "default": 2}, {"name": "Open", "type": "Bool"},
  {"name": "Lamp", "type": "Bool"}, {"name": "Call", "type": "Trigger"})";

class ParameterStatesTest : public NarrationTest {
protected:
    // Both files have the same content, so only the identity of the asset tells a decoy door from
    // a real one. Their single state has no transitions, so a "Call" trigger stays set until
    // something resets it.
    ParameterStatesTest() {
        const std::string driven =
            R"({"parameters": [)" + kDrivenParameters + R"(], "layers": [{"states": [{"name": "Rest"}]}]})";
        target = &controllerFile("door", driven);
        decoy = &controllerFile("decoy", driven);
    }

    /// A driver controller: "Idle", then "Act" (with the behaviour) on "Go", back on
    /// "Leave". With `drivenToo` it also has the driven parameters.
    AnimatorController& driver(const std::string& name, const std::string& behaviour, bool drivenToo = false) {
        // "Go" and "Leave" are triggers, used up by the transition they start, so each enter or
        // leave moves the driver once.
        std::string parameters = R"({"name": "Go", "type": "Trigger"}, {"name": "Leave", "type": "Trigger"})";
        if (drivenToo) parameters += ", " + kDrivenParameters;
        return controllerFile(name, R"({"parameters": [)" + parameters + R"(],
          "layers": [{"states": [{"name": "Idle"}, {"name": "Act", "behaviours": [)" +
                                        behaviour + R"(]}],
            "transitions": [
              {"from": "Idle", "to": "Act", "conditions": [{"parameter": "Go", "mode": "If"}]},
              {"from": "Act", "to": "Idle", "conditions": [{"parameter": "Leave", "mode": "If"}]}]}]})");
    }
    /// A SetParameters behaviour aimed at `name` running the door controller.
    std::string setParameters(const std::string& entries, const std::string& name = "Door") {
        // `entries` is the text of a whole JSON array. The asset path is that of the "door" file
        // the constructor wrote, so the target has to run that controller.
        return R"({"type": "Morvel.ConcatenationAnimaStateTool.SetParameters", "saveRuntimeAnimatorController": ")" +
               controllerPath("door") + R"(", "targetAnimatorName": ")" + name + R"(", "parameterInfo": )" + entries +
               "}";
    }

    Animator& door(const std::string& name = "Door") { return animate(world.create(name), *target); }
    Animator& narrator(AnimatorController& controller) { return animate(world.create("Narrator"), controller); }

    // Only sets the trigger; the state is entered in the next world.step.
    static void enter(Animator& animator) { animator.SetTrigger("Go"); }
    static void leave(Animator& animator) { animator.SetTrigger("Leave"); }

    AnimatorController* target = nullptr;
    AnimatorController* decoy = nullptr;
};

TEST_F(ParameterStatesTest, TheTargetIsTheFirstActiveObjectOfTheNameRunningTheAsset) {
    // Three wrong candidates are made before the real one: right name with another asset, right
    // name and asset but inactive, right asset with another name. Taking the first object by name
    // or by asset alone would pick one of them.
    Animator& decoyDoor = animate(world.create("Door"), *decoy);
    Animator& inactiveDoor = door();
    inactiveDoor.sceneObject().SetActive(false);
    Animator& window = door("Window");
    Animator& realDoor = door();
    Animator& found = narrator(
        driver("found", setParameters(R"([{"VariableType": "Bool", "parameterName": "Open", "boolValue": true}])")));
    Animator& lost = narrator(driver(
        "lost", setParameters(R"([{"VariableType": 4, "parameterName": "Lamp", "boolValue": true}])", "Nobody")));

    enter(found);
    enter(lost);
    world.step();
    EXPECT_TRUE(realDoor.GetBool("Open"));
    EXPECT_FALSE(decoyDoor.GetBool("Open"));
    EXPECT_FALSE(inactiveDoor.GetBool("Open"));
    EXPECT_FALSE(window.GetBool("Open"));
    EXPECT_EQ(found.GetBehaviours<SetParameters>().at(0)->targetAnimator.get(), &realDoor);

    // The behaviour looking for "Nobody" finds no target and must not fall back on some other
    // animator running the asset.
    for (Animator* animator : {&decoyDoor, &inactiveDoor, &window, &realDoor}) EXPECT_FALSE(animator->GetBool("Lamp"));
    EXPECT_FALSE(lost.GetBehaviours<SetParameters>().at(0)->targetAnimator);

    // Found again at every entry: a later object of the name takes over once the first goes.
    Object::DestroyImmediate(&realDoor.sceneObject());
    // `realDoor` refers to a destroyed object from here on, so only the new door is read.
    Animator& laterDoor = door();
    leave(found);
    // Leaving needs a step of its own, as "Go" leads to "Act" only from "Idle".
    world.step();
    enter(found);
    world.step();
    EXPECT_TRUE(laterDoor.GetBool("Open"));
}

TEST_F(ParameterStatesTest, AnEnteringControllerThatRunsTheTargetsAssetDrivesItself) {
    // The file names itself as the asset to look for.
    const std::string behaviour = R"({"type": "Morvel::ConcatenationAnimaStateTool::SetParameters",
      "saveRuntimeAnimatorController": ")" +
                                  controllerPath("shared") + R"(", "targetAnimatorName": "Door",
      "parameterInfo": [{"VariableType": "Int", "parameterName": "Count", "intValue": 5}]})";
    // The driven parameters are included because this controller is both driver and driven;
    // without them there would be no "Count" to set.
    AnimatorController& shared = driver("shared", behaviour, true);
    Animator& namedDoor = animate(world.create("Door"), shared);
    Animator& self = narrator(shared);

    enter(self);
    world.step();
    // The values go to the animator that entered the state, while targetAnimator still holds the
    // one found by name. "Door" therefore keeps the default Count of 2.
    EXPECT_EQ(self.GetInteger("Count"), 5);
    EXPECT_EQ(namedDoor.GetInteger("Count"), 2);
    EXPECT_EQ(self.GetBehaviours<SetParameters>().at(0)->targetAnimator.get(), &namedDoor);
}

TEST_F(ParameterStatesTest, EntriesWithoutADelayApplyDuringTheEntryInListOrder) {
    // This local hides the fixture's controller of the same name; door() still uses the member.
    Animator& target = door();
    Animator& driving = narrator(driver("entries", setParameters(R"([
      {"headerStr": "add", "VariableType": "Float", "AddMode": true, "parameterName": "Speed", "floatValue": 0.1},
      {"VariableType": "Float", "parameterName": "Keep", "floatValue": 0.1},
      {"VariableType": "Int", "parameterName": "Count", "intValue": 7},
      {"VariableType": "Int", "AddMode": true, "parameterName": "Count", "intValue": 3},
      {"VariableType": "Bool", "AddMode": true, "parameterName": "Open", "boolValue": true},
      {"VariableType": "Trigger", "parameterName": "Call", "boolValue": false},
      {"VariableType": "Bool", "disabled": true, "parameterName": "Lamp", "boolValue": true},
      {"VariableType": 2, "parameterName": "Lamp", "boolValue": true},
      {"VariableType": "Float", "parameterName": "Missing", "floatValue": 4}])")));

    enter(driving);
    world.step();
    // Adding gives 0.3 + 0.1 = 0.4, while without AddMode the 0.1 replaces Keep's default of 0.7.
    EXPECT_FLOAT_EQ(target.GetFloat("Speed"), 0.4f);
    EXPECT_FLOAT_EQ(target.GetFloat("Keep"), 0.1f);
    // Shows the order: 2 is set to 7, then 3 is added. The other way round the result would be 7.
    EXPECT_EQ(target.GetInteger("Count"), 10);
    EXPECT_TRUE(target.GetBool("Open"));
    EXPECT_TRUE(target.GetBool("Call"));  // fired although boolValue is false
    // Neither the disabled entry nor the one with VariableType 2 sets it.
    EXPECT_FALSE(target.GetBool("Lamp"));
    EXPECT_TRUE(Log::Contains("no parameter \"Missing\""));
}

// One delay scenario, in frames of 1/60 s counted from the entry frame, which is frame 0. The two
// bounds leave a frame of slack on each side: a wait of 1 s is 60 frames, so 59 must still be too
// early and 61 must be enough.
struct DelayCase {
    const char* name;
    const char* entry;     // members of a Bool entry setting "Open"
    int leaveAfterFrames;  // frames after the entry frame; -1 stays in the state
    float timeScale;
    int notAppliedAfter;  // frames after the entry frame
    int appliedBy;        // frames after the entry frame; -1 never
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class DelayedEntryTest : public ParameterStatesTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedEntryTest, DelayedEntriesWaitInRealTime) {
    const DelayCase& c = GetParam();
    Animator& target = door();
    Animator& driving = narrator(
        driver("delayed",
               setParameters(std::string(R"([{"VariableType": "Bool", "parameterName": "Open", "boolValue": true, )") +
                             c.entry + "}]")));
    world.runtime().timeScale = c.timeScale;
    enter(driving);
    world.step();
    // Only a case with appliedBy 0 may have set the parameter in the entry frame itself.
    EXPECT_EQ(target.GetBool("Open"), c.appliedBy == 0) << "at the entry";
    // Runs ten frames past the last event, which also gives a cancelled entry time to show up
    // wrongly: leaving at 18 with a lower bound of 29 runs to 39, beyond the 30-frame wait.
    const int last = std::max({c.notAppliedAfter, c.appliedBy, c.leaveAfterFrames}) + 10;
    for (int frame = 1; frame <= last; ++frame) {
        // The trigger is set before the step, so the state is left within this frame. Values of -1
        // match no frame, as the loop starts at 1.
        if (frame == c.leaveAfterFrames) leave(driving);
        world.step();
        if (frame == c.notAppliedAfter) {
            EXPECT_FALSE(target.GetBool("Open")) << "after " << frame << " frames";
        }
        if (frame == c.appliedBy) {
            EXPECT_TRUE(target.GetBool("Open")) << "after " << frame << " frames";
        }
    }
    EXPECT_EQ(target.GetBool("Open"), c.appliedBy >= 0);
}

// Waits turn into bounds at 60 frames a second: 1.5 s is 90 frames, giving 89 and 91, and a range
// of 0.2 to 0.4 s is 12 to 24 frames, giving 11 and 25. The cases without a WaitTime rely on the
// entry's default of about half a second.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelayedEntryTest,
    ::testing::Values(
        DelayCase{"Fixed", R"("EnableWaitTime": true)", -1, 1.0f, 29, 31},
        DelayCase{"CancelledOnExit", R"("EnableWaitTime": true, "CancelInvokeWhenStateExit": true)", 18, 1.0f, 29, -1},
        DelayCase{"OutlivesItsState", R"("EnableWaitTime": true)", 18, 1.0f, 29, 31},
        DelayCase{"StayingIsNotCancelled", R"("EnableWaitTime": true, "CancelInvokeWhenStateExit": true)", -1, 1.0f, 29,
                  31},
        DelayCase{"RandomOfOneSecond", R"("EnableWaitTime": true, "RandomLate": true, "RandomLateRange": [1, 1])", -1,
                  1.0f, 59, 61},
        DelayCase{"RandomInARange", R"("EnableWaitTime": true, "RandomLate": true, "RandomLateRange": [0.2, 0.4])", -1,
                  1.0f, 11, 25},
        DelayCase{"TimeScaleZero", R"("EnableWaitTime": true, "WaitTime": 1.5)", -1, 0.0f, 89, 91},
        DelayCase{"WaitTimeIgnoredWithoutEnable", R"("WaitTime": 3)", -1, 1.0f, -1, 0}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST_F(ParameterStatesTest, ADelayedEntryWhoseBehaviourDiedTakesTheStateAsLeft) {
    Animator& target = door();
    Animator& driving = narrator(driver("dying", setParameters(R"([
      {"VariableType": "Bool", "EnableWaitTime": true, "parameterName": "Open", "boolValue": true},
      {"VariableType": "Bool", "EnableWaitTime": true, "CancelInvokeWhenStateExit": true,
       "parameterName": "Lamp", "boolValue": true}])")));
    enter(driving);
    // The entry frame and 11 more, well before the waits of about 30 frames are over.
    world.step(12);
    driving.SetEnabled(false);
    driving.SetEnabled(true);  // the behaviour copy that started the entries is gone
    // Ends 41 frames after the entry, when both waits are over. The plain entry still applies; the
    // one cancelled by leaving the state does not, as a dead behaviour counts as having left.
    world.step(30);
    EXPECT_TRUE(target.GetBool("Open"));
    EXPECT_FALSE(target.GetBool("Lamp"));
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

TEST_F(ParameterStatesTest, AOneShotEntryAppliesOnTheFirstEntryOnlyUntilTheControllerIsSetUpAgain) {
    Animator& target = door();
    Animator& driving = narrator(driver("once", setParameters(R"([
      {"VariableType": "Int", "AddMode": true, "SetOneShot": true, "parameterName": "Count", "intValue": 1},
      {"VariableType": "Bool", "SetOneShot": true, "EnableWaitTime": true, "CancelInvokeWhenStateExit": true,
       "parameterName": "Open", "boolValue": true}])")));

    enter(driving);
    world.step();
    EXPECT_EQ(target.GetInteger("Count"), 3);
    // Leaving then takes effect 18 frames after the entry, before the delayed entry is due.
    world.step(17);
    leave(driving);
    world.step(40);  // the delayed one-shot was cancelled
    EXPECT_FALSE(target.GetBool("Open"));

    enter(driving);
    // Long enough for the delay to run out, so "Open" staying false means the second entry did not
    // start it again.
    world.step(40);
    EXPECT_EQ(target.GetInteger("Count"), 3);
    EXPECT_FALSE(target.GetBool("Open"));  // spent although it never applied
    leave(driving);
    world.step();

    driving.SetEnabled(false);
    driving.SetEnabled(true);  // fresh behaviour copies
    enter(driving);
    world.step(40);
    // The door was not set up again, so its Count of 3 carries over and the renewed one-shot adds
    // 1.
    EXPECT_EQ(target.GetInteger("Count"), 4);
    EXPECT_TRUE(target.GetBool("Open"));
}

TEST_F(ParameterStatesTest, ResetAllParametersResetsEveryParameterButTheIgnoredOnesPendingTriggersIncluded) {
    Animator& decoyDoor = animate(world.create("Door"), *decoy);
    Animator& target = door();
    Animator& driving = narrator(driver("reset", R"({"type": "Morvel.ConcatenationAnimaStateTool.ResetAllParameters",
      "saveRuntimeAnimatorController": ")" + controllerPath("door") +
                                                     R"(", "targetAnimatorName": "Door",
      "IgronParameters": ["Keep", "Lamp"], "selectTarget": 2})"));
    // Both doors get the same values, all different from what a reset leaves, so a reset of the
    // wrong door would show.
    for (Animator* animator : {&decoyDoor, &target}) {
        animator->SetFloat("Speed", 0.9f);
        animator->SetFloat("Keep", 0.5f);
        animator->SetInteger("Count", 4);
        animator->SetBool("Open", true);
        animator->SetBool("Lamp", true);
        animator->SetTrigger("Call");
    }
    world.step();
    ASSERT_TRUE(target.GetBool("Call"));  // nothing consumes it

    enter(driving);
    world.step();
    // A reset gives zero values, not the controller's defaults: Speed goes to 0 rather than 0.3,
    // Count to 0 rather than 2.
    EXPECT_FLOAT_EQ(target.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(target.GetInteger("Count"), 0);
    EXPECT_FALSE(target.GetBool("Open"));
    EXPECT_FALSE(target.GetBool("Call"));
    // The two names in "IgronParameters" keep what the test set, not their defaults.
    EXPECT_FLOAT_EQ(target.GetFloat("Keep"), 0.5f);
    EXPECT_TRUE(target.GetBool("Lamp"));
    // The decoy has the right name and was created first, but runs another asset, so even its
    // pending trigger stays.
    EXPECT_FLOAT_EQ(decoyDoor.GetFloat("Speed"), 0.9f);
    EXPECT_TRUE(decoyDoor.GetBool("Call"));
    EXPECT_EQ(driving.GetBehaviours<ResetAllParameters>().at(0)->targetAnimator.get(), &target);
}

}  // namespace
