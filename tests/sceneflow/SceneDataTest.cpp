/*
 * Checks the contract between scene files and the registered component types. The first test fixes
 * the registered field names and their order; the second loads a whole scene from JSON, runs one
 * frame and looks at the values and references that arrived in the components. Both register the
 * types first, because finding a type by its name depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "sceneflow/LoadSceneManager.h"
#include "sceneflow/LoadingBar.h"
#include "sceneflow/LoadingBarFeed.h"
#include "sceneflow/LocalButton.h"
#include "sceneflow/LocalManager.h"
#include "sceneflow/SceneflowTypes.h"
#include "sceneflow/UIVideoPlayer.h"
#include "support/TestWorld.h"

namespace {

std::vector<std::string> FieldNames(const char* type) {
    std::vector<std::string> names;
    // The type must already be registered, since the result of Find is used without a check.
    for (const FieldInfo* field : TypeRegistry::Global().Find(type)->Fields()) names.push_back(field->name);
    return names;
}

TEST(SceneflowSceneData, FieldsAreNamedAndOrderedAsScenesWriteThem) {
    RegisterSceneflowTypes();
    using Names = std::vector<std::string>;
    EXPECT_EQ(FieldNames("LoadSceneManager"), (Names{"instance", "Allow", "Progress"}));
    EXPECT_EQ(FieldNames("LoadingBar"), (Names{"ParentObj", "Target"}));
    EXPECT_EQ(FieldNames("LocalManager"), (Names{"LocalSprites", "languageType", "LanguageID"}));
    // The two fields special to the button come before languageSp, manager and TargetImage, which
    // LocalSprite has as well. Whole lists are compared, so a changed order fails too.
    EXPECT_EQ(FieldNames("LocalButton"),
              (Names{"languageSpPressed", "TargetButton", "languageSp", "manager", "TargetImage"}));
    EXPECT_EQ(FieldNames("UIVideoPlayer"),
              (Names{"movie", "image", "rawImage", "player", "UGUI", "progressValue", "slider"}));
    // Allow is a property here and not a field, so it needs the other lookup.
    ASSERT_NE(TypeRegistry::Global().Find("LoadSceneObject")->FindProperty("Allow"), nullptr);
}

TEST(SceneflowSceneData, AScenesValuesReachTheComponents) {
    RegisterSceneflowTypes();
    Settings::SetCurrent(nullptr);
    TestWorld world;
    // A reference is written as an object's name or as a path such as "Frame/Fill", and the type
    // of the field decides what is taken from that object: "Frame" gives a rect for ParentObj and
    // a LoadingBar for bar.
    world.load(R"({"name": "Menu", "objects": [
        {"name": "Frame", "rect": {"sizeDelta": [600, 40]}, "components": [
            {"type": "LoadSceneObject"},
            {"type": "LoadingBar", "ParentObj": "Frame", "Target": "Frame/Fill"},
            {"type": "LoadingBarFeed", "bar": "Frame"}],
         "children": [{"name": "Fill", "rect": {}}]},
        {"name": "Local", "components": [{"type": "LocalManager", "languageType": "English"}]},
        {"name": "Language", "rect": {}, "components": [
            {"type": "Image"}, {"type": "Button"},
            {"type": "LocalButton", "TargetButton": "Language", "manager": "Local"}]},
        {"name": "Progress", "rect": {}, "components": [{"type": "Slider"}]},
        {"name": "Screen", "rect": {}, "components": [
            {"type": "RawImage"}, {"type": "VideoPlayer"},
            {"type": "UIVideoPlayer", "UGUI": "RawImage", "progressValue": 2.5, "slider": "Progress"}]}]})");
    world.step();

    const LoadingBar* bar = SceneObject::Find("Frame")->GetComponent<LoadingBar>();
    EXPECT_EQ(bar->Target.get(), &SceneObject::Find("Fill")->transform());
    // A feed without a bar turns itself off, so still being enabled shows that it found one.
    EXPECT_TRUE(SceneObject::Find("Frame")->GetComponent<LoadingBarFeed>()->enabled());
    EXPECT_EQ(SceneObject::Find("Local")->GetComponent<LocalManager>()->languageType,
              LocalManager::LanguageType::English);
    const LocalButton* button = SceneObject::Find("Language")->GetComponent<LocalButton>();
    EXPECT_EQ(button->TargetButton.get(), SceneObject::Find("Language")->GetComponent<Button>());
    // The scene gives no sprites, so these are the two slots each list has by default, one per
    // language.
    EXPECT_EQ(button->languageSp.size(), 2u);
    EXPECT_EQ(button->languageSpPressed.size(), 2u);
    const UIVideoPlayer* video = SceneObject::Find("Screen")->GetComponent<UIVideoPlayer>();
    EXPECT_EQ(video->UGUI, UIVideoPlayer::UIMode::RawImage);
    EXPECT_EQ(video->progressValue, 2.5f);
    EXPECT_EQ(video->slider.get(), SceneObject::Find("Progress")->GetComponent<Slider>());
    EXPECT_EQ(SceneObject::Find("Screen")->GetComponent<VideoPlayer>()->renderMode(), VideoRenderMode::APIOnly);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty()) << Log::Texts(Log::Level::Error).front();
}

}  // namespace
