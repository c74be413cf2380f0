/*
 * Tests the components that tie the cabin scenes together, on small scenes written as JSON. The
 * rig tests load a viewer rig, switch it between hand-held and head-mounted, and check that a
 * second rig gives way to the first and that only one kind of pointer is on at a time. One of them
 * adds a hot spot and a reaction to follow a look from dwell to withdrawal. The view tests walk
 * between a lower and an upper place and watch the hot spots and the sky. Time passes only when a
 * test steps its world.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/CameraModeSwitch.h"
#include "camera/CameraTypes.h"
#include "camera/NerverDieCam.h"
#include "gaze/FocusRay.h"
#include "gaze/GazeTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/core/AssetStore.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "reactions/ReactionsTypes.h"
#include "sceneflow/CabinViews.h"
#include "sceneflow/CameraModeProxy.h"
#include "sceneflow/KeptRig.h"
#include "sceneflow/SceneflowTypes.h"
#include "support/TestWorld.h"
#include "tour/PointManager.h"
#include "tour/TourTypes.h"

namespace {

// Absolute, so the scenes below find their assets whatever directory the tests run in.
const std::string kAssets = std::string(CABIN_SOURCE_DIR) + "/assets/";

void RegisterTypes() {
    RegisterGazeTypes();
    RegisterCameraTypes();
    RegisterTourTypes();
    RegisterReactionsTypes();
    RegisterSceneflowTypes();
}

/// A viewer rig as the tour ships it, reduced to what the glue touches; the gaze ray and
/// the gaze pointer both look along +z.
std::string Rig(const std::string& sceneName, bool headMounted) {
    // One flag sets all three pointers: the gaze ray and the gaze input module take this value and
    // the standalone input module takes the opposite. It is text because it is spliced into the
    // JSON as a bare literal.
    const std::string gaze = headMounted ? "true" : "false";
    // The event mask and "Targetlayer" are both 256, which is 1 << 8, so they select layer 8,
    // where the hot spot of the holding test lies. The scene must go on ending in "]}", because
    // that test cuts this ending off to append more objects.
    return R"({"name": ")" + sceneName + R"(", "objects": [
      {"name": "Rig", "components": [{"type": "KeptRig"}], "children": [
        {"name": "Camera", "tag": "MainCamera", "components": [
          {"type": "Camera"}, {"type": "NerverDieCam"},
          {"type": "PhysicsRaycaster", "eventMask": 256},
          {"type": "FocusRay", "enabled": )" + gaze + R"(, "Targetlayer": 256, "hit_point": "Rig/Camera/Marker"},
          {"type": "TapRaycasterSwitch"},
          {"type": "CameraModeSwitch", "eventSystem": "Rig/Events", "ProgressVR": "Rig/Camera/Marker",
           "WorldSapceCanvas": "Rig/Camera/Marker", "OverlayCanvas": "Rig/Hud"}],
         "children": [{"name": "Marker", "components": [{"type": "SpriteRenderer"}]}]},
        {"name": "Hud"},
        {"name": "Events", "components": [
          {"type": "EventSystem"}, {"type": "GazePointerInputModule", "enabled": )" + gaze + R"(},
          {"type": "StandaloneInputModule", "enabled": )" + (headMounted ? "false" : "true") + R"(},
          {"type": "BaseInput"}]}]},
      {"name": "Modes", "components": [{"type": "CameraModeProxy"}]}]})";
}

class CabinGlueTest : public testing::Test {
protected:
    // The world is a member and so exists already when this body runs, but no scene has been
    // loaded yet, which is when the types must be known. The current settings are shared by the
    // process, so they are reset here for each test; a test that needs a stored mode writes it
    // afterwards.
    CabinGlueTest() {
        RegisterTypes();
        Settings::SetCurrent(nullptr);
    }
    TestWorld world;
};

TEST_F(CabinGlueTest, ALaterRigIsRemovedWholeAndTheProxyReachesTheKeptOne) {
    world.load(Rig("Start", false));
    world.step();
    // Remembered as a pointer to tell the first rig from its copy: both carry the same name, so a
    // lookup by name could not show which one survived.
    SceneObject* kept = SceneObject::Find("Rig");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(NerverDieCam::immortalCam.get(), nullptr);

    Scene& again = world.load(Rig("Start again", false));
    // Gives the copy time to go before anything is counted.
    world.step(2);
    const size_t rigs = world.runtime().FindObjectsOfType<KeptRig>().size();
    const size_t eventSystems = world.runtime().FindObjectsOfType<EventSystem>().size();
    EXPECT_EQ(rigs, 1u);
    EXPECT_EQ(eventSystems, 1u) << "the copy's event system is gone with it";
    EXPECT_EQ(&KeptRig::kept->gameObject(), kept);
    // The camera handle must lead to the first rig's own child too, not to the camera of the
    // removed copy.
    EXPECT_EQ(&NerverDieCam::immortalCam->gameObject(), &kept->transform().Find("Camera")->sceneObject());
    EXPECT_EQ(again.FindByPath("Rig"), nullptr);

    // The mode buttons of the reloaded scene bind its proxy; it drives the kept switch.
    auto* proxy = again.FindByPath("Modes")->GetComponent<CameraModeProxy>();
    // Calls the method by name through the registry, as a button's event in a scene file names it,
    // so the registration is tested along with the proxy. The argument 2 selects VR.
    TypeRegistry::Global().Find("CameraModeProxy")->FindMethod("SwitchMode")->invoke(*proxy, EventArgument(2));
    world.step(3);
    auto* modeSwitch = CameraModeProxy::KeptSwitch();
    ASSERT_NE(modeSwitch, nullptr);
    EXPECT_EQ(modeSwitch->mode, CameraModeSwitch::CameraMode::VR);
    EXPECT_TRUE(modeSwitch->GetComponent<FocusRay>()->enabled()) << "the kept rig went over to the gaze";
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

TEST_F(CabinGlueTest, TheTapRaycasterIsOnExactlyWhileTheGazeRayIsOff) {
    world.load(Rig("Start", false));
    world.step(2);
    // Fetched once and used through both switches, since the rig and its components stay while the
    // mode changes.
    auto* raycaster = NerverDieCam::immortalCam->GetComponent<PhysicsRaycaster>();
    EXPECT_TRUE(raycaster->enabled()) << "hand-held: taps reach the hot spots";
    // 2 is the head-mounted mode and 0, further down, a hand-held one. A few frames follow each
    // switch before the raycaster is read, because it need not change within the call.
    CameraModeProxy::KeptSwitch()->SwitchMode(2);
    world.step(4);
    EXPECT_FALSE(raycaster->enabled()) << "head-mounted: the gaze ray is the hot spots' pointer";
    CameraModeProxy::KeptSwitch()->SwitchMode(0);
    world.step(4);
    EXPECT_TRUE(raycaster->enabled());
}

// The head-mounted look at a hot spot whose finish holds the reaction for 3 seconds and
// switches the hot spots off: the gaze ray reports the one leave, and "Out" waits.
TEST_F(CabinGlueTest, HeadMountedAHoldingReactionGetsOneLeaveAndWithdrawsAfterItsHold) {
    // Written before the scene is loaded, so that the rig finds the head-mounted mode stored when
    // it starts.
    Settings::Current().SetString("VRMode", "VR");
    std::string scene = Rig("Cabin", true);
    // Removes the last "]}", which closes the object list and the scene. The text added next
    // starts with a comma and brings its own closing "]}".
    scene.erase(scene.rfind("]}"));
    // The spot lies 3 units ahead on the +z axis with a collider 1 by 1 across, so the gaze meets
    // it without any turning. After a dwell of 0.5 seconds OnFinished first starts the 3 second
    // hold and then switches the spots off, which makes the gaze leave while the hold is running.
    scene += R"(,
      {"name": "Down", "components": [{"type": "PointManager", "PointList": ["Down/Spot"]}], "children": [
        {"name": "Spot", "layer": 8, "rect": {}, "transform": {"position": [0, 0, 3]}, "components": [
          {"type": "CanvasGroup"}, {"type": "BoxCollider", "size": [1, 1, 0.1]},
          {"type": "InputTrigger", "HoverTime": 0.5,
           "OnStart": [{"target": "Reaction", "method": "PointStart"}],
           "OnLeave": [{"target": "Reaction", "method": "PointOut"}],
           "OnFinished": [{"target": "Reaction", "method": "PointFinished", "arg": 3.0},
                          {"target": "Down", "method": "SetAllActive", "arg": false}]},
          {"type": "PointObj", "Key": "Spot"}]}]},
      {"name": "Reaction", "components": [
        {"type": "Animator", "runtimeAnimatorController": ")" +
             kAssets + R"(animations/reaction.controller.json"},
        {"type": "ReactionBase", "animator": "Reaction"}]}]})";
    Scene& cabin = world.load(scene);
    auto* animator = cabin.FindByPath("Reaction")->GetComponent<Animator>();
    auto* collider = cabin.FindByPath("Down/Spot")->GetComponent<Collider>();
    // The collider going off is the sign that OnFinished ran. The limit of 200 frames turns a
    // dwell that never ends into a failure instead of a hang.
    for (int frame = 0; frame < 200 && collider->enabled(); ++frame) world.step();
    ASSERT_FALSE(collider->enabled()) << "the dwell finished";
    // Leaves a few frames for the leave to be reported; a hold that gave way to it would show in
    // the next check.
    world.step(3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Called") << "the leave did not end the hold";
    // Still inside the hold of 3 seconds. The 0.6 seconds that follow bring the total to at least
    // 3.1, just past its end.
    world.stepSeconds(2.5);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Called");
    world.stepSeconds(0.6);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle") << "withdrawn once the hold ran out";
}

class CabinViewsTest : public CabinGlueTest {
protected:
    // The base constructor has registered the types by now, so the scene can be loaded here. Each
    // place has one hot spot and a walk point, and both name the same circle, so the idle place
    // could disturb the active one through it. "Up Sign" starts inactive so that its activation
    // proves that OnWalkedUp ran. A walk takes 1 second.
    CabinViewsTest() {
        cabin = &world.load(R"({"name": "Cabin", "objects": [
          {"name": "Views", "components": [{"type": "CabinViews", "skybox": ")" +
                            kAssets + R"(materials/business_sky.mat.json", "Down": "Down", "Up": "Up",
             "DownSky": ")" + kAssets + R"(cubemaps/business_down.cubemap.json",
             "UpSky": ")" + kAssets + R"(cubemaps/business_up.cubemap.json", "TweenTime": 1,
             "LoadingCircle": "Circle", "OnWalkedUp": [{"target": "Up Sign", "method": "SetActive", "arg": true}]}]},
          {"name": "Down", "components": [{"type": "PointManager", "PointList": ["Down/A"], "WalkPoint": "Down/Walk",
                                           "LoadingCircle": "Circle"}],
           "children": [{"name": "A", "components": [{"type": "BoxCollider"}, {"type": "PointObj", "Key": "A"}]},
                        {"name": "Walk"}]},
          {"name": "Up", "components": [{"type": "PointManager", "PointList": ["Up/B"], "WalkPoint": "Up/Walk",
                                         "LoadingCircle": "Circle"}],
           "children": [{"name": "B", "components": [{"type": "BoxCollider"}, {"type": "PointObj", "Key": "B"}]},
                        {"name": "Walk"}]},
          {"name": "Circle"},
          {"name": "Up Sign", "active": false}]})");
        // One frame lets the components start before the test reads what they set up.
        world.step();
        views = cabin->FindByPath("Views")->GetComponent<CabinViews>();
        sky = views->skybox.get();
    }
    // Looks at the collider, since that is what lets a pointer hit the spot. The path must exist:
    // the lookup is not checked.
    bool live(const char* point) { return cabin->FindByPath(point)->GetComponent<Collider>()->enabled(); }
    // Reports the object's own flag, whatever the state of its parents.
    bool active(const char* path) { return cabin->FindByPath(path)->activeSelf(); }
    // The material holds two skies and a blend between them; this picks the one that dominates. At
    // a blend of 1 that is "_CurrentSkybox", at 0 it is "_TargetSkybox", and 0.5 counts as the
    // former.
    Texture* shown() {
        return (sky->GetFloat("_Blend") >= 0.5f ? sky->GetTexture("_CurrentSkybox") : sky->GetTexture("_TargetSkybox"))
            .get();
    }

    Scene* cabin = nullptr;
    CabinViews* views = nullptr;
    Material* sky = nullptr;
};

TEST_F(CabinViewsTest, OnlyTheRegistryOfThePlaceStoodOnIsLiveAndAWalkSwapsThemThroughTheSky) {
    EXPECT_TRUE(live("Down/A") && active("Down/Walk"));
    EXPECT_FALSE(live("Up/B") || active("Up/Walk"));
    EXPECT_FALSE(active("Circle")) << "the idle registry's circles stay hidden";
    Texture* down = shown();
    EXPECT_EQ(down, views->DownSky.get()) << "the sky material, an asset that outlives scenes, starts over";

    views->WalkUp();
    // Half of the 1 second walk. The bounds of 0.2 and 0.8 are wide enough for either direction of
    // the blend and for the shape of its easing, yet they rule out a sky that jumps.
    world.stepSeconds(0.5);
    EXPECT_FALSE(live("Down/A") || live("Up/B")) << "nothing is live while walking";
    EXPECT_TRUE(active("Circle"));
    EXPECT_GT(sky->GetFloat("_Blend"), 0.2f);
    EXPECT_LT(sky->GetFloat("_Blend"), 0.8f);
    views->WalkDown();  // ignored while a walk runs
    // 0.5 + 0.6 = 1.1 seconds since WalkUp(), so the first walk is over. Had the call to
    // WalkDown() been taken, the view would not be Up here.
    world.stepSeconds(0.6);
    EXPECT_EQ(views->view, CabinViews::View::Up);
    EXPECT_TRUE(live("Up/B") && active("Up/Walk"));
    EXPECT_FALSE(live("Down/A") || active("Down/Walk") || active("Circle"));
    EXPECT_EQ(shown(), views->UpSky.get());
    EXPECT_TRUE(active("Up Sign")) << "OnWalkedUp ran";

    views->WalkDown();
    world.stepSeconds(1.1);
    EXPECT_EQ(views->view, CabinViews::View::Down);
    EXPECT_TRUE(live("Down/A"));
    EXPECT_FALSE(live("Up/B"));
    // Compared with the sky seen at the start, so a full round trip must restore it.
    EXPECT_EQ(shown(), down);
}

TEST_F(CabinViewsTest, AWalkBackDownReturnsToThePanoramaALightingChangeLeft) {
    SceneErrors errors;
    Cubemap* dusk = AssetStore::Global().Load<Cubemap>(kAssets + "cubemaps/business_light_dusk.cubemap.json", errors);
    ASSERT_NE(dusk, nullptr);
    // A lighting step ends with the blend at 1 and its new sky as "_CurrentSkybox".
    sky->SetTexture("_CurrentSkybox", dusk);
    // With the blend at 1, shown() gives dusk, so the walk starts from a sky that is not the
    // DownSky field.
    sky->SetFloat("_Blend", 1.0f);
    views->WalkUp();
    world.stepSeconds(1.1);
    EXPECT_EQ(shown(), views->UpSky.get());
    views->WalkDown();
    world.stepSeconds(1.1);
    // Walking down to DownSky would fail here: the way back has to lead to the sky that was
    // showing when the walk up began.
    EXPECT_EQ(shown(), dusk);
}

}  // namespace
