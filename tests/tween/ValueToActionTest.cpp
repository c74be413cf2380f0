/*
 * Runs ValueToAction inside a TestWorld and checks what it writes to other components frame by
 * frame. The fixture's Aim points a new action at a member of a target, Play writes the first
 * value at once, and each world.step moves the tween on by a quarter second, so a one-second tween
 * ends on the fourth step. Tests then read the member directly, or read the probe's recorded
 * `gain` writes through Record when the number and order of writes matter. The later tests cover
 * selections that are refused with a warning, a target that disappears, and durations of zero or
 * less.
 */
#include "tween/ValueToAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"
#include "tween/TweenProbe.h"
#include "tween/ValueTo.h"
#include "tween/ValueToDemo.h"

namespace {

using Quenlar::EaseType;
using Quenlar::ValueTo;
using Quenlar::ValueToAction;
using Quenlar::ValueType;
// Inside a test body the name Test is the test's base class, so the demo gets an alias.
using Demo = ::Test::ValueToDemo;

// Quarter-second frames keep the elapsed time exact in single precision.
constexpr double kFrame = 0.25;

using Writes = std::vector<std::vector<float>>;

// The margin absorbs the rounding of positions and angles that pass through parent transforms and
// quaternions; `what` names the quantity in a failure.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class ValueToActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before any action is made, because members are addressed by their
        // position in the registered lists.
        RegisterTweenTestTypes();
        world.step();
    }

    /// A tween aimed at a member of `target`, set up as scene data would set it.
    ValueToAction& Aim(Component& target, int typeIndex, ValueType kind, std::vector<int> layer) {
        auto& action = world.create("Tween").AddComponent<ValueToAction>();
        action.TargetComponent = &target;
        action.TypeIndex = typeIndex;
        action.valueType = kind;
        // Entry 1 picks the member from the list that TypeIndex selects (0 for fields, 1 for
        // properties), entry 2 an array element and entry 3 an inner field. On a plain Transform,
        // entries 2 and 3 are the quantity and the axis instead.
        action.IndexLayer = std::move(layer);
        action.SelectItem = true;
        return action;
    }
    TweenProbe& Probe(const std::string& name = "Probe") { return world.create(name).AddComponent<TweenProbe>(); }
    /// The probe's `gain` property, where every write is recorded.
    ValueToAction& AimAtGain(TweenProbe& probe) { return Aim(probe, 1, ValueType::_float, {0, 0, 0, 0}); }

    /// The writes of the call that started the tween, then of each following frame.
    Writes Record(TweenProbe& probe, int frames) {
        // Row 0 holds what was written before the first step, that is inside Play, so the result
        // has frames + 1 rows. A frame without a write gives an empty row, which keeps row numbers
        // and frame numbers aligned.
        Writes writes{probe.TakeGainWrites()};
        for (int i = 0; i < frames; ++i) {
            world.step();
            writes.push_back(probe.TakeGainWrites());
        }
        return writes;
    }

    // The log is shared, so a test that counts warnings per case has to clear it between cases.
    static std::vector<std::string> Warnings() { return Log::Texts(Log::Level::Warning); }

    TestWorld world{kFrame};
};

TEST_F(ValueToActionTest, FloatFieldStartsAtTheStartRisesAndEndsOnceTheDurationHasPassed) {
    TweenProbe& probe = Probe();
    // Differs from the start value, so the 0 read after Play can only have come from the tween's
    // own write.
    probe.level = -3;
    ValueToAction& action = Aim(probe, 0, ValueType::_float, {0, 0, 0, 0});
    action.Play(0, 10, 1, EaseType::Linear);
    EXPECT_EQ(probe.level, 0.0f);  // written inside Play, in the frame it was called
    // The values are 10 * 0.25, 10 * 0.5 and 10 * 0.75, all exact in float, so they can be
    // compared without a tolerance.
    for (float expected : {2.5f, 5.0f, 7.5f}) {
        world.step();
        EXPECT_EQ(probe.level, expected);
        EXPECT_TRUE(action.coro.IsRunning());
    }
    // Four quarter seconds add up to exactly 1, which ends the pass in this frame and not one
    // later.
    world.step();
    EXPECT_EQ(probe.level, 10.0f);
    EXPECT_FALSE(action.coro.IsRunning());
    EXPECT_TRUE(Warnings().empty());
}

TEST(ValueToActionAtSixtyFrames, FollowsTheScaledGameTimeAndLandsOnTheEndValue) {
    TestWorld world;  // 1/60 s frames: the summed frame times are not exact
    RegisterTweenTestTypes();
    world.step();
    TweenProbe& probe = world.create("Probe").AddComponent<TweenProbe>();
    auto& action = world.create("Tween").AddComponent<ValueToAction>();
    action.TargetComponent = &probe;
    action.SelectItem = true;
    action.Play(0, 10, 1, EaseType::Linear);
    Time::SetTimeScale(0.5f);  // half speed: two seconds of frames for one of game time

    float previous = probe.level;
    int frames = 0;
    // The cap keeps a routine that never ends from hanging the test; the frame count is checked
    // afterwards.
    while (action.coro.IsRunning() && frames < 200) {
        world.step();
        ++frames;
        // Each frame adds 1/60 s at half speed, that is 1/120 s of game time.
        const float elapsed = static_cast<float>(frames) / 120.0f;
        // The last frame lands on the end value itself and not on a point of the line, so it is
        // left out of the comparison.
        if (probe.level != 10.0f) {
            EXPECT_GT(probe.level, previous);
            EXPECT_NEAR(probe.level, 10.0f * elapsed, 1e-3f);
        }
        previous = probe.level;
    }
    EXPECT_EQ(probe.level, 10.0f);
    EXPECT_GE(frames, 120);
    // The summed frame times may fall just short of 1 after 120 frames, in which case one more
    // frame is needed.
    EXPECT_LE(frames, 121);
}

struct PassCase {
    const char* name;
    bool pingPong;
    bool loop;
    // Whether the routine still runs once all expected rows have been recorded, which is so just
    // for the looping cases.
    bool runningAfter;
};

TEST_F(ValueToActionTest, PassesWriteEveryFrameAndPingPongAndLoopChainThemWithinAFrame) {
    // InExpo over 1024 gives e(0) = 1024 / 1024 = 1 and e(0.5) = 32, so each step of a pass has a
    // distinct value and a first write that skipped the curve would show as 0.
    auto e = [](float x) { return ValueTo::to(0, 1024, x, EaseType::InExpo); };
    ASSERT_EQ(e(0), 1.0f);  // ease(0) differs from the start value
    const std::vector<float> forward[] = {{e(0)}, {e(0.25f)}, {e(0.5f)}, {e(0.75f)}};
    const std::vector<float> backward[] = {{e(0.75f)}, {e(0.5f)}, {e(0.25f)}};

    const PassCase cases[] = {{"once", false, false, false},
                              {"ping-pong", true, false, false},
                              {"loop", false, true, true},
                              {"ping-pong loop", true, true, true}};
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenProbe& probe = Probe();
        ValueToAction& action = AimAtGain(probe);
        action.PingPong = c.pingPong;
        action.Loop = c.loop;

        // One row per frame: the write inside Play, then the frames at 0.25, 0.5 and 0.75. The
        // fourth frame, where the pass ends, is added below.
        Writes expected(forward, forward + 4);
        if (!c.pingPong) {
            // When a looping pass ends, the next one starts in the same frame, so that row holds
            // both e(1) and e(0). The new pass therefore reaches 0.25 on the very next frame and
            // no time is lost between passes.
            expected.push_back(c.loop ? std::vector<float>{e(1), e(0)} : std::vector<float>{e(1)});
            expected.push_back(c.loop ? std::vector<float>{e(0.25f)} : std::vector<float>{});
        } else {
            // At the turn the forward pass writes its end and the backward pass its start, which
            // are the same value, so e(1) appears twice in one row.
            expected.push_back({e(1), e(1)});
            expected.insert(expected.end(), backward, backward + 3);
            // The backward pass ends on e(0), not on the start value 0. With a loop the following
            // forward pass adds its own e(0) in the same frame.
            expected.push_back(c.loop ? std::vector<float>{e(0), e(0)} : std::vector<float>{e(0)});
            expected.push_back(c.loop ? std::vector<float>{e(0.25f)} : std::vector<float>{});
        }

        action.Play(0, 1024, 1, EaseType::InExpo);
        // Copied before any frame runs, since a loop replaces action.coro when it restarts.
        const RoutineHandle first = action.coro;
        EXPECT_EQ(Record(probe, static_cast<int>(expected.size()) - 1), expected);
        EXPECT_EQ(action.coro.IsRunning(), c.runningAfter);
        if (c.loop) {
            EXPECT_FALSE(first.IsRunning());
            EXPECT_FALSE(action.coro == first);  // the restart took its place
        }
        // Ends the looping cases; for the others it calls Stop on a routine that has already
        // finished.
        action.Stop();
        EXPECT_FALSE(action.coro.IsRunning());
    }
}

TEST_F(ValueToActionTest, StopDuringALoopKeepsTheLastWrittenValue) {
    TweenProbe& probe = Probe();
    ValueToAction& action = Aim(probe, 0, ValueType::_float, {0, 0, 0, 0});
    action.Loop = true;
    action.Play(0, 10, 1, EaseType::Linear);
    // Six frames are 1.5 s: the restart falls on the fourth, and two more reach 10 * 0.5 = 5.
    world.step(6);  // the second pass, half-way
    ASSERT_EQ(probe.level, 5.0f);
    action.Stop();
    world.step(8);
    EXPECT_EQ(probe.level, 5.0f);
    EXPECT_FALSE(action.coro.IsRunning());
}

TEST_F(ValueToActionTest, PlayWithoutArgumentsAndTheBindableMethods) {
    TweenProbe& probe = Probe();
    ValueToAction& action = AimAtGain(probe);
    // The parameterless Play takes its range, duration and curve from these members.
    action.StartValue = 2;
    action.EndValue = 6;
    action.TimeValue = 1;
    action.easeType = EaseType::InQuad;
    const TypeInfo* type = TypeRegistry::Global().Find("Quenlar::ValueToAction");
    ASSERT_NE(type, nullptr);
    // The argument kind asks for the Play that takes nothing, as opposed to the one with four
    // arguments used elsewhere.
    type->FindMethod("Play", ArgumentKind::None)->invoke(action, EventArgument{});
    world.step(2);
    // InQuad from 2 to 6 gives 2, then 2 + 4 * 0.0625 = 2.25, then 2 + 4 * 0.25 = 3. Taking the
    // writes also empties the record, so the check after Stop sees only later ones.
    EXPECT_EQ(probe.TakeGainWrites(),
              (std::vector<float>{2, ValueTo::to(2, 6, 0.25f, EaseType::InQuad), ValueTo::to(2, 6, 0.5f, EaseType::InQuad)}));
    type->FindMethod("Stop")->invoke(action, EventArgument{});
    world.step(3);
    EXPECT_TRUE(probe.gainWrites.empty());

    // Five entries, one more than a selection needs: InitIndexLayer zeroes them all and keeps the
    // length.
    action.IndexLayer = {3, 1, 2, 1, 7};
    type->FindMethod("InitIndexLayer")->invoke(action, EventArgument{});
    EXPECT_EQ(action.IndexLayer, (std::vector<int>{0, 0, 0, 0, 0}));
}

struct TransformCase {
    const char* name;
    // 0 is world position, 1 world rotation and 2 local scale; together with the axis it fills
    // entries 2 and 3 of IndexLayer.
    int quantity;
    int axis;
    Vector3 position;  // expected world position
    Vector3 euler;     // expected world Euler angles
    Vector3 scale;     // expected local scale
};

TEST_F(ValueToActionTest, TransformTargetsDriveOneAxisOfWorldPositionWorldRotationOrLocalScale) {
    // The parent moves and scales the child, so world and local values differ.
    const Vector3 position{12, 4, 6}, euler{20, 30, 10}, scale{1, 1, 1};
    // A child at local {1, 2, 3} under a parent at x = 10 with scale 2 stands at {10 + 2, 4, 6} in
    // the world. Writing 8 to world x must give 8 there, whereas writing it as a local x would
    // give 26. The two unknown rows expect the starting values back.
    const TransformCase cases[] = {
        {"world position x", 0, 0, {8, 4, 6}, euler, scale},
        {"yaw only", 1, 1, position, {20, 8, 10}, scale},
        {"local scale z", 2, 2, position, euler, {1, 1, 8}},
        {"unknown quantity", 3, 0, position, euler, scale},
        {"unknown axis", 0, 3, position, euler, scale},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = world.create("Parent");
        parent.transform().SetPosition({10, 0, 0});
        parent.transform().SetLocalScale({2, 2, 2});
        SceneObject& child = world.create("Child");
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition({1, 2, 3});
        child.transform().SetRotation(Quaternion::Euler(euler));

        ValueToAction& action = Aim(child.transform(), 0, ValueType::_float, {0, 0, c.quantity, c.axis});
        action.Play(0, 8, 1, EaseType::Linear);
        // Completes the one-second pass, so the driven axis is expected at the end value 8.
        world.step(4);
        const Transform& t = child.transform();
        ExpectNear(t.position(), c.position, "position");
        ExpectNear(t.eulerAngles(), c.euler, "rotation");
        ExpectNear(t.localScale(), c.scale, "scale");
        EXPECT_TRUE(action.SelectItem);  // no listing was made
    }
}

TEST_F(ValueToActionTest, YawFollowsTheCurveWhilePitchAndRollStay) {
    SceneObject& object = world.create("Turner");
    object.transform().SetRotation(Quaternion::Euler(20, 30, 10));
    ValueToAction& action = Aim(object.transform(), 0, ValueType::_float, {0, 0, 1, 1});
    action.Play(40, 120, 1, EaseType::Linear);
    // Each turn checks before it steps, so 40 is the value written inside Play, and every frame
    // adds 80 * 0.25 = 20 degrees.
    for (float yaw : {40.0f, 60.0f, 80.0f, 100.0f, 120.0f}) {
        ExpectNear(object.transform().eulerAngles(), {20, yaw, 10}, "yaw " + std::to_string(yaw));
        world.step();
    }
}

TEST_F(ValueToActionTest, ARectTransformIsDrivenThroughItsMemberListsNotAsATransform) {
    SceneObject& panel = world.create("Panel", SceneObject::TransformKind::Rect);
    // The cast is valid because the panel was created with the Rect transform kind.
    auto& rect = static_cast<RectTransform&>(panel.transform());

    // IndexLayer {0, 1, 0, 0} on a plain transform would move it along x.
    ValueToAction& size = Aim(rect, 0, ValueType::other, {0, 1, 0, 0});  // field sizeDelta, inner x
    size.Play(0, 8, 1, EaseType::Linear);
    world.step(4);
    EXPECT_EQ(rect.sizeDelta.x, 8.0f);
    // Only the inner x is driven; y must keep the 100 it had before, although the whole vector is
    // written back.
    EXPECT_EQ(rect.sizeDelta.y, 100.0f);
    ExpectNear(rect.position(), {0, 0, 0}, "position after sizeDelta");

    // The first tween has finished by now, so the two actions do not write to the same rect at
    // once.
    ValueToAction& lift = Aim(rect, 1, ValueType::other, {0, 0, 0, 1});  // property position, inner y
    lift.Play(0, 8, 1, EaseType::Linear);
    world.step(4);
    ExpectNear(rect.position(), {0, 8, 0}, "position");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ValueToActionTest, OtherOnTheDemoVectorChangesOnlyItsXAndMovesTheObject) {
    SceneObject& object = world.create("Demo");
    auto& demo = object.AddComponent<Demo>();
    demo.v3 = {3, 4, 5};
    world.step();
    ExpectNear(object.transform().position(), {3, 4, 5}, "demo follows v3");

    ValueToAction& action = Aim(demo, 0, ValueType::other, {0, 6, 0, 0});  // v3, inner x
    action.Play(0, 8, 1, EaseType::Linear);
    // Half of the pass: x is 8 * 0.5 = 4 while y and z keep the values set above.
    world.step(2);
    EXPECT_EQ(demo.v3.x, 4.0f);
    EXPECT_EQ(demo.v3.y, 4.0f);
    EXPECT_EQ(demo.v3.z, 5.0f);
    // Two of these frames finish the tween; the third leaves time for the demo to carry the last
    // v3 over to its object.
    world.step(3);
    EXPECT_EQ(demo.v3.x, 8.0f);
    ExpectNear(object.transform().position(), {8, 4, 5}, "moved along world x");
}

struct MemberCase {
    const char* name;
    int typeIndex;
    ValueType kind;
    std::vector<int> layer;
    // Gets both components, so that one signature serves the probe cases and the demo cases; each
    // lambda ignores the one it does not need.
    bool (*written)(const TweenProbe&, const Demo&);
};

TEST_F(ValueToActionTest, EveryKindOfMemberReceivesTheValueAndIsWrittenBackWhole) {
    // Entry 1 counts within the list that the value kind leaves. Among the properties, position 1
    // is `volume` for _float, which skips the vector, but `spot` for other, which does not. The
    // predicates also check the neighbours of the driven part, such as pair.ii staying 2.
    const MemberCase cases[] = {
        {"double field widened", 0, ValueType::_float, {0, 1, 0, 0},
         [](const TweenProbe& p, const Demo&) { return p.weight == 8.0; }},
        {"float-array element", 0, ValueType::_float_array, {0, 2, 1, 0},
         [](const TweenProbe& p, const Demo&) { return p.samples == std::vector<float>{1, 8, 3}; }},
        {"vector field z", 0, ValueType::other, {0, 3, 0, 2},
         [](const TweenProbe& p, const Demo&) {
             return p.offset.x == 0 && p.offset.y == 0 && p.offset.z == 8;
         }},
        {"record field ff", 0, ValueType::other, {0, 4, 0, 0},
         [](const TweenProbe& p, const Demo&) { return p.pair.ff == 8 && p.pair.ii == 2; }},
        {"double property widened", 1, ValueType::_float, {0, 1, 0, 0},
         [](const TweenProbe& p, const Demo&) { return p.volume() == 8.0; }},
        {"vector property x", 1, ValueType::other, {0, 1, 0, 0},
         [](const TweenProbe& p, const Demo&) {
             return p.spot().x == 8 && p.spot().y == 0 && p.spot().z == 0;
         }},
    };
    const MemberCase demoCases[] = {
        {"demo float array", 0, ValueType::_float_array, {0, 1, 2, 0},
         [](const TweenProbe&, const Demo& d) { return d.FloatArray == std::vector<float>{5, 4, 8, 2, 1}; }},
        {"demo v2 y", 0, ValueType::other, {0, 4, 0, 1},
         [](const TweenProbe&, const Demo& d) { return d.v2.x == 1 && d.v2.y == 8; }},
        {"demo float property t", 1, ValueType::_float, {0, 0, 0, 0},
         [](const TweenProbe&, const Demo& d) { return d.t() == 8; }},
    };
    auto run = [&](const MemberCase& c, bool onDemo) {
        SCOPED_TRACE(c.name);
        // Each case gets its own probe and demo, so values written by an earlier one cannot
        // satisfy a later check.
        TweenProbe& probe = Probe();
        auto& demo = world.create("Demo").AddComponent<Demo>();
        // One operand is cast to the base so that both share a type and the result refers to the
        // component itself.
        Component& target = onDemo ? static_cast<Component&>(demo) : probe;
        ValueToAction& action = Aim(target, c.typeIndex, c.kind, c.layer);
        action.Play(0, 8, 1, EaseType::Linear);
        world.step(4);
        EXPECT_TRUE(c.written(probe, demo));
        EXPECT_TRUE(action.SelectItem);
    };
    for (const MemberCase& c : cases) run(c, false);
    for (const MemberCase& c : demoCases) run(c, true);
    EXPECT_TRUE(Warnings().empty());
}

struct RefusalCase {
    const char* name;
    int typeIndex;
    ValueType kind;
    std::vector<int> layer;
    // A part of the expected message, not the whole text.
    const char* warning;
};

// Compares with the values a new probe starts with, so a changed default in TweenProbe has to be
// repeated here.
bool Untouched(const TweenProbe& p) {
    return p.level == 0 && p.weight == 0 && p.samples == std::vector<float>{1, 2, 3} && p.offset.x == 0 &&
           p.offset.y == 0 && p.offset.z == 0 && p.pair.ff == 1 && p.pair.ii == 2 && p.gain() == 0 &&
           p.spot().x == 0 && p.volume() == 0;
}

TEST_F(ValueToActionTest, SelectionsThatDoNotFitAreRefusedOnceWithAWarningAndWriteNothing) {
    // Positions follow the probe's lists: the float filter leaves three fields and three
    // properties, so 3 is the first index past either. `samples` is in the float list, yet only
    // _float_array can write one of its elements, 0 to 2.
    const RefusalCase cases[] = {
        {"field index past the end", 0, ValueType::_float, {0, 3, 0, 0}, "nothing at position 3 of the float field list"},
        {"negative field index", 0, ValueType::_float, {0, -1, 0, 0}, "nothing at position -1"},
        {"single float on a float array", 0, ValueType::_float, {0, 2, 0, 0}, "samples holds float array"},
        {"array element past the end", 0, ValueType::_float_array, {0, 2, 3, 0}, "samples has no element 3"},
        {"array kind on a float", 0, ValueType::_float_array, {0, 0, 0, 0}, "level holds float, not a float array"},
        {"inner field past the end", 0, ValueType::other, {0, 3, 0, 3}, "nothing at position 3 of the Vector3"},
        {"inner int field", 0, ValueType::other, {0, 4, 0, 1}, "inner field ii holds int"},
        {"compound kind on a float", 0, ValueType::other, {0, 0, 0, 0}, "field level: it holds no record"},
        {"read-only property", 1, ValueType::_float, {0, 2, 0, 0}, "property reading is read-only"},
        {"property index past the end", 1, ValueType::_float, {0, 3, 0, 0}, "nothing at position 3"},
        {"float array through a property", 1, ValueType::_float_array, {0, 0, 0, 0},
         "a float array cannot be tweened through a property"},
        {"short IndexLayer", 0, ValueType::_float, {0, 0}, "IndexLayer needs four entries"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the warning of the previous case would be counted in this one.
        Log::Clear();
        TweenProbe& probe = Probe();
        ValueToAction& action = Aim(probe, c.typeIndex, c.kind, c.layer);
        action.Play(0, 8, 1, EaseType::Linear);
        // The tween has a value to write in Play and in four of these frames, so a refusal that
        // was not remembered would be logged five times.
        world.step(5);
        EXPECT_TRUE(Untouched(probe));
        const std::vector<std::string> warnings = Warnings();
        // An assertion that stops the test, because the next lines read warnings[0].
        ASSERT_EQ(warnings.size(), 1u);  // not repeated on every frame
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_FALSE(action.coro.IsRunning());  // the pass still ran to its end
    }
}

TEST_F(ValueToActionTest, UnusedTypeIndexWritesNothingWithoutAWarning) {
    TweenProbe& probe = Probe();
    // Index 2 is neither the field list nor the property list.
    ValueToAction& action = Aim(probe, 2, ValueType::_float, {0, 0, 0, 0});
    action.Play(0, 8, 1, EaseType::Linear);
    world.step(4);
    EXPECT_TRUE(Untouched(probe));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ValueToActionTest, ARoutineWhoseTargetIsGoneWritesNothingAndResumesWithANewTarget) {
    TweenProbe& first = Probe("First");
    ValueToAction& action = Aim(first, 0, ValueType::_float, {0, 0, 0, 0});
    action.Play(0, 10, 1, EaseType::Linear);
    world.step();
    // Destroys the probe along with its object, so `first` must not be used after this line.
    Object::DestroyImmediate(&first.sceneObject());
    // Both frames find no target, but the check below expects a single warning.
    world.step(2);
    ASSERT_TRUE(action.coro.IsRunning());
    EXPECT_TRUE(action.SelectItem);
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("TargetComponent is null, nothing written"), std::string::npos);

    TweenProbe& second = Probe("Second");
    action.TargetComponent = &second;
    // The routine's clock kept running without a target. This is the fourth frame, so the new
    // target gets the end value 10 straight away and not a pass from the start.
    world.step();
    EXPECT_EQ(second.level, 10.0f);
    EXPECT_FALSE(action.coro.IsRunning());
}

TEST_F(ValueToActionTest, ALoopWithoutDurationRunsOnePassPerFrame) {
    // Every comparison with NaN is false, so a pass that simply waits for the elapsed time to
    // reach the duration would never end; NaN must behave like zero.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        for (bool pingPong : {false, true}) {
            SCOPED_TRACE(std::to_string(duration) + (pingPong ? " ping-pong" : ""));
            TweenProbe& probe = Probe();
            ValueToAction& action = AimAtGain(probe);
            action.Loop = true;
            action.PingPong = pingPong;
            action.Play(0, 8, duration, EaseType::Linear);
            // With no time to cover, a pass writes just where it ends: 8 going forward, then 0
            // coming back.
            const std::vector<float> pass = pingPong ? std::vector<float>{8, 0} : std::vector<float>{8};
            // Four equal rows: one from Play and one per frame. The restart has to wait for the
            // next frame, because restarting at once would repeat without end inside Play.
            EXPECT_EQ(Record(probe, 3), Writes(4, pass));
            EXPECT_TRUE(action.coro.IsRunning());
            action.Stop();
            // Three empty rows, as nothing may be written once the loop is stopped.
            EXPECT_EQ(Record(probe, 2), Writes(3));
        }
    }
}

TEST_F(ValueToActionTest, WithoutLoopAZeroDurationWritesTheEndAtOnce) {
    TweenProbe& probe = Probe();
    ValueToAction& action = AimAtGain(probe);
    action.PingPong = true;
    action.Play(0, 8, 0, EaseType::Linear);
    // Both halves of the ping-pong run inside Play, so the frame after it has nothing left to
    // write.
    EXPECT_EQ(Record(probe, 1), (Writes{{8, 0}, {}}));
    EXPECT_FALSE(action.coro.IsRunning());
}

}  // namespace
