/*
 * Checks how curves and gradients are evaluated between, on and outside their keys, and how they
 * are edited, held by a line renderer and read from scene data. The first tests build the values
 * in code and compare results with hand-computed numbers. The accessors that return keys or
 * gradients must give copies, so a change takes effect only once it is set again. CurveHolder is a
 * component made for these tests: registered by the fixture before a scene is loaded, it lets the
 * loader fill both value types and report malformed keys by place.
 */
#include <gtest/gtest.h>

#include <limits>

#include "RenderWorld.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"

namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsWithTheKeysTangents) {
    const float inf = std::numeric_limits<float>::infinity();
    // A key is written as time, value, incoming tangent, outgoing tangent. Between two keys the
    // outgoing tangent of the left one and the incoming tangent of the right one count; the other
    // two have no effect.
    const AnimationCurve sloped({{0, 0, 0, 2}, {1, 1, 2, 0}});
    const AnimationCurve longHill({{0, 0, 0, 1}, {2, 0, 1, 0}});
    const AnimationCurve peak({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}});
    const CurveCase cases[] = {
        {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 2, 4), 1.0f, 2.0f},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 2, 4), 0.5f, 0.625f},
        {"linear inside", AnimationCurve::Linear(0, 0, 4, 8), 1.0f, 2.0f},
        {"linear three quarters", AnimationCurve::Linear(0, 0, 4, 8), 3.0f, 6.0f},
        {"out and in tangents, middle", sloped, 0.5f, 0.5f},
        {"out and in tangents, quarter", sloped, 0.25f, 0.34375f},
        {"tangents scale with the segment's length", longHill, 0.5f, 0.1875f},
        {"hill returns to zero in the middle", longHill, 1.0f, 0.0f},
        {"second segment of three keys", peak, 1.5f, 5.0f},
        {"on a key", peak, 1.0f, 10.0f},
        {"before the first key holds it", AnimationCurve::Linear(1, 3, 2, 5), -10.0f, 3.0f},
        {"after the last key holds it", AnimationCurve::Linear(1, 3, 2, 5), 10.0f, 5.0f},
        {"infinite tangent steps", AnimationCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), 0.5f, 1.0f},
        {"single key", AnimationCurve({{3, 7, 0, 0}}), 0.0f, 7.0f},
        {"no keys", AnimationCurve(), 1.0f, 0.0f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    // The return value is the index the key ends up at, not the number of keys. The key at time 0
    // goes in front and so gets 0 too, and the one at time 1 lands between them at 1.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    // A taken time gives -1 and leaves the old key as it was: the value read below is still 10,
    // not 99.
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve[1].value, 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15.0f);  // flat tangents: symmetric ease
    std::vector<Keyframe> keys = curve.keys();
    keys[0].value = 100;
    EXPECT_FLOAT_EQ(curve[0].value, 0) << "keys() is a copy";
}

TEST(GradientTest, EvaluatesBlendAndFixedStretches) {
    Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.3f), Color::white()) << "a new gradient is opaque white";

    // Given out of order: sorted by time.
    gradient.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_EQ(gradient.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
    // A quarter of the way, red is 0.75, blue 0.25 and alpha 0.75. Outside 0 to 1 the nearest end
    // key holds, as the next two lines show.
    EXPECT_EQ(gradient.Evaluate(0.25f), (Color{0.75f, 0, 0.25f, 0.75f}));
    EXPECT_EQ(gradient.Evaluate(-1.0f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(2.0f), (Color{0, 0, 1, 0}));

    gradient.mode = GradientMode::Fixed;
    // In Fixed mode a time between two keys takes the later key's value, so 0.5 already gives blue
    // with alpha 0; exactly on the first key its own value counts.
    EXPECT_EQ(gradient.Evaluate(0.5f), (Color{0, 0, 1, 0}));
    EXPECT_EQ(gradient.Evaluate(0.0f), (Color{1, 0, 0, 1}));
}

TEST(GradientTest, KeyListsAreCopies) {
    Gradient gradient;
    gradient.SetKeys({{Color::red(), 0}, {Color::green(), 1}}, {{1, 0}, {1, 0.5f}, {1, 1}});

    std::vector<GradientAlphaKey> alphas = gradient.alphaKeys();
    std::vector<GradientColorKey> colors = gradient.colorKeys();
    for (auto& key : alphas) key.alpha = 0;
    colors[0].color = Color::blue();
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.5f).a, 1.0f);
    EXPECT_EQ(gradient.colorKeys()[0].color, Color::red());

    // Handing the edited lists back is what changes the gradient; until then it still had alpha 1
    // and the red first key.
    gradient.SetKeys(colors, alphas);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.5f).a, 0.0f);
    EXPECT_EQ(gradient.colorKeys()[0].color, Color::blue());
}

TEST(LineRendererTest, StartAndEndColoursEditTheGradientsEnds) {
    RenderWorld world;
    auto& line = world.create("Line").AddComponent<LineRenderer>();
    Gradient three;
    three.SetKeys({{Color::white(), 0}, {Color::green(), 0.5f}, {Color::white(), 1}}, {{1, 0}, {1, 1}});
    line.SetColorGradient(three);

    line.SetStartColor({1, 0, 0, 0.25f});
    line.SetEndColor({0, 0, 1, 0.75f});

    EXPECT_EQ(line.startColor(), (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(line.endColor(), (Color{0, 0, 1, 0.75f}));
    // Alpha has just the two end keys, so its middle blends the new ends, (0.25 + 0.75) / 2 = 0.5,
    // while green comes from the untouched colour key.
    EXPECT_EQ(line.colorGradient().Evaluate(0.5f), (Color{0, 1, 0, 0.5f})) << "the inner key stays";

    Gradient copy = line.colorGradient();
    copy.SetKeys({}, {});
    EXPECT_EQ(line.endColor(), (Color{0, 0, 1, 0.75f})) << "colorGradient() is a copy";
}

TEST(LineRendererTest, PositionsAreBoundsChecked) {
    RenderWorld world;
    auto& line = world.create("Line").AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(2, {1, 2, 3});
    EXPECT_EQ(line.GetPosition(2), (Vector3{1, 2, 3}));
    // With a count of 3 the valid indices are 0 to 2. The count itself is refused, which shows
    // that setting a position does not lengthen the line.
    EXPECT_THROW(line.SetPosition(3, {}), std::out_of_range);
    EXPECT_THROW(line.GetPosition(-1), std::out_of_range);
}

/// Holds the value types as scene data.
class CurveHolder : public Component {
public:
    AnimationCurve curve;
    Gradient gradient;
    // Tells the scene loader which JSON member fills which field; the names also appear in the
    // places of reported errors.
    static void Reflect(TypeBuilder<CurveHolder>& type) {
        type.field("curve", &CurveHolder::curve).field("gradient", &CurveHolder::gradient);
    }
};

class ValueTypeSceneTest : public ::testing::Test {
protected:
    // The loader finds component types by name, so this has to run before a test loads a scene.
    // GoogleTest calls it before each test of the fixture, once the world member has been built.
    void SetUp() override { TypeRegistry::Global().Add<CurveHolder, Component>("CurveHolder"); }
    RenderWorld world;
};

TEST_F(ValueTypeSceneTest, CurvesAndGradientsLoadFromSceneData) {
    // The keys appear in three spellings: a time and value pair, an object with named members, and
    // four numbers that include the tangents. The line's gradient gives alpha keys and a mode but
    // no colour keys.
    world.load(R"({"objects": [{"name": "Model", "components": [{"type": "CurveHolder",
        "curve": {"keys": [[0, 0], {"time": 1, "value": 2, "inTangent": 0, "outTangent": 0}, [2, 4, 2, 2]]},
        "gradient": {"colorKeys": [{"color": [1, 0, 0], "time": 0}, {"color": "#0000FF", "time": 1}],
                     "alphaKeys": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 1}]}},
        {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 0, 0], [1, 1, 0]], "startWidth": 0.1,
         "colorGradient": {"alphaKeys": [{"alpha": 0.5, "time": 0}], "mode": "Fixed"}}]}]})");
    SceneObject* model = SceneObject::Find("Model");
    ASSERT_NE(model, nullptr);
    const auto& holder = *model->GetComponent<CurveHolder>();
    EXPECT_EQ(holder.curve.length(), 3);
    EXPECT_FLOAT_EQ(holder.curve.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(holder.curve[2].inTangent, 2.0f);
    EXPECT_EQ(holder.gradient.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));

    const auto& line = *model->GetComponent<LineRenderer>();
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), (Vector3{1, 1, 0}));
    EXPECT_EQ(line.colorGradient().mode, GradientMode::Fixed);
    // A single alpha key applies over the whole length, so 0.7 gives the 0.5 set at time 0.
    EXPECT_FLOAT_EQ(line.colorGradient().Evaluate(0.7f).a, 0.5f);
}

// Three different mistakes have to be found in one pass and listed in the order of the data: a key
// of three numbers, which is neither accepted length, an unknown member name, and a number where a
// list belongs.
TEST_F(ValueTypeSceneTest, MalformedKeysAreReportedWhereTheyAre) {
    SceneErrors errors = TestWorld::errorsOf(R"({"objects": [{"name": "Model", "components": [{"type": "CurveHolder",
        "curve": [[0, 0], [1, 2, 3]],
        "gradient": {"colorKeys": [{"colour": [1, 0, 0], "time": 0}], "alphaKeys": 5}}]}]})");
    std::vector<std::string> places;
    for (const SceneError& error : errors) places.push_back(error.place);
    EXPECT_EQ(places, (std::vector<std::string>{"/objects/0/components/0/curve/1",
                                                "/objects/0/components/0/gradient/colorKeys/0/colour",
                                                "/objects/0/components/0/gradient/alphaKeys"}));
}

}  // namespace
