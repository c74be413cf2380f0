/*
 * Checks how controller JSON is turned into an asset and how its problems are reported. The tests
 * pass text to the reader directly, load a file through the asset store, or load a scene that
 * refers to a controller file. Problems are collected in a SceneErrors list instead of stopping at
 * the first one, and the reader returns null for a bad file. The helpers search that list by place
 * and message fragment and print it when a check fails.
 */
#include <algorithm>

#include "platform/core/AssetStore.h"
#include "platform_animation/AnimationFixture.h"

namespace {

// An error to look for. The place must match exactly: it is a path of members and indices into the
// JSON, or line:column for a syntax error. The fragment may occur anywhere in the message.
struct Expected {
    const char* place;
    const char* fragment;
};

// An empty fragment is found in every message, so it asks whether the place has any error at all.
bool Reported(const SceneErrors& errors, const Expected& expected) {
    return std::any_of(errors.begin(), errors.end(), [&](const SceneError& error) {
        return error.place == expected.place && error.message.find(expected.fragment) != std::string::npos;
    });
}

// Starts each error on a new line, so that a failed check shows what was actually reported.
std::string Listing(const SceneErrors& errors) {
    std::string all;
    for (const SceneError& error : errors) all += "\n  " + error.ToString();
    return all;
}

// Holds one or more mistakes at each level of the format: controller, parameters, states,
// behaviours and transitions. It is well-formed JSON, so they come from checking the content
// rather than from parsing.
const char* const kBadController = R"({
  "name": "Broken",
  "speed": 2,
  "parameters": [
    {"name": "Call", "type": "Trigger"},
    {"name": "Level", "type": 2},
    {"name": "Fill", "type": "Float", "default": "high"},
    {"name": "Call", "type": 4},
    {"type": 1}
  ],
  "layers": [{
    "defaultState": "Sleeping",
    "states": [
      {"name": "Idle", "clip": {"length": 0}},
      {"name": "Idle"},
      {"name": "Open", "clip": {"name": "Open", "length": 0.5}, "behaviours": [
        {"type": "NoSuchBehaviour"},
        {"type": "Test.JournalBehaviour", "lable": "typo"},
        {"type": "DataBehaviour", "delay": "soon", "cues": [{"kind": "Sometimes"}]}
      ]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Closed", "conditions": [{"parameter": "Call", "mode": "If"}]},
      {"from": "Idle", "to": "Open", "conditions": [{"parameter": "Missing", "mode": "If"},
                                                     {"parameter": "Call", "mode": "Greater"},
                                                     {"parameter": "Call", "mode": "Often"}]},
      {"from": "Open", "to": "Idle", "hasExitTime": true, "exitTime": 1.5},
      {"from": "Open", "to": "Idle"},
      {"from": "Open", "to": "Idle", "exitTime": 1, "conditions": []},
      {"from": "Any State", "to": "Any State", "conditions": [{"parameter": "Level", "mode": "Less"}]}
    ]
  }]
})";

// Reading has to continue after each mistake, and one mistake must not cause further reports
// elsewhere.
TEST_F(AnimationTest, ABadControllerFileReportsEveryProblemWithItsPlace) {
    SceneErrors errors;
    EXPECT_EQ(AnimatorControllerReader::Read(kBadController, "assets/animation/broken.controller.json", errors),
              nullptr);

    // Some entries depend on others. "Call" is declared twice, and conditions treat it as the
    // Trigger of its first declaration. Transition 2 exits at 1.5 from "Open", whose clip does not
    // loop and so stops at 1. Transition 4 is listed twice: its exit time is given without
    // "hasExitTime", and its empty condition list leaves it nothing to fire on.
    const std::vector<Expected> expected{
        {"/speed", "unknown member \"speed\""},
        {"/parameters/1/type", "one of Float (1), Int (3), Bool (4), Trigger (9)"},
        {"/parameters/2/default", "expected a number"},
        {"/parameters/3/name", "\"Call\" is declared twice"},
        {"/parameters/4", "a parameter has a \"name\""},
        {"/layers/0/defaultState", "no state \"Sleeping\""},
        {"/layers/0/states/0/clip/length", "above 0"},
        {"/layers/0/states/1/name", "\"Idle\" is declared twice"},
        {"/layers/0/states/2/behaviours/0/type", "unknown state behaviour type \"NoSuchBehaviour\""},
        {"/layers/0/states/2/behaviours/1/lable", "Test::JournalBehaviour has no field \"lable\""},
        {"/layers/0/states/2/behaviours/2/delay", "expected a number"},
        {"/layers/0/states/2/behaviours/2/cues/0/kind", "Sometimes"},
        {"/layers/0/transitions/0/to", "no state \"Closed\""},
        {"/layers/0/transitions/1/conditions/0/parameter", "no parameter \"Missing\""},
        {"/layers/0/transitions/1/conditions/1/mode", "cannot test the Trigger parameter \"Call\""},
        {"/layers/0/transitions/1/conditions/2/mode", "one of If (1)"},
        {"/layers/0/transitions/2/exitTime", "never reached"},
        {"/layers/0/transitions/3", "needs conditions or an exit time"},
        {"/layers/0/transitions/4/exitTime", "needs \"hasExitTime\": true"},
        {"/layers/0/transitions/4", "needs conditions or an exit time"},
        {"/layers/0/transitions/5/to", "no state \"Any State\""},
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(Reported(errors, e)) << e.place << ": " << e.fragment << Listing(errors);
    // The parameter with an unreadable type is still known to the conditions that name it.
    EXPECT_FALSE(Reported(errors, {"/layers/0/transitions/5/conditions/0/parameter", ""})) << Listing(errors);
    // With every listed error found, the equal count shows that there are no extra ones. A new
    // mistake in the text above needs its own entry in the list.
    EXPECT_EQ(errors.size(), expected.size()) << Listing(errors);
    for (const SceneError& error : errors) EXPECT_EQ(error.file, "assets/animation/broken.controller.json");
}

// Covers faults in the outline of the file, which need a separate text each because some leave
// nothing further to read.
TEST_F(AnimationTest, StructuralProblemsAreReportedToo) {
    struct Case {
        const char* text;
        Expected error;
    };
    // Two cases need a closer look. In the one with two layers, the first is unnamed and becomes
    // "Base Layer", so the second one's explicit name clashes with it. In the last, the stray
    // bracket is the 14th character of the second line, hence "2:14".
    const std::vector<Case> cases{
        {R"([1, 2])", {"", "a controller file holds a JSON object"}},
        {R"({"parameters": []})", {"", "a controller has a \"layers\" array"}},
        {R"({"layers": []})", {"/layers", "at least one layer"}},
        {R"({"layers": [{"states": []}]})", {"/layers/0/states", "at least one state"}},
        {R"({"layers": [{"states": [{"name": "A"}]}, {"name": "Base Layer", "states": [{"name": "A"}]}]})",
         {"/layers/1", "\"Base Layer\" is used twice"}},
        {R"({"layers": [{"states": [{"name": "Any State"}]}]})", {"/layers/0/states/0/name", "not a name for a state"}},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "DataBehaviour", "controller": {"object": "Tray"}}]}]}]})",
         {"/layers/0/states/0/behaviours/0/controller", "expected an asset path"}},
        {"{\"layers\": [\n  {\"states\": ]}", {"2:14", "invalid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SceneErrors errors;
        EXPECT_EQ(AnimatorControllerReader::Read(c.text, "x.controller.json", errors), nullptr);
        EXPECT_TRUE(Reported(errors, c.error)) << Listing(errors);
    }
}

// The author of a scene needs both ends of the problem: the faulty place inside the controller
// file, and the component field in the scene that refers to it.
TEST_F(AnimationTest, AScenePointingAtABadControllerFailsWithBothPlaces) {
    const std::string path = writeFile("bad.controller.json", R"({"layers": [{"states": [{"name": "Idle"}],
      "transitions": [{"from": "Idle", "to": "Gone", "hasExitTime": true}]}]})");
    SceneErrors errors = TestWorld::errorsOf(R"({"objects": [{"name": "Tray", "components": [
      {"type": "Animator", "runtimeAnimatorController": ")" +
                                                 path + R"("}]}]})",
                                             "assets/scenes/cabin.json");
    EXPECT_TRUE(Reported(errors, {"/layers/0/transitions/0/to", "no state \"Gone\""})) << Listing(errors);
    // This error belongs to the scene and points at the reference, not into the controller.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const SceneError& error) {
        return error.file == "assets/scenes/cabin.json" &&
               error.place == "/objects/0/components/0/runtimeAnimatorController";
    })) << Listing(errors);
    // Errors from the controller keep that file's path, so they are not mistaken for places in the
    // scene.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const SceneError& error) { return error.file == path; }));
}

TEST_F(AnimationTest, ControllerFilesLoadThroughTheAssetStoreByType) {
    const std::string path = writeFile("lamp.controller.json", R"({"layers": [{"states": [{"name": "Off"}]}]})");
    SceneErrors errors;
    AnimatorController* first = AssetStore::Global().Load<AnimatorController>(path, errors);
    // The second load of the same path must return the same object, which is how animators come to
    // share one asset.
    AnimatorController* again = AssetStore::Global().Load<AnimatorController>(path, errors);
    // Checked before the pointer, so that a failed load prints its reasons before the test stops.
    EXPECT_TRUE(errors.empty()) << Listing(errors);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->name(), "lamp");
    // The layer has no name in the file and gets this default.
    EXPECT_EQ(first->layers.at(0).name, "Base Layer");
}

}  // namespace
