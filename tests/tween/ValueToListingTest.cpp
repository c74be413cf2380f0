/*
 * Checks how ValueToAction lists the fields and properties of a registered component type, and how
 * a position in such a list picks the member that a tween writes. The fixture registers the types
 * in the global registry, and Action() puts a ValueToAction on an object of its own, aimed at a
 * target. Tests then either compare getField and getProperty results by name, or call Play, step
 * the world through the tween and read the driven value. The order of registration matters
 * throughout, because IndexLayer selects by list position and not by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/TypeRegistry.h"
#include "support/TestWorld.h"
#include "tween/TweenProbe.h"
#include "tween/ValueToAction.h"
#include "tween/ValueToDemo.h"

namespace {

using Quenlar::EaseType;
using Quenlar::ValueToAction;
using Quenlar::ValueType;
// Inside a test body the name Test is the test's base class, so the demo gets an alias.
using Demo = ::Test::ValueToDemo;

// Base half of the listing pair. It offers one member of each sort that the rules treat
// differently on a base: a static, a public field, a private field and a property that the derived
// class declares again.
class ListingBase : public Component {
public:
    inline static float baseShared = 0;
    float speed = 1;
    double hiddenWeight = 0;
    float level() const { return 1; }
    void SetLevel(float) {}

    static void Reflect(TypeBuilder<ListingBase>& type) {
        type.staticField("baseShared", &ListingBase::baseShared)
            .field("speed", &ListingBase::speed)
            .privateField("hiddenWeight", &ListingBase::hiddenWeight)
            .property("level", &ListingBase::level, &ListingBase::SetLevel);
    }
};

// The fields mix types on purpose: the float filter keeps float, double and std::vector<float>
// members, and drops the string, the int and the bool property.
class ListingDerived : public ListingBase {
public:
    // Statics belong to the process and not to a world, so whatever a tween writes here is still
    // there when the next test starts.
    inline static int count = 0;
    inline static float share = 0;
    inline static float internalShare = 0;
    std::string label;
    std::vector<float> samples{1};
    double weight = 0;
    float secret = 0;
    float level() const { return 2; }  // redeclared
    bool flag() const { return true; }

    // The order of these calls is the order the tests expect from getField, with statics and
    // instance fields interleaved. The false after internalShare marks it as not public, which
    // keeps it out of the lists. Adding or moving a field shifts the positions used in IndexLayer.
    static void Reflect(TypeBuilder<ListingDerived>& type) {
        type.field("label", &ListingDerived::label)
            .staticField("count", &ListingDerived::count)
            .field("samples", &ListingDerived::samples)
            .staticField("share", &ListingDerived::share)
            .staticField("internalShare", &ListingDerived::internalShare, false)
            .field("weight", &ListingDerived::weight)
            .privateField("secret", &ListingDerived::secret)
            .property("level", &ListingDerived::level)
            .property("flag", &ListingDerived::flag);
    }
};

using Names = std::vector<std::string>;

// An absent list and an empty one both come back as no names, so tests that must tell them apart
// look at has_value() themselves.
template <class Member>
Names NamesOf(const std::optional<std::vector<const Member*>>& list) {
    Names names;
    if (list)
        for (const Member* member : *list) names.push_back(member->name);
    return names;
}

class ValueToListingTest : public ::testing::Test {
protected:
    // Runs before each test, although the registry is global, so the same types are added again
    // when several tests share a process. ListingBase goes in before ListingDerived, which names
    // it as its base.
    void SetUp() override {
        RegisterTweenTestTypes();
        TypeRegistry::Global().Add<ListingBase, Component>("ListingBase");
        TypeRegistry::Global().Add<ListingDerived, ListingBase>("ListingDerived");
        world.step();
    }

    // Sets nothing but the target, which may be null; the other members keep their defaults until
    // a test changes them.
    ValueToAction& Action(Component* target) {
        auto& action = world.create("Tween").AddComponent<ValueToAction>();
        action.TargetComponent = target;
        return action;
    }
    static const TypeInfo* Type(const char* name) { return TypeRegistry::Global().Find(name); }

    // With steps of 0.25, a tween of length 1 takes four steps, hence the world.step(4) calls
    // below.
    TestWorld world{0.25};
};

TEST_F(ValueToListingTest, DemoMembersAreListedInDeclarationOrderWithAndWithoutTheFloatFilter) {
    auto& demo = world.create("Demo").AddComponent<Demo>();
    ValueToAction& action = Action(&demo);
    const TypeInfo* type = Type("Test::ValueToDemo");
    ASSERT_NE(type, nullptr);

    EXPECT_EQ(NamesOf(action.getField(type, false)),
              (Names{"tt", "easetype", "Curve", "FloatArray", "v2", "testt", "v3", "TTransform"}));
    EXPECT_TRUE(action.SelectItem);
    // The vectors and the curve are dropped although they hold floats inside; a float array counts
    // as a float member.
    EXPECT_EQ(NamesOf(action.getField(type, true)), (Names{"tt", "FloatArray"}));
    // "enabled" is not the demo's own: it comes from the component base and so stands last. As it
    // is no float, the next check loses it.
    EXPECT_EQ(NamesOf(action.getProperty(type, false)), (Names{"t", "easetype2", "enabled"}));
    EXPECT_EQ(NamesOf(action.getProperty(type, true)), (Names{"t"}));
    EXPECT_TRUE(action.SelectItem);
    // The type argument decides what is listed. The target is still the demo here and only has to
    // exist.
    EXPECT_EQ(NamesOf(action.getField(Type("Test::test"), false)), (Names{"ff", "ii"}));
}

// Own members come first in registration order, then the base's. For ListingDerived that puts
// "speed" last, and "level", declared in both classes, appears once.
TEST_F(ValueToListingTest, OwnPublicFieldsAndOwnStaticsComeFirstThenBaseFieldsAndPropertiesOnce) {
    auto& derived = world.create("Derived").AddComponent<ListingDerived>();
    ValueToAction& action = Action(&derived);
    const TypeInfo* type = Type("ListingDerived");

    // Private fields and statics, and the base's statics, are not listed.
    EXPECT_EQ(NamesOf(action.getField(type, false)), (Names{"label", "count", "samples", "share", "weight", "speed"}));
    EXPECT_EQ(NamesOf(action.getField(type, true)), (Names{"samples", "share", "weight", "speed"}));
    EXPECT_EQ(NamesOf(action.getProperty(type, false)), (Names{"level", "flag", "enabled"}));
    // The derived "level" is registered without a setter and is still listed, so being writable is
    // no condition for a property to appear.
    EXPECT_EQ(NamesOf(action.getProperty(type, true)), (Names{"level"}));
    EXPECT_EQ(action.getProperty(type, true)->front()->owner, type);  // the redeclaration
    // Asked about directly, ListingBase does list its own static, which was left out when it was
    // merely the base.
    EXPECT_EQ(NamesOf(action.getField(Type("ListingBase"), false)), (Names{"baseShared", "speed"}));
}

// The filtered list is samples 0, share 1, weight 2, speed 3, so position 1 must reach the static.
// The weight check catches a selection that is one too far.
TEST_F(ValueToListingTest, AStaticFieldIsDrivenByItsListPosition) {
    auto& derived = world.create("Derived").AddComponent<ListingDerived>();
    ValueToAction& action = Action(&derived);
    action.IndexLayer = {0, 1, 0, 0};  // "share" in the float-filtered list
    action.SelectItem = true;
    action.Play(0, 8, 1, EaseType::Linear);
    world.step(4);
    EXPECT_EQ(ListingDerived::share, 8.0f);
    EXPECT_EQ(derived.weight, 0.0);
}

TEST_F(ValueToListingTest, AnEmptyListClearsSelectItemAndThenPlayWritesNothing) {
    SceneObject& panel = world.create("Panel", SceneObject::TransformKind::Rect);
    ValueToAction& action = Action(&panel.transform());
    action.SelectItem = true;
    // RectTransform has properties but no float ones, so the result is a list without entries,
    // unlike the absent result for a missing target. This call also clears SelectItem, which the
    // Play below depends on.
    auto floats = action.getProperty(Type("RectTransform"), true);
    ASSERT_TRUE(floats.has_value());
    EXPECT_TRUE(floats->empty());
    EXPECT_FALSE(action.SelectItem);

    action.TypeIndex = 0;
    action.valueType = ValueType::other;
    action.IndexLayer = {0, 0, 0, 0};
    action.Play(0, 8, 1, EaseType::Linear);
    // Checked before any step: the coroutine has already ended inside Play. A write would have
    // left 8 in the panel's x.
    EXPECT_FALSE(action.coro.IsRunning());
    world.step(4);
    EXPECT_EQ(static_cast<RectTransform&>(panel.transform()).anchoredPosition.x, 0.0f);
}

TEST_F(ValueToListingTest, AMissingTargetIsWarnedAboutClearsSelectItemAndListsNothing) {
    auto& probe = world.create("Probe").AddComponent<TweenProbe>();
    ValueToAction& action = Action(nullptr);
    const TypeInfo* type = Type("TweenProbe");

    action.SelectItem = true;
    EXPECT_FALSE(action.getField(type, false).has_value());
    EXPECT_FALSE(action.SelectItem);
    // Set again because the call above cleared it; otherwise the next check would pass whatever
    // getProperty did.
    action.SelectItem = true;
    EXPECT_FALSE(action.getProperty(type, true).has_value());
    EXPECT_FALSE(action.SelectItem);

    action.TargetComponent = &probe;  // a destroyed target counts as missing
    Object::DestroyImmediate(&probe.sceneObject());
    EXPECT_FALSE(action.getField(type, true).has_value());
    // One warning for each of the three listing calls, in the log of this world's run. The Play
    // that follows must not add a fourth.
    EXPECT_EQ(Log::Texts(Log::Level::Warning), (Names{"TargetComponent is null", "TargetComponent is null",
                                                       "TargetComponent is null"}));

    action.Play(0, 8, 1, EaseType::Linear);
    EXPECT_FALSE(action.coro.IsRunning());  // ended at its first step
    EXPECT_EQ(Log::Texts(Log::Level::Warning).size(), 3u);
}

// The list depends on TargetObject, not on TargetComponent, which stays null here. The transform
// comes first, then the components in the order they were added.
TEST_F(ValueToListingTest, ComponentsOfTheTargetObjectInOrderOrNothing) {
    SceneObject& object = world.create("Holder");
    auto& demo = object.AddComponent<Demo>();
    auto& probe = object.AddComponent<TweenProbe>();
    ValueToAction& action = Action(nullptr);
    EXPECT_FALSE(action.getComponent().has_value());
    action.TargetObject = &object;
    EXPECT_EQ(action.getComponent(),
              (std::vector<Component*>{&object.transform(), &demo, &probe}));
}

// Scene data refers to these types and fields by name, so renaming or reordering a registration
// shows up here.
TEST_F(ValueToListingTest, RegisteredNamesFieldsEnumeratorsAndMethods) {
    const TypeInfo* action = Type("Quenlar::ValueToAction");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->IsComponent());
    Names fields;
    for (const FieldInfo* field : action->Fields()) fields.push_back(field->name);
    EXPECT_EQ(fields, (Names{"TargetObject", "TargetComponent", "TypeIndex", "ArrayIndex", "SelectItem", "StartValue",
                             "EndValue", "TimeValue", "easeType", "valueType", "coro", "PingPong", "Loop",
                             "IndexLayer"}));
    for (const char* method : {"Play", "Stop", "InitIndexLayer"})
        EXPECT_NE(action->FindMethod(method, ArgumentKind::None), nullptr) << method;

    const TypeInfo* valueType = Type("Quenlar::ValueType");
    ASSERT_NE(valueType, nullptr);
    EXPECT_EQ(valueType->Enumerators(),
              (std::vector<std::pair<std::string, int>>{{"_float", 0}, {"_float_array", 1}, {"other", 2}}));
    const TypeInfo* easeType = Type("Quenlar::EaseType");
    ASSERT_NE(easeType, nullptr);
    // The values run from 0 to 30, and position equals value: entry 28 is InBack with value 28.
    ASSERT_EQ(easeType->Enumerators().size(), 31u);
    EXPECT_EQ(easeType->Enumerators()[28], (std::pair<std::string, int>{"InBack", 28}));
    EXPECT_TRUE(Type("Test::ValueToDemo")->IsComponent());
}

// Position 6 in the demo's unfiltered fields is v3: tt 0, easetype 1, Curve 2, FloatArray 3, v2 4,
// testt 5, v3 6. The tween takes x from 2 to 6 while y and z keep the 1 and 2 from the scene, and
// the demo's position follows v3.
TEST_F(ValueToListingTest, ASceneAimsATweenAtTheDemoVectorAndItMovesTheDemoAlongX) {
    Scene& scene = world.load(R"({"name": "Tour", "objects": [
        {"name": "Demo", "components": [{"type": "Test::ValueToDemo", "v3": [0, 1, 2]}]},
        {"name": "Tween", "components": [{"type": "Quenlar::ValueToAction",
            "TargetComponent": {"object": "Demo", "component": "Test::ValueToDemo"},
            "SelectItem": true, "StartValue": 2, "EndValue": 6, "TimeValue": 1, "easeType": "Linear",
            "valueType": "other", "IndexLayer": [0, 6, 0, 0], "Loop": false}]}
    ]})");
    auto* action = scene.FindByPath("Tween")->GetComponent<ValueToAction>();
    SceneObject* demo = scene.FindByPath("Demo");
    ASSERT_NE(action, nullptr);
    // The scene leaves TypeIndex out, so this is its default.
    EXPECT_EQ(action->TypeIndex, 0);
    action->Play();
    // One step more than the four that the tween lasts, so the final value has also reached the
    // transform.
    world.step(5);
    const Vector3 position = demo->transform().position();
    EXPECT_EQ(position.x, 6.0f);
    EXPECT_EQ(position.y, 1.0f);
    EXPECT_EQ(position.z, 2.0f);
}

}  // namespace
