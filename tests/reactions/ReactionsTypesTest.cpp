/*
 * Checks the reactions as scene files see them: types, fields and methods looked up by name in the
 * type registry. Three tables cover field order and base types, methods by name and argument kind,
 * and default values. The last test loads a small cabin scene and fires its bound events, to show
 * that a binding without an argument and one with a number reach different forms of PointFinished.
 * Names are compared as plain strings, so an odd spelling such as "Swtich" is part of what is
 * checked.
 */
#include <any>
#include <utility>
#include <vector>

#include "ReactionWorld.h"
#include "gaze/InputTrigger.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "reactions/ReactionFood.h"
#include "reactions/ReactionLight.h"
#include "reactions/ReactionTV.h"

namespace {

using Names = std::vector<std::string>;

// Covers the fields a type declares itself; inherited ones are left out, which is why the table
// below does not repeat isFinished under ReactionFood.
Names OwnFieldNames(const TypeInfo& type) {
    Names names;
    for (const FieldInfo& field : type.OwnFields()) names.push_back(field.name);
    return names;
}

// std::any has no comparison of its own, so the values are unpacked by type. The types are
// compared first, which makes the casts of b valid once a has matched. Whatever is not a float,
// int or bool is taken for a std::string; a field of another type needs its own branch here, or
// the last cast throws std::bad_any_cast.
bool SameValue(const std::any& a, const std::any& b) {
    if (a.type() != b.type()) return false;
    if (auto* number = std::any_cast<float>(&a)) return *number == std::any_cast<float>(b);
    if (auto* whole = std::any_cast<int>(&a)) return *whole == std::any_cast<int>(b);
    if (auto* flag = std::any_cast<bool>(&a)) return *flag == std::any_cast<bool>(b);
    return std::any_cast<std::string>(a) == std::any_cast<std::string>(b);
}

// Adds nothing to the base fixture, whose constructor registers the types before each test looks
// them up.
class ReactionsTypesTest : public ReactionTest {};

TEST_F(ReactionsTypesTest, FieldsKeepTheirDeclarationOrderAndTheReactionsDeriveFromTheBase) {
    const TypeRegistry& registry = TypeRegistry::Global();
    const struct {
        const char* type;
        const char* base;
        // The lists are compared element by element, so moving a field fails the test just as
        // renaming or dropping one does.
        Names fields;
    } cases[] = {
        {"ReactionBase", "Component", {"isFinished", "animator", "outImmediately"}},
        {"ReactionFood", "ReactionBase", {"FoodWindow", "pm", "TweenTime"}},
        {"ReactionLight", "ReactionBase", {"skybox", "textures", "LightsValue", "id", "pm", "spLight"}},
        {"ReactionTV", "ReactionBase", {"vp", "black", "PlayTime", "pm"}},
        {"LockerCaller", "Component", {"Locker", "pm", "waitTime", "reaction"}},
        {"PartitionCaller", "Component", {"Partition", "pm", "waitTime", "reaction", "StartPos", "EndPos"}},
        {"AnimatorWait", "Component", {"pm", "waitTime", "animator", "CallMethod"}},
        {"SmartphoneController", "Component", {"WifiState", "animator"}},
        {"PillowSwticher", "Component", {"on", "off"}},
        {"WindowColorController", "Component", {"Level", "LevelofColor"}},
        {"iConManager", "Component", {"iConName"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = registry.Find(c.type);
        // The lines below dereference both pointers, so a missing type or base ends the test here
        // instead of crashing it.
        ASSERT_NE(type, nullptr);
        ASSERT_NE(type->base(), nullptr);
        EXPECT_EQ(type->base()->name(), c.base);
        EXPECT_EQ(OwnFieldNames(*type), c.fields);
        EXPECT_NE(type->Create(), nullptr);
    }
}

TEST_F(ReactionsTypesTest, TheBindableOperationsAreFoundByNameAndArgument) {
    const struct {
        const char* type;
        const char* method;
        // The argument kind is part of the lookup, because one name can stand for two methods:
        // ReactionBase has PointFinished both without an argument and with a float.
        ArgumentKind argument;
    } cases[] = {
        {"ReactionBase", "PointStart", ArgumentKind::None},   {"ReactionBase", "PointOut", ArgumentKind::None},
        {"ReactionBase", "PointFinished", ArgumentKind::None}, {"ReactionBase", "PointFinished", ArgumentKind::Float},
        {"ReactionBase", "PointHovering", ArgumentKind::None}, {"ReactionLight", "SetLight", ArgumentKind::Int},
        {"ReactionTV", "PointFinished", ArgumentKind::Float},  {"LockerCaller", "Call", ArgumentKind::None},
        {"PartitionCaller", "Call", ArgumentKind::None},       {"AnimatorWait", "Call", ArgumentKind::None},
        {"SmartphoneController", "WifiStateSwitch", ArgumentKind::None},
        {"PillowSwticher", "Swtich", ArgumentKind::None},      {"WindowColorController", "AddLevel", ArgumentKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.method);
        EXPECT_NE(TypeRegistry::Global().Find(c.type)->FindMethod(c.method, c.argument), nullptr);
    }
}

TEST_F(ReactionsTypesTest, TheScalarFieldsStartAtTheirDefaults) {
    const struct {
        const char* type;
        const char* field;
        // The type must match as well as the value: 3.0f, 0 and false are held as float, int and
        // bool, so writing 3 for a float field would fail. For the same reason "Call" is wrapped
        // in std::string, as a bare literal would be held as a const char*.
        std::any value;
    } cases[] = {
        {"ReactionBase", "isFinished", false},     {"ReactionBase", "outImmediately", false},
        {"ReactionFood", "TweenTime", 3.0f},       {"ReactionLight", "id", 0},
        {"ReactionTV", "PlayTime", 6.0f},          {"LockerCaller", "waitTime", 3.0f},
        {"PartitionCaller", "waitTime", 3.0f},     {"AnimatorWait", "waitTime", 3.0f},
        {"AnimatorWait", "CallMethod", std::string("Call")}, {"SmartphoneController", "WifiState", false},
        {"WindowColorController", "Level", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const TypeInfo* type = TypeRegistry::Global().Find(c.type);
        // A newly created component that nothing has configured, so the field read from it still
        // has its default.
        std::unique_ptr<Component> made = type->Create();
        const std::any value = type->FindField(c.field)->GetFrom(*made);
        EXPECT_TRUE(SameValue(value, c.value));
    }
}

/// A cabin file whose hot spots bind the reactions by name: "Plain" finishes through
/// PointFinished(), "Timed" through PointFinished(2), and "Plain" starts and leaves the
/// meal reaction.
const char* kCabin = R"({"name": "Cabin", "objects": [
    {"name": "Registry", "components": [{"type": "PointManager", "PointList": ["Registry/Seat"]}],
     "children": [{"name": "Seat", "components": [{"type": "CanvasGroup"}, {"type": "BoxCollider"},
                                                  {"type": "PointObj"}]}]},
    {"name": "Plain", "components": [{"type": "InputTrigger",
        "OnStart": [{"target": "Food", "method": "PointStart"}],
        "OnLeave": [{"target": "Food", "method": "PointOut"}],
        "OnFinished": [{"target": "Food", "method": "PointFinished"},
                       {"target": "Lights", "method": "PointFinished"},
                       {"target": "Screen", "method": "PointFinished"}]}]},
    {"name": "Timed", "components": [{"type": "InputTrigger",
        "OnFinished": [{"target": "Food", "method": "PointFinished", "arg": 2},
                       {"target": "Lights", "method": "PointFinished", "arg": 2},
                       {"target": "Screen", "method": "PointFinished", "arg": 2.0}]}]},
    {"name": "Food", "components": [{"type": "Animator"},
        {"type": "ReactionFood", "animator": "Food", "FoodWindow": "Tray", "pm": "Registry", "TweenTime": 4}]},
    {"name": "Tray", "components": [{"type": "Animator"}]},
    {"name": "Lights", "components": [{"type": "Animator"},
        {"type": "ReactionLight", "animator": "Lights", "LightsValue": [1, 2], "id": 1, "pm": "Registry",
         "spLight": "Lamp", "outImmediately": true}]},
    {"name": "Lamp", "components": [{"type": "Light", "intensity": 0.5}]},
    {"name": "Screen", "components": [{"type": "Animator"},
        {"type": "ReactionTV", "animator": "Screen", "black": "Black", "PlayTime": 1, "pm": "Registry"}]},
    {"name": "Black"}
]})";

TEST_F(ReactionsTypesTest, ACabinFileBindsEachReactionsOwnFormOfTheFinish) {
    Scene& scene = world.load(kCabin);
    auto find = [&](const char* path) { return scene.FindByPath(path); };
    auto* food = find("Food")->GetComponent<ReactionFood>();
    auto* lights = find("Lights")->GetComponent<ReactionLight>();
    auto* tv = find("Screen")->GetComponent<ReactionTV>();
    auto* seat = find("Registry/Seat")->GetComponent<BoxCollider>();
    // The scene file gives the animators no controller. Each gets one with "Call" and "Out" here,
    // before any event fires, so that Took has triggers to read.
    for (const char* name : {"Food", "Tray", "Lights", "Screen"})
        find(name)->GetComponent<Animator>()->runtimeAnimatorController = &ReactionController();
    Time::SetFixedDeltaTime(1.0f);  // the sky blend in four frames
    auto& sky = AssetStore::Global().Create<Material>();
    // The sky and its textures are not in the file either. Two textures match the two LightsValue
    // entries, so a finish from id 1 wraps to 0.
    lights->skybox = &sky;
    lights->textures = {&AssetStore::Global().Create<Cubemap>(2), &AssetStore::Global().Create<Cubemap>(2)};
    // TweenTime is 3 and outImmediately false by default, so these values can only come from the
    // file. The lamp's 0.5 shows that "Lamp" was resolved to the Light on that object.
    EXPECT_EQ(food->TweenTime, 4.0f);
    EXPECT_TRUE(lights->outImmediately);
    EXPECT_EQ(lights->spLight->intensity, 0.5f);
    world.step();

    // The arguments 2 and 2.0 both bind to the float form. For the meal and the screen that is
    // just a hold of 2 s, while the lighting also starts its blend from scene 1 to scene 0.
    find("Timed")->GetComponent<InputTrigger>()->OnFinished.Invoke();
    EXPECT_TRUE(food->isFinished && lights->isFinished && tv->isFinished) << "every reaction holds";
    EXPECT_FALSE(Took(*food->FoodWindow, "Call")) << "the meal tray starts only through PointFinished()";
    EXPECT_TRUE(find("Black")->activeSelf()) << "the screen starts only through PointFinished()";
    EXPECT_EQ(lights->id, 0) << "the lighting steps through PointFinished(float)";
    // Only the lighting switches the hot spots off here, since the timed finish of the other two
    // leaves them alone.
    EXPECT_FALSE(seat->enabled());
    // 24 frames cover the hold of 16 and the four frames of the sky blend, so nothing from this
    // finish is still running when the next one is fired.
    world.step(3 * kFramesPerSecond);
    EXPECT_TRUE(seat->enabled());
    EXPECT_FALSE(food->isFinished || lights->isFinished || tv->isFinished);

    auto* plain = find("Plain")->GetComponent<InputTrigger>();
    plain->OnFinished.Invoke();
    EXPECT_TRUE(Took(*food->FoodWindow, "Call"));
    EXPECT_FALSE(find("Black")->activeSelf());
    EXPECT_EQ(lights->id, 0) << "PointFinished() does nothing on the lighting";
    EXPECT_FALSE(lights->isFinished);
    // The outgoing sky of the step from 1 to 0 is still in place. Had PointFinished() stepped the
    // lighting again, textures[0] would be here.
    EXPECT_EQ(sky.GetTexture("_TargetSkybox").get(), lights->textures[1].get()) << "from the timed finish only";
    EXPECT_FALSE(seat->enabled());
    // 32 frames are the 4 s of TweenTime from the file, and the screen's PlayTime of 1 s ends
    // within them. The end of the meal sequence leaves an "Out" on the food animator that is
    // deliberately not taken here.
    world.step(4 * kFramesPerSecond);
    EXPECT_TRUE(seat->enabled());

    // The focus calls run the OnStart and OnLeave bindings, so this goes through PointStart and
    // PointOut by name. The start has to clear the "Out" left by the meal sequence, or the check
    // after 15 frames would find it.
    plain->On_FocusStart(nullptr);
    EXPECT_TRUE(Took(*food->animator, "Call"));
    plain->On_FocusLeave();
    world.step(2 * kFramesPerSecond - 1);
    EXPECT_FALSE(Took(*food->animator, "Out")) << "the start reset the tray sequence's Out";
    // The 16th frame completes the 2 s delay that applies because no "VRMode" is stored.
    world.step();
    EXPECT_TRUE(Took(*food->animator, "Out")) << "the hand-held leave of the base";
}

}  // namespace
