/*
 * Checks how the class panels and their lines follow the model's heading and the switch of the map
 * points. The tests set the heading phase t themselves; a panel manager evaluates its gradient
 * there and fades its two panels and their lines in at an alpha of exactly 1 and out at exactly 0.
 * An AirplanePointManager on the same object passes its flag to the panel managers, and switching
 * it off hides their panels. The frame counts decide which alpha a test sees, so a change of the
 * time step or of a fade's length changes the expected numbers.
 */
#include <string>
#include <vector>

#include "OverviewTest.h"
#include "overview/AirplaneBigPointManager.h"
#include "overview/AirplanePointManager.h"
#include "overview/AirplaneRotation.h"
#include "overview/CanvasGroupFade.h"
#include "overview/ClassLineDraw.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

/// Alpha exactly 1 up to t = 0.2, exactly 0 from t = 0.4, in between on the way.
Gradient Heading() {
    Gradient gradient;
    gradient.SetKeys({{Color::white(), 0}}, {{1, 0}, {1, 0.2f}, {0, 0.4f}, {0, 1}});
    return gradient;
}
// Heading() gives 1 at kShown, (0.4 - 0.3) / 0.2 = 0.5 at kBetween and 0 at kHidden. The outer two
// lie well inside the flat stretches, because the manager reacts to exactly 1 and 0 and a point on
// the slope would not do.
constexpr float kShown = 0.1f, kBetween = 0.3f, kHidden = 0.5f;

/// A line whose two alpha keys are authored at 1 and 0.5.
Gradient LineColours() {
    // The two alphas differ so that a fade writing one common value to both keys would be noticed.
    Gradient gradient;
    gradient.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0.5f, 1}});
    return gradient;
}

std::vector<float> Alphas(const Gradient& gradient) {
    std::vector<float> alphas;
    for (const GradientAlphaKey& key : gradient.alphaKeys()) alphas.push_back(key.alpha);
    return alphas;
}

/// The model (its spin switched off, so the tests set its heading phase t), a canvas
/// and fixed steps of 1/8 s: a 0.5 s fade takes four steps and ends in the fifth frame.
class ClassPanelsTest : public OverviewTest {
protected:
    // References to components that belong to the scene, so a Panel is usable only while its
    // object lives.
    struct Panel {
        CanvasGroup& group;
        ClassLineDraw& line;
        LineRenderer& renderer;
        Image& image;
    };

    ClassPanelsTest()
        : model(make("Model")),
          rotation(model.AddComponent<AirplaneRotation>()),
          canvasObject(makeRect("Canvas")),
          holder(makeRect("Points", &canvasObject)) {
        canvasObject.AddComponent<Canvas>();
        // 1/8 is exact in binary, so alphas such as 0.75 and 0.25 can be compared for equality.
        world.runtime().fixedDeltaTime = 0.125f;
        // An enabled spin would work out t from the model's yaw again and overwrite the phase a
        // test has set. The phase starts at kBetween because that value triggers no fade.
        rotation.SetEnabled(false);
        rotation.t = kBetween;
    }

    Panel panel(const std::string& name) {
        SceneObject& object = makeRect(name, &canvasObject);
        CanvasGroup& group = object.AddComponent<CanvasGroup>();
        LineRenderer& renderer = object.AddComponent<LineRenderer>();
        ClassLineDraw& line = object.AddComponent<ClassLineDraw>();
        line.gradient = LineColours();
        // The target hangs below the model so that the end of the line has to move when the model
        // does.
        SceneObject& target = make(name + " seat", &model);
        target.transform().SetLocalPosition({1, 2, 3});
        line.Target = &target.transform();
        Image& image = makeRect(name + " button", &object).AddComponent<Image>();
        return {group, line, renderer, image};
    }

    // Active_AirplaneBig is not set here, and while it is clear the heading does not count, so a
    // test sets it or switches the map points on. Repeated calls put their managers side by side
    // on the holder.
    AirplaneBigPointManager& manager(const Panel& business, const Panel& economy) {
        AirplaneBigPointManager& made = holder.AddComponent<AirplaneBigPointManager>();
        made.gradient = Heading();
        made.Business = &business.group;
        made.Economy = &economy.group;
        made.airplane = &rotation;
        return made;
    }

    /// The alphas of `group` after each of the next `frames` frames.
    std::vector<float> alphasOver(CanvasGroup& group, int frames) {
        std::vector<float> alphas;
        for (int i = 0; i < frames; ++i) {
            // Stepping comes before reading, so the first value belongs to the frame in which a
            // fade starts, where the alpha is still the old one.
            world.step();
            alphas.push_back(group.alpha);
        }
        return alphas;
    }

    SceneObject& model;
    AirplaneRotation& rotation;
    SceneObject& canvasObject;
    SceneObject& holder;
};

TEST_F(ClassPanelsTest, ALineStartsHiddenWithThreePointsTheLastOnItsTarget) {
    Panel business = panel("Business");
    // Two points are authored; the line adds the third for its target and has to keep these.
    business.renderer.SetPositions({{5, 0, 0}, {6, 0, 0}});
    world.step();
    EXPECT_TRUE(business.line.Hiding);
    EXPECT_EQ(Alphas(business.renderer.colorGradient()), (std::vector<float>{0, 0}));
    EXPECT_EQ(business.renderer.colorGradient().colorKeys()[1].color, Color::blue()) << "colours stay as authored";
    ASSERT_EQ(business.renderer.positionCount(), 3);
    // The target sits at (1, 2, 3) in the model, so it moves to (1, 2, 13) in the world and the
    // last point must be written again.
    model.transform().SetPosition({0, 0, 10});
    world.step();
    ExpectNear(business.renderer.GetPosition(2), {1, 2, 13});
    ExpectNear(business.renderer.GetPosition(0), {5, 0, 0});
    ExpectNear(business.renderer.GetPosition(1), {6, 0, 0});
}

TEST_F(ClassPanelsTest, PanelsShowAtExactlyOneHideAtExactlyZeroAndStayBetween) {
    Panel business = panel("Business");
    Panel economy = panel("Economy");
    AirplaneBigPointManager& panels = manager(business, economy);

    // Not yet switched on by the map points: the first frame hides whatever the heading.
    EXPECT_EQ(alphasOver(economy.group, 5), (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0}));
    EXPECT_TRUE(panels.isHide);
    EXPECT_EQ(business.group.alpha, 0.0f);
    EXPECT_FALSE(business.image.raycastTarget);
    EXPECT_FALSE(economy.image.raycastTarget);
    // One message for five frames: the hide is started once, although the flag stays clear in the
    // frames after it.
    EXPECT_EQ(Log::Texts(Log::Level::Info), (std::vector<std::string>{"Both"}));

    panels.Active_AirplaneBig = true;
    world.step(3);
    EXPECT_TRUE(panels.isHide) << "an alpha between 0 and 1 leaves hidden panels hidden";

    // The fade in mirrors the fade out: the starting frame leaves 0, then 0.125 / 0.5 = 0.25 is
    // added per frame until 1.
    rotation.t = kShown;
    EXPECT_EQ(alphasOver(business.group, 5), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(economy.group.alpha, 1.0f);
    EXPECT_FALSE(panels.isHide);
    EXPECT_TRUE(business.image.raycastTarget);
    EXPECT_TRUE(economy.image.raycastTarget);
    EXPECT_FALSE(business.line.Hiding);
    EXPECT_FALSE(economy.line.Hiding);

    // The same phase as before now gives the opposite state: between the two ends isHide keeps the
    // value of the end reached last.
    rotation.t = kBetween;
    world.step(3);
    EXPECT_FALSE(panels.isHide) << "an alpha between 0 and 1 leaves shown panels shown";
    EXPECT_EQ(business.group.alpha, 1.0f);

    rotation.t = kHidden;
    // Four steps of 1/8 s and the frame in which the fade ends make five; after four the alpha
    // would still be above 0.
    world.step(5);
    EXPECT_TRUE(panels.isHide);
    EXPECT_EQ(business.group.alpha, 0.0f);
    EXPECT_TRUE(economy.line.Hiding);
}

TEST_F(ClassPanelsTest, HideFadesThePanelsOfItsItemAndAlwaysDisablesBothImages) {
    Panel business = panel("Business");
    Panel economy = panel("Economy");
    AirplaneBigPointManager& panels = manager(business, economy);
    panels.Active_AirplaneBig = true;  // with the heading between, the manager leaves the panels alone
    world.step();
    // A flag of true leaves that panel as it is and false fades it out. The logged text names what
    // fades, and a single false is enough to clear raycastTarget on both images, also on that of
    // the panel that stays.
    struct Case {
        bool businessHide, economyHide;
        std::vector<std::string> logged;
        float business, economy;
        bool clickable;
    };
    const Case cases[] = {
        {true, true, {}, 1, 1, true},
        {false, true, {"Business"}, 0, 1, false},
        {true, false, {"Economy"}, 1, 0, false},
        {false, false, {"Both"}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.businessHide) + ", " + std::to_string(c.economyHide));
        // The case before may have faded the panels and cleared the image flags, and Hide brings
        // neither back, so they are reset by hand.
        business.group.alpha = economy.group.alpha = 1;
        business.image.raycastTarget = economy.image.raycastTarget = true;
        Log::Clear();
        panels.Hide(c.businessHide, c.economyHide);
        // Read before the next step, because Hide switches the images itself while the alphas need
        // the frames that follow.
        EXPECT_EQ(business.image.raycastTarget, c.clickable);
        EXPECT_EQ(economy.image.raycastTarget, c.clickable);
        world.step(5);
        EXPECT_EQ(Log::Texts(Log::Level::Info), c.logged);
        EXPECT_EQ(business.group.alpha, c.business);
        EXPECT_EQ(economy.group.alpha, c.economy);
    }
}

TEST_F(ClassPanelsTest, LineFadesMoveAGrowingShareOfTheRemainingWayAndAShowStartsFromTheCurrentAlphas) {
    Panel business = panel("Business");
    ClassLineDraw& line = business.line;
    world.step();

    line.ShowLine();
    world.step(5);
    // Shares 0, 1/4, 1/2, 3/4 of the remaining way: 1 − 3/4 · 1/2 · 1/4 = 29/32 of the goal.
    const std::vector<float> shown = Alphas(line.gradient);
    EXPECT_FLOAT_EQ(shown[0], 29.0f / 32);
    EXPECT_FLOAT_EQ(shown[1], 0.5f * 29 / 32) << "every key ends at the same share of its authored alpha";
    EXPECT_EQ(Alphas(business.renderer.colorGradient()), shown) << "the line shows the gradient";

    line.HideLine();
    world.step(2);  // shares 0, 1/4, 1/2 of the way to 0
    // 29/32 × 3/4 × 1/2 = 87/256, about 0.34: the hide is caught before its last share and before
    // it is set to 0.
    const float partly = Alphas(line.gradient)[0];
    EXPECT_FLOAT_EQ(partly, 29.0f / 32 * 0.75f * 0.5f);
    EXPECT_TRUE(line.Hiding);

    // The new show replaces the running hide and starts from 87/256. The missing 169/256 shrinks
    // to 3/32 of itself, which gives about 0.938; a start from 0 would end at 29/32, about 0.906.
    line.ShowLine();
    EXPECT_FALSE(line.Hiding);
    world.step(5);
    EXPECT_FLOAT_EQ(Alphas(line.gradient)[0], 1 - (1 - partly) * 3 / 32);

    line.HideLine();
    world.step(5);
    EXPECT_EQ(Alphas(line.gradient), (std::vector<float>{0, 0})) << "the hide fade ends at exactly 0";
    EXPECT_EQ(business.renderer.colorGradient().colorKeys()[0].color, Color::red());
}

TEST_F(ClassPanelsTest, SwitchingTheMapPointsOffFadesEveryPanelAndLineWithinOneFrame) {
    // The map point manager finds the panel managers on its own object, so all three have to share
    // the holder.
    AirplanePointManager& points = holder.AddComponent<AirplanePointManager>();
    points.Active = true;
    Panel business = panel("Business"), economy = panel("Economy");
    Panel first = panel("First"), second = panel("Second");
    AirplaneBigPointManager& cabins = manager(business, economy);
    AirplaneBigPointManager& seats = manager(first, second);
    rotation.t = kShown;
    // This frame runs with the flags clear and starts a hide. Setting them afterwards lets the
    // heading of 1 show the panels again, and the six frames below cover that fade.
    world.step();
    cabins.Active_AirplaneBig = seats.Active_AirplaneBig = true;  // as a scene that starts switched on
    world.step(6);
    ASSERT_FALSE(cabins.isHide);
    ASSERT_EQ(second.group.alpha, 1.0f);

    points.SetActive(false);
    // The starting frame of a fade leaves the alpha unchanged, so the second frame is the earliest
    // in which it can be below 1.
    world.step(2);
    for (const Panel* each : {&business, &economy, &first, &second}) {
        EXPECT_LT(each->group.alpha, 1.0f);
        EXPECT_TRUE(each->line.Hiding);
    }
    EXPECT_FALSE(cabins.Active_AirplaneBig);
    EXPECT_FALSE(seats.Active_AirplaneBig);
    world.step(5);
    EXPECT_EQ(first.group.alpha, 0.0f);
    EXPECT_EQ(Alphas(second.line.gradient), (std::vector<float>{0, 0}));
}

TEST_F(ClassPanelsTest, CanvasGroupFadeFadesAGroupAndALineOut) {
    SceneObject& object = makeRect("Fading", &canvasObject);
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    CanvasGroupFade& fade = object.AddComponent<CanvasGroupFade>();
    // The line sits on an object of its own, as FadeOutLine is told which line to fade.
    LineRenderer& line = make("Line").AddComponent<LineRenderer>();
    line.SetStartColor(Color::red());
    world.step();

    fade.FadeOut(0.5f);
    fade.FadeOutLine(&line, 0.5f);
    // Two steps of 1/8 s, half the length of the fades, so both are still on their way.
    world.stepSeconds(0.25);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    EXPECT_EQ(line.startColor().g, 1.0f) << "the line fades from white, not from its colour";
    EXPECT_EQ(line.startColor().a, line.endColor().a);
    world.stepSeconds(0.3);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(line.startColor().a, 0.0f);
    EXPECT_EQ(line.endColor().a, 0.0f);
    EXPECT_EQ(line.endColor().r, 1.0f);
}

TEST_F(ClassPanelsTest, MissingPanelsModelImagesAndLinesAreLoggedOnceAndSkipped) {
    Panel business = panel("Business");
    SceneObject& bare = makeRect("Bare economy", &canvasObject);  // no line, no child image
    CanvasGroup& economy = bare.AddComponent<CanvasGroup>();
    // The airplane is left unset, so there is no heading to read once the flag is on. The hide of
    // the first frame needs none and still runs.
    AirplaneBigPointManager& panels = holder.AddComponent<AirplaneBigPointManager>();
    panels.gradient = Heading();
    panels.Business = &business.group;
    panels.Economy = &economy;
    SceneObject& lineless = makeRect("Lineless", &canvasObject);
    ClassLineDraw& noRenderer = lineless.AddComponent<ClassLineDraw>();
    noRenderer.gradient = LineColours();
    AirplanePointManager& points = holder.AddComponent<AirplanePointManager>();  // one panel manager only

    world.step();
    points.SetActive(true);
    world.step(6);
    noRenderer.ShowLine();
    // Thirteen frames have run by now, so a warning raised once per frame would be counted far
    // more than once.
    world.step(6);
    EXPECT_TRUE(panels.Active_AirplaneBig) << "the one panel manager present still gets the flag";
    EXPECT_EQ(warningsContaining("expects two AirplaneBigPointManager components"), 1u);
    EXPECT_EQ(warningsContaining("no airplane"), 1u);
    EXPECT_EQ(warningsContaining("no ClassLineDraw on the Economy panel"), 1u);
    EXPECT_EQ(warningsContaining("no Image on the first child of the Economy panel"), 1u);
    EXPECT_EQ(warningsContaining("no LineRenderer on the object"), 1u);
    EXPECT_EQ(business.group.alpha, 0.0f) << "the panels that are there still fade";
    EXPECT_EQ(economy.alpha, 0.0f);
    EXPECT_FLOAT_EQ(Alphas(noRenderer.gradient)[0], 29.0f / 32) << "the gradient fades without a line";
}

}  // namespace
