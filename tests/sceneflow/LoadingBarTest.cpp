/*
 * Drives the loading screen's parts in a small test world: a fill rectangle sized from a progress
 * value, a feed that passes the loader's progress to it once a frame, and the stored name of the
 * scene to play. The fixture builds the frame, the fill and the bar that joins them. Settings are
 * shared by the whole process, so they are dropped before and after each test and nothing stored
 * leaks into the next one.
 */
#include <gtest/gtest.h>

#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/settings/Settings.h"
#include "sceneflow/LoadSceneManager.h"
#include "sceneflow/LoadSceneObject.h"
#include "sceneflow/LoadingBar.h"
#include "sceneflow/LoadingBarFeed.h"
#include "sceneflow/SaveLoadScene.h"
#include "sceneflow/SaveScript.h"
#include "sceneflow/SceneflowTypes.h"
#include "support/TestWorld.h"

namespace {

RectTransform& RectOf(SceneObject& object) { return dynamic_cast<RectTransform&>(object.transform()); }

class LoadingBarTest : public ::testing::Test {
protected:
    LoadingBarTest() {
        RegisterSceneflowTypes();
        Settings::SetCurrent(nullptr);
        SceneObject& frameObject = world.create("Frame", SceneObject::TransformKind::Rect);
        frame = &RectOf(frameObject);
        frame->sizeDelta = {600, 40};
        SceneObject& fillObject = world.create("Fill", SceneObject::TransformKind::Rect);
        fillObject.transform().SetParent(&frameObject.transform(), false);
        fill = &RectOf(fillObject);
        bar = &frameObject.AddComponent<LoadingBar>();
        bar->ParentObj = frame;
        bar->Target = fill;
    }
    ~LoadingBarTest() override { Settings::SetCurrent(nullptr); }

    TestWorld world;
    RectTransform* frame = nullptr;
    RectTransform* fill = nullptr;
    LoadingBar* bar = nullptr;
};

TEST_F(LoadingBarTest, TheBarIsTheFramesWidthTimesTheProgressAndKeepsItsHeight) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, sizeDelta;
        float progress;
        float width;
    };
    // The frame is 600 wide, so a progress of 0.5 must give 300 whatever the anchors are. The
    // stretched rows begin at 600 - 20 = 580 by 40 - 16 = 24, so their sizeDelta.x has to become
    // -300 for half and -400 for a third.
    const Case cases[] = {
        {"anchored left, half", {0, 0.5f}, {0, 0.5f}, {40, 24}, 0.5f, 300},
        {"anchored left, empty", {0, 0.5f}, {0, 0.5f}, {40, 24}, 0.0f, 0},
        {"anchored left, full", {0, 0.5f}, {0, 0.5f}, {40, 24}, 1.0f, 600},
        {"stretched, half", {0, 0}, {1, 1}, {-20, -16}, 0.5f, 300},
        {"stretched, a third", {0, 0}, {1, 1}, {-20, -16}, 1.0f / 3.0f, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill->anchorMin = c.anchorMin;
        fill->anchorMax = c.anchorMax;
        fill->sizeDelta = c.sizeDelta;
        // Read after the row's anchors and size are in place, so it is the height that
        // SetTartgetSize has to leave alone.
        const float height = fill->rect().height;
        bar->SetTartgetSize(c.progress);
        EXPECT_NEAR(fill->rect().width, c.width, 1e-3f);
        EXPECT_FLOAT_EQ(fill->rect().height, height);
        EXPECT_FLOAT_EQ(fill->sizeDelta.y, c.sizeDelta.y);
    }
}

TEST_F(LoadingBarTest, TheFeedHandsTheLoadersProgressToTheBarEachFrame) {
    fill->anchorMin = fill->anchorMax = {0, 0.5f};
    LoadSceneManager& manager = world.create("Loader").AddComponent<LoadSceneManager>();
    SceneObject& frameObject = bar->gameObject();
    frameObject.AddComponent<LoadSceneObject>();
    frameObject.AddComponent<LoadingBarFeed>();
    world.step();
    EXPECT_FLOAT_EQ(fill->rect().width, 0.0f);
    // A quarter of 600 is 150, and the two thirds below give 400.
    manager.Progress = 0.25f;
    world.step();
    EXPECT_FLOAT_EQ(fill->rect().width, 150.0f);
    manager.Progress = 2.0f / 3.0f;
    world.step();
    EXPECT_FLOAT_EQ(fill->rect().width, 400.0f);

    // Without a bar to feed it logs once and stays off.
    LoadingBarFeed& lost = world.create("Lost").AddComponent<LoadingBarFeed>();
    // Three frames, so that an error logged per frame would be counted as three and not one.
    world.step(3);
    EXPECT_FALSE(lost.enabled());
    EXPECT_EQ(Log::Texts(Log::Level::Error).size(), 1u);
}

TEST_F(LoadingBarTest, OnlySceneListNamesAreStoredAsTheSceneToPlay) {
    EXPECT_EQ(SaveScript::GetTargetScene(), "");
    world.runtime().Service<SceneManager>().SetBuildList({{"Cabin", "cabin.json"}});
    SaveLoadScene& save = world.create("Save").AddComponent<SaveLoadScene>();
    save.SetTargetScene("Cabin");
    EXPECT_EQ(Settings::Current().GetString("PlayScene"), "Cabin");
    EXPECT_EQ(SaveScript::GetTargetScene(), "Cabin");

    // Not a name in the build list, so it is logged and the earlier "Cabin" stays stored.
    save.SetTargetScene("../../etc/cabin.json");
    EXPECT_TRUE(Log::Contains("is not in the scene list"));
    EXPECT_EQ(SaveScript::GetTargetScene(), "Cabin");

    // The static setter does not consult the list: "Economy" is not in it and is stored all the
    // same.
    SaveScript::SetTargetScene("Economy");
    EXPECT_EQ(Settings::Current().GetString("PlayScene"), "Economy");
}

}  // namespace
