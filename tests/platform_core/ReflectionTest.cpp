/*
 * Exercises runtime reflection on a small class chain, and the event lists that call methods found
 * through it. The test types describe their members in static Reflect functions, and the fixture
 * adds them to the process-wide registry before each test. The tests then look up type information
 * by name, by type or from a live object, and read, write or call members through it. Values
 * travel in std::any, so compound ones are copied out, changed and written back.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "support/TestWorld.h"

namespace {

// A plain struct that is no component, used to show that a field can hold a user-defined compound
// value.
struct Pair {
    float ff = 1;
    int ii = 2;
    static void Reflect(TypeBuilder<Pair>& type) { type.field("ff", &Pair::ff).field("ii", &Pair::ii); }
};

// Both methods write to the calls journal, so a test can see which override ran, in what order and
// with which argument.
class Base : public Component {
public:
    float speed = 1;
    std::vector<std::string> calls;
    virtual void Ping() { calls.push_back("Base.Ping"); }
    void Take(int value) { calls.push_back("Take " + std::to_string(value)); }
    float level() const { return level_; }
    void SetLevel(float value) { level_ = value; }

    static void Reflect(TypeBuilder<Base>& type) {
        type.field("speed", &Base::speed)
            .property("level", &Base::level, &Base::SetLevel)
            .method("Ping", &Base::Ping)
            .method("Take", &Base::Take);
    }

protected:
    float level_ = 0;
};

class Derived : public Base {
public:
    // Static, so a value written by a test stays for the rest of the process; no test relies on
    // the initial 7.
    inline static int instances = 7;
    double weight = 2;
    std::vector<float> samples{5, 4, 3};
    Vector3 offset{};
    Pair pair;
    EventList OnDone;
    EventList AlsoOnDone;

    void Ping() override { calls.push_back("Derived.Ping"); }
    // Hides Base::level instead of overriding it, since that one is not virtual. Doubling makes
    // the two tell apart: with level_ at 3 this gives 6 and the base version 3.
    float level() const { return level_ * 2; }

    static void Reflect(TypeBuilder<Derived>& type) {
        type.staticField("instances", &Derived::instances)
            .field("weight", &Derived::weight)
            .field("samples", &Derived::samples)
            .field("offset", &Derived::offset)
            .field("pair", &Derived::pair)
            .field("OnDone", &Derived::OnDone)
            .property("level", &Derived::level);  // redeclared: listed once
    }

private:
    int hidden_ = 0;
    friend struct DerivedAccess;
};

// The second template argument names the base type. It links Derived to Base and Base to
// Component, which inherited lookups and IsA depend on.
void RegisterTestTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Add<Pair>("Test::Pair");
    registry.Add<Base, Component>("Test::Base");
    registry.Add<Derived, Base>("Test::Derived");
}

std::vector<std::string> Names(const auto& members) {
    std::vector<std::string> names;
    for (const auto* member : members) names.push_back(member->name);
    return names;
}

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
    TestWorld world;
};

TEST_F(ReflectionTest, FieldsListOwnFirstThenBasesAndPropertiesOnce) {
    const TypeInfo* type = TypeRegistry::Global().Find("Test::Derived");
    ASSERT_NE(type, nullptr);
    // Order matters here: Derived's fields in the order Reflect adds them, then Base's speed. The
    // later test that takes Fields()[0] of a type relies on the same declaration order.
    EXPECT_EQ(Names(type->Fields()),
              (std::vector<std::string>{"instances", "weight", "samples", "offset", "pair", "OnDone", "speed"}));
    EXPECT_TRUE(type->Fields()[0]->isStatic);
    // Both Derived and Base declare level, yet it appears once. The enabled property is declared
    // by neither of them, so it is inherited from further up the chain.
    EXPECT_EQ(Names(type->Properties()), (std::vector<std::string>{"level", "enabled"}));
    EXPECT_EQ(type->FindField("samples")->kind, ValueKind::FloatArray);
    EXPECT_EQ(type->FindField("offset")->kind, ValueKind::Compound);
    EXPECT_EQ(type->FindField("weight")->kind, ValueKind::Double);
    EXPECT_TRUE(type->IsA(*TypeRegistry::Global().Of<Component>()));
}

TEST_F(ReflectionTest, CompoundValuesAreCopiedAndWrittenBack) {
    Derived& derived = world.create("d").AddComponent<Derived>();
    const TypeInfo* type = derived.GetType();
    const FieldInfo* offset = type->FindField("offset");

    std::any value = offset->GetFrom(derived);
    const TypeInfo* vectorType = offset->ValueTypeInfo();
    ASSERT_NE(vectorType, nullptr);
    const FieldInfo* x = vectorType->Fields()[0];
    EXPECT_EQ(x->name, "x");
    // ValuePointer gives access to the Vector3 held inside the any, so this changes the local copy
    // only. The object sees 4.5 once SetOn writes the whole vector back.
    x->set(vectorType->ValuePointer(value), std::any(4.5f));
    EXPECT_EQ(derived.offset.x, 0.0f);  // the read was a copy
    offset->SetOn(derived, value);
    EXPECT_EQ(derived.offset.x, 4.5f);

    // The same round trip with a struct registered by this test, to show that nothing depends on
    // the built-in vector type.
    std::any pair = type->FindField("pair")->GetFrom(derived);
    const TypeInfo* pairType = TypeRegistry::Global().Of<Pair>();
    pairType->Fields()[0]->set(pairType->ValuePointer(pair), std::any(9.0f));
    type->FindField("pair")->SetOn(derived, pair);
    EXPECT_EQ(derived.pair.ff, 9.0f);
}

TEST_F(ReflectionTest, PropertiesOfTheMostDerivedDeclarationAndBaseFieldsThroughDerivedObjects) {
    Derived& derived = world.create("d").AddComponent<Derived>();
    derived.SetLevel(3);
    const TypeInfo* type = derived.GetType();
    // The getter of the most derived declaration must win: 3 * 2 = 6. A result of 3 would mean
    // that Base's getter was called.
    EXPECT_EQ(std::any_cast<float>(type->FindProperty("level")->GetFrom(derived)), 6.0f);
    type->FindField("speed")->SetOn(derived, std::any(2.5f));
    EXPECT_EQ(derived.speed, 2.5f);
    // A static field takes the same call as an instance field, but the value lands in the class
    // variable.
    type->FindField("instances")->SetOn(derived, std::any(8));
    EXPECT_EQ(Derived::instances, 8);
}

TEST_F(ReflectionTest, MethodsDispatchVirtuallyAndEventListsShareIdentity) {
    Derived& derived = world.create("d").AddComponent<Derived>();
    const TypeInfo* base = TypeRegistry::Global().Of<Base>();
    // The method is looked up on Base while the target is a Derived. Calling it must still reach
    // the override, hence Derived.Ping in the journal.
    derived.OnDone.AddEntry({Ref<Object>(&derived), base->FindMethod("Ping"), {}});
    derived.OnDone.AddEntry({Ref<Object>(&derived), base->FindMethod("Take", ArgumentKind::Int), EventArgument(5)});
    int runtimeCalls = 0;
    derived.OnDone.AddListener([&] { ++runtimeCalls; });

    // Assignment shares the underlying list, so the listener added through AlsoOnDone also runs
    // when OnDone is invoked: 1 + 10 = 11.
    derived.AlsoOnDone = derived.OnDone;  // one list, two fields
    EXPECT_TRUE(derived.AlsoOnDone.SameListAs(derived.OnDone));
    derived.AlsoOnDone.AddListener([&] { runtimeCalls += 10; });
    derived.OnDone.Invoke();
    EXPECT_EQ(derived.calls, (std::vector<std::string>{"Derived.Ping", "Take 5"}));
    EXPECT_EQ(runtimeCalls, 11);
    EXPECT_FALSE(EventList().SameListAs(derived.OnDone));
}

TEST_F(ReflectionTest, EventListSkipsDestroyedTargetsAndSurvivesAThrowingEntry) {
    Derived& keeper = world.create("keeper").AddComponent<Derived>();
    Derived& doomed = world.create("doomed").AddComponent<Derived>();
    const MethodInfo* ping = TypeRegistry::Global().Of<Base>()->FindMethod("Ping");
    EventList list;
    list.AddEntry({Ref<Object>(&doomed), ping, {}});
    list.AddListener([] { throw MissingReference("gone"); });
    list.AddEntry({Ref<Object>(&keeper), ping, {}});
    // Destroyed after its entry was added, so the list holds a reference to a dead target when it
    // is invoked.
    Object::DestroyImmediate(&doomed.sceneObject());
    list.Invoke();
    // Reaching keeper proves two things at once: the entry with the dead target was passed over,
    // and the exception of the listener before it did not end the loop.
    EXPECT_EQ(keeper.calls, (std::vector<std::string>{"Derived.Ping"}));
    EXPECT_TRUE(Log::Contains("gone"));
}

}  // namespace
