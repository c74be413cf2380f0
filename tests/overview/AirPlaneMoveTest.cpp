/*
 * Checks that calling the model moves its holder to CallingPos and hides the map points, and that
 * sending it out moves the holder to UncallPos and brings back the points, along with the class
 * panels of managers not marked as hidden. The fixture builds the scene; the tests change a few
 * fields, step the world so the components start, then use Call or Out. Button and line flags flip
 * inside the call and can be read at once, while positions and alphas need the frames that follow.
 */
#include <string>
#include <vector>

#include "OverviewTest.h"
#include "overview/AirPlaneMove.h"
#include "overview/AirplaneBigPointManager.h"
#include "overview/AirplanePointManager.h"
#include "overview/AirplaneRotation.h"
#include "overview/ClassLineDraw.h"
#include "overview/PointActive.h"
#include "overview/PointFallow.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

/// The model on a holder, three map points (the last one switched off) and two hidden
/// class panel managers whose heading never reads exactly 0 or 1, so only Out moves them.
class AirPlaneMoveTest : public OverviewTest {
protected:
    AirPlaneMoveTest()
        : holderOfModel(make("Holder")),
          model(make("Model", &holderOfModel)),
          canvasObject(makeRect("Canvas")),
          pointsObject(makeRect("Points", &canvasObject)),
          points(pointsObject.AddComponent<AirplanePointManager>()),
          move(make("Mover").AddComponent<AirPlaneMove>()) {
        mainCamera({0, 0, -10});
        canvasObject.AddComponent<Canvas>();
        // A point looks for the spin on the parent of its target, so the model needs this
        // component before the world first steps.
        model.AddComponent<AirplaneRotation>();
        points.Active = true;
        for (const char* name : {"P0", "P1", "Off"}) move.PointList.emplace_back(point(name));
        // The entry stays in PointList and only its object is switched off, so Call meets it and
        // has to pass over it.
        move.PointList.back()->sceneObject().SetActive(false);
        move.Target = &holderOfModel.transform();
        move.CallingPos = {0, 1, 2};
        move.UncallPos = {0, -5, 0};
        move.airplaneBig = &panels("Cabins");
        move.airplaneBig2 = &panels("Seats");
    }

    Image& point(const std::string& name) {
        SceneObject& object = makeRect(name, &pointsObject);
        Image& image = object.AddComponent<Image>();
        object.AddComponent<Button>();
        object.AddComponent<PointFallow>().Target = &make(name + " target", &model);
        object.AddComponent<PointActive>();
        return image;
    }

    // Both managers sit on the object of the map point manager, which passes its flag to the panel
    // managers beside it. The single alpha key of 0.5 gives the same value at any heading, and
    // isHide agrees with the alpha of 0 set in panel().
    AirplaneBigPointManager& panels(const std::string& name) {
        AirplaneBigPointManager& manager = pointsObject.AddComponent<AirplaneBigPointManager>();
        Gradient between;
        between.SetKeys({{Color::white(), 0}}, {{0.5f, 0}});
        manager.gradient = between;
        manager.Active_AirplaneBig = true;
        manager.isHide = true;
        manager.Business = &panel(name + " business");
        manager.Economy = &panel(name + " economy");
        return manager;
    }

    CanvasGroup& panel(const std::string& name) {
        SceneObject& object = makeRect(name, &canvasObject);
        CanvasGroup& group = object.AddComponent<CanvasGroup>();
        group.alpha = 0;
        object.AddComponent<LineRenderer>();
        object.AddComponent<ClassLineDraw>();
        // The image has to be on the first child, because that is where the manager looks for the
        // one whose raycastTarget it switches.
        makeRect(name + " button", &object).AddComponent<Image>();
        return group;
    }

    static bool clickable(const Ref<Image>& image) { return image->GetComponent<Button>()->interactable; }
    static bool lineHiding(const Ref<CanvasGroup>& panel) { return panel->GetComponent<ClassLineDraw>()->Hiding; }

    // Members are initialised in this order, not in that of the constructor's list: model needs
    // holderOfModel, and points needs pointsObject, which needs canvasObject.
    SceneObject& holderOfModel;
    SceneObject& model;
    SceneObject& canvasObject;
    SceneObject& pointsObject;
    AirplanePointManager& points;
    AirPlaneMove& move;
};

TEST_F(AirPlaneMoveTest, CallMovesTheModelInAndHidesThePointsWhoseOwnObjectIsActive) {
    SceneObject& folded = makeRect("Folded", &pointsObject);
    folded.SetActive(false);
    Image& tucked = point("Tucked");
    // The new parent is inactive but Tucked's own flag stays set, which separates a check of the
    // own flag from one of the whole hierarchy.
    tucked.transform().SetParent(&folded.transform(), false);
    move.PointList.emplace_back(tucked);
    // A panel at full alpha makes an unwanted fade visible; one already at 0 could not show it.
    move.airplaneBig->isHide = false;
    move.airplaneBig->Business->alpha = 1;
    world.step(3);
    move.Call();
    EXPECT_FALSE(clickable(move.PointList[0]));
    EXPECT_FALSE(clickable(move.PointList[1]));
    EXPECT_TRUE(clickable(move.PointList[2])) << "a point whose own object is inactive is skipped";
    EXPECT_FALSE(clickable(move.PointList[3])) << "an inactive parent does not count";
    // The move starts at y = 0 and takes longer than 0.15 s but no more than 0.35 s, so the first
    // reading falls on the way and the second at the goal.
    world.stepSeconds(0.15);
    const Vector3 halfway = holderOfModel.transform().localPosition();
    EXPECT_GT(halfway.y, 0.0f);
    EXPECT_LT(halfway.y, 1.0f);
    world.stepSeconds(0.2);
    ExpectNear(holderOfModel.transform().localPosition(), {0, 1, 2});
    EXPECT_EQ(move.PointList[0]->color.a, 0.0f);
    EXPECT_EQ(move.airplaneBig->Business->alpha, 1.0f) << "Call leaves the panels alone";
    EXPECT_TRUE(lineHiding(move.airplaneBig->Business)) << "and the lines";
}

TEST_F(AirPlaneMoveTest, OutShowsThePointsAndThePanelsAndLinesOfManagersThatAreNotHidden) {
    world.step(3);
    move.Call();
    world.stepSeconds(0.4);
    move.airplaneBig->isHide = false;  // the first manager's panels count as shown, the second's as hidden
    move.Out();
    EXPECT_TRUE(clickable(move.PointList[0]));
    EXPECT_TRUE(clickable(move.PointList[1]));
    EXPECT_FALSE(lineHiding(move.airplaneBig->Business));
    EXPECT_FALSE(lineHiding(move.airplaneBig->Economy));
    EXPECT_TRUE(lineHiding(move.airplaneBig2->Business));
    // The point fade of 0.2 s and the panel fade of 0.5 s both start in Out and run side by side,
    // so 0.6 s covers them.
    world.stepSeconds(0.6);
    ExpectNear(holderOfModel.transform().localPosition(), {0, -5, 0});
    EXPECT_EQ(move.PointList[1]->color.a, 1.0f);
    EXPECT_EQ(move.airplaneBig->Business->alpha, 1.0f);
    EXPECT_EQ(move.airplaneBig->Economy->alpha, 1.0f);
    EXPECT_TRUE(move.airplaneBig->Economy->sceneObject().Child(0)->GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(move.airplaneBig2->Business->alpha, 0.0f);
    EXPECT_EQ(move.airplaneBig2->Economy->alpha, 0.0f);
}

TEST_F(AirPlaneMoveTest, OutWithBothManagersHiddenShowsOnlyThePoints) {
    world.step(3);
    move.Call();
    world.stepSeconds(0.4);
    // Cleared so that the empty log at the end speaks for Out and its frames alone: passing over a
    // hidden manager is a normal case and gives no message.
    Log::Clear();
    move.Out();
    world.stepSeconds(0.6);
    EXPECT_EQ(move.PointList[0]->color.a, 1.0f);
    for (AirplaneBigPointManager* manager : {move.airplaneBig.get(), move.airplaneBig2.get()}) {
        EXPECT_EQ(manager->Business->alpha, 0.0f);
        EXPECT_TRUE(lineHiding(manager->Economy));
    }
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AirPlaneMoveTest, MissingPiecesAreLoggedOnceAndSkipped) {
    move.Target = nullptr;
    move.airplaneBig2 = nullptr;
    move.PointList.emplace_back(makeRect("Plain", &pointsObject).AddComponent<Image>());
    world.step();
    move.Call();
    move.Out();
    // Call leaves the panels alone, so it takes a second Out to show that the airplaneBig2 warning
    // is not repeated.
    move.Out();
    EXPECT_EQ(warningsContaining("no Target; nothing moves"), 1u);
    EXPECT_EQ(warningsContaining("no airplaneBig2"), 1u);
    EXPECT_EQ(warningsContaining("no PointActive on 'Plain'"), 1u);
    EXPECT_TRUE(clickable(move.PointList[0])) << "the points that are there still show";
}

}  // namespace
