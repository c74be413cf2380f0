/*
 * Checks how an Animator holds the parameters that its controller asset declares: listing, typed
 * reads and writes, defaults and warnings. A test turns JSON text or a written file into a
 * controller, binds it to an animator through the fixture or a loaded scene, then calls the
 * setters and reads back through the getters. Values belong to one animator while the declarations
 * and defaults stay in the asset. Where a transition has to react, the world is stepped after the
 * trigger is set.
 */
#include "platform/animation/AnimationService.h"
#include "platform_animation/AnimationFixture.h"

namespace {

// Types appear both as numbers and as names, so both spellings are read: 1 is Float and 4 is Bool.
// "Saw" and "Plain" give no default and must start at false and 0.
const char* const kKinds = R"({
  "parameters": [
    {"name": "FillAmount", "type": 1, "default": 0.25},
    {"name": "Level", "type": "Int", "default": 3},
    {"name": "Call", "type": 4, "default": true},
    {"name": "Saw", "type": "Trigger"},
    {"name": "Plain", "type": "Float"}
  ],
  "layers": [{"states": [{"name": "Idle"}]}]
})";

using Type = AnimatorControllerParameterType;

TEST_F(AnimationTest, ParametersKeepTheirOrderKindAndDefaults) {
    Animator& animator = animatorWith(controller(kKinds));

    std::vector<AnimatorControllerParameter> parameters = animator.parameters();
    ASSERT_EQ(animator.parameterCount(), 5);
    ASSERT_EQ(parameters.size(), 5u);
    const std::vector<std::pair<std::string, Type>> expected{{"FillAmount", Type::Float},
                                                             {"Level", Type::Int},
                                                             {"Call", Type::Bool},
                                                             {"Saw", Type::Trigger},
                                                             {"Plain", Type::Float}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parameters[i].name, expected[i].first);
        EXPECT_EQ(parameters[i].type, expected[i].second) << parameters[i].name;
    }
    // Pins the number of Trigger itself, because controller files write it as "type": 9.
    EXPECT_EQ(static_cast<int>(parameters[3].type), 9);
    EXPECT_FLOAT_EQ(parameters[0].defaultFloat, 0.25f);
    EXPECT_EQ(parameters[1].defaultInt, 3);
    EXPECT_TRUE(parameters[2].defaultBool);

    EXPECT_FLOAT_EQ(animator.GetFloat("FillAmount"), 0.25f);
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    EXPECT_TRUE(animator.GetBool("Call"));
    // GetBool also reads triggers, so an unset trigger reads as false, not as a kind mismatch.
    EXPECT_FALSE(animator.GetBool("Saw"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Plain"), 0.0f);
}

TEST_F(AnimationTest, EachSetterChangesOnlyItsParameter) {
    Animator& animator = animatorWith(controller(kKinds));
    animator.SetFloat("FillAmount", 0.7f);
    animator.SetInteger("Level", -2);
    animator.SetBool("Call", false);
    animator.SetTrigger("Saw");

    EXPECT_FLOAT_EQ(animator.GetFloat("FillAmount"), 0.7f);
    EXPECT_EQ(animator.GetInteger("Level"), -2);
    EXPECT_FALSE(animator.GetBool("Call"));
    EXPECT_TRUE(animator.GetBool("Saw"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Plain"), 0.0f);

    // A trigger is a flag: ResetTrigger and SetBool(false) both clear it.
    animator.ResetTrigger("Saw");
    EXPECT_FALSE(animator.GetBool("Saw"));
    animator.SetTrigger("Saw");
    animator.SetBool("Saw", false);
    EXPECT_FALSE(animator.GetBool("Saw"));
    // The parameters' defaults stay what the asset says.
    EXPECT_FLOAT_EQ(animator.parameters()[0].defaultFloat, 0.25f);
}

TEST_F(AnimationTest, UnknownOrMismatchedNamesAreLoggedOnceAndChangeNothing) {
    Animator& animator = animatorWith(controller(kKinds), "Hotspot");
    // Clears earlier messages so that the counts below cover just the calls made here.
    Log::Clear();

    animator.SetFloat("Missing", 1.0f);
    animator.SetTrigger("Missing");
    EXPECT_FLOAT_EQ(animator.GetFloat("Missing"), 0.0f);
    // Two setters and a getter used the absent name, yet one warning results: reporting is per
    // name, not per call. The next check shows that it also names the animator's object.
    EXPECT_EQ(warningsContaining("\"Missing\""), 1u);
    EXPECT_EQ(warningsContaining("'Hotspot'"), 1u);

    animator.SetFloat("Level", 9.0f);      // an Int
    animator.SetInteger("FillAmount", 9);  // a Float
    animator.SetInteger("FillAmount", 8);
    // A mismatched setter does not convert: SetFloat with 9 leaves the Int at its default of 3,
    // and SetInteger leaves the Float at 0.25.
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("FillAmount"), 0.25f);
    EXPECT_EQ(warningsContaining("\"Level\" is of kind Int, not Float"), 1u);
    // SetInteger was called twice on this Float, with 9 and then 8, and the second call adds no
    // warning.
    EXPECT_EQ(warningsContaining("\"FillAmount\""), 1u);
}

TEST_F(AnimationTest, AnimatorsNamingOneFileShareTheAssetButNotTheirValues) {
    const std::string path = writeFile("hotspot.controller.json", R"({
      "parameters": [{"name": "Saw", "type": 9}, {"name": "FillAmount", "type": 1}],
      "layers": [{"states": [{"name": "Idle"}, {"name": "Seen"}],
                  "transitions": [{"from": "Idle", "to": "Seen", "conditions": [{"parameter": "Saw", "mode": "If"}]}]}]
    })");
    const std::string other = writeFile("other.controller.json", R"({"layers": [{"states": [{"name": "Idle"}]}]})");
    world.load(R"({"objects": [
      {"name": "A", "components": [{"type": "Animator", "runtimeAnimatorController": ")" +
               path + R"("}]},
      {"name": "B", "components": [{"type": "Animator", "runtimeAnimatorController": ")" +
               path + R"("}]},
      {"name": "C", "components": [{"type": "Animator", "runtimeAnimatorController": ")" +
               other + R"("}]}
    ]})");
    Animator& a = *SceneObject::Find("A")->GetComponent<Animator>();
    Animator& b = *SceneObject::Find("B")->GetComponent<Animator>();
    Animator& c = *SceneObject::Find("C")->GetComponent<Animator>();

    ASSERT_TRUE(a.runtimeAnimatorController);
    // Equality is checked on the references and on the raw pointers, so two equal copies of the
    // asset would not pass.
    EXPECT_TRUE(a.runtimeAnimatorController == b.runtimeAnimatorController);
    EXPECT_EQ(a.runtimeAnimatorController.get(), b.runtimeAnimatorController.get());
    EXPECT_FALSE(a.runtimeAnimatorController == c.runtimeAnimatorController);
    // The JSON has no "name", so the asset takes the file name without ".controller.json".
    EXPECT_EQ(a.runtimeAnimatorController->name(), "hotspot");

    a.SetFloat("FillAmount", 0.6f);
    a.SetTrigger("Saw");
    // One step advances both animators of the shared asset. Only A's trigger was set, so A moves
    // to "Seen" while B stays in "Idle".
    world.step();
    EXPECT_EQ(state(a), "Seen");
    EXPECT_EQ(state(b), "Idle");
    EXPECT_FLOAT_EQ(b.GetFloat("FillAmount"), 0.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("FillAmount"), 0.6f);
    EXPECT_EQ(world.runtime().Service<AnimationService>().AnimatorCount(), 3u);
}

TEST_F(AnimationTest, ParametersSetBeforeTheFirstFrameAreKept) {
    // Scene code often sets triggers in its creation hooks, before any animation step.
    Animator& animator = animatorWith(controller(R"({
      "parameters": [{"name": "Saw", "type": 9}],
      "layers": [{"states": [{"name": "Idle"}, {"name": "Seen"}],
                  "transitions": [{"from": "Idle", "to": "Seen", "conditions": [{"parameter": "Saw", "mode": "If"}]}]}]
    })"));
    // Set before the animator has been stepped. If the first step reset the parameters, the
    // trigger would be lost and the state would remain "Idle".
    animator.SetTrigger("Saw");
    world.step();
    // The same first step that starts the default state also takes the transition and consumes the
    // trigger.
    EXPECT_EQ(state(animator), "Seen");
    EXPECT_FALSE(animator.GetBool("Saw"));
}

}  // namespace
