#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gaze/InputTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/AssetStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "tour/PlayerReadPoint.h"
#include "tour/PointCountManager.h"
#include "tour/PointManager.h"
#include "tour/PointObj.h"
#include "tour/TourTypes.h"

/// Every tour test starts from a fresh in-memory store, a fresh shared set and no sky.
class TourTest : public ::testing::Test {
public:
    TourTest() {
        RegisterTourTypes();
        Settings::SetCurrent(nullptr);
        PointManager::BothSawPoints = std::make_shared<PointDictionary>();
        RenderSettings::SetSkybox(nullptr);
    }
    ~TourTest() override {
        Settings::SetCurrent(nullptr);
        RenderSettings::SetSkybox(nullptr);
    }

    static std::string stored() { return Settings::Current().GetString(PlayerReadPoint::kStoreKey, "<missing>"); }
    static void store(const std::string& text) { Settings::Current().SetString(PlayerReadPoint::kStoreKey, text); }
};

/// A cabin scene as the tour builds it: one object "Progress" with PlayerReadPoint and
/// PointCountManager (and its two texts), the registries "Up" and "Down", and each hot
/// spot a child of its registry with a canvas group, a box collider, an InputTrigger, an
/// animator with "FillAmount" and "Saw", and a PointObj whose registry is left to be
/// taken from the parent.
struct Cabin {
    Cabin(TestWorld& world, PlayerReadPoint::Scene scene, std::initializer_list<const char*> upKeys = {},
          std::initializer_list<const char*> downKeys = {})
        : world(world) {
        SceneObject& progress = world.create("Progress");
        reader = &progress.AddComponent<PlayerReadPoint>();
        counter = &progress.AddComponent<PointCountManager>();
        reader->NowScene = scene;
        up = &world.create("Up").AddComponent<PointManager>();
        down = &world.create("Down").AddComponent<PointManager>();
        reader->UpPointManager = up;
        reader->DownPointManager = down;
        counter->ProgressText = &text("Progress Text");
        counter->ProgressTextVR = &text("Progress Text VR");
        for (const char* key : upKeys) hotSpot(*up, key);
        for (const char* key : downKeys) hotSpot(*down, key);
    }

    PointObj& hotSpot(PointManager& registry, const std::string& key) {
        SceneObject& object = world.create(key.empty() ? "Unnamed" : key);
        object.transform().SetParent(&registry.transform(), false);
        object.AddComponent<CanvasGroup>();
        object.AddComponent<BoxCollider>();
        object.AddComponent<InputTrigger>();
        object.AddComponent<Animator>().runtimeAnimatorController = controller();
        PointObj& point = object.AddComponent<PointObj>();
        point.Key = key;
        point.readPoint = reader;
        registry.PointList.push_back(&point);
        return point;
    }

    /// The hot spot with `key` in a registry.
    static PointObj& spot(PointManager& registry, const std::string& key) {
        for (const Ref<PointObj>& point : registry.PointList)
            if (point && point->Key == key) return *point;
        throw std::invalid_argument("no hot spot " + key);
    }
    static bool sawTriggered(PointObj& point) { return point.GetComponent<Animator>()->GetBool("Saw"); }

    Text& text(const std::string& name) {
        return world.create(name, SceneObject::TransformKind::Rect).AddComponent<Text>();
    }

    static AnimatorController& controller() {
        auto& made = AssetStore::Global().Create<AnimatorController>("Hot Spot");
        made.parameters.push_back({"FillAmount", AnimatorControllerParameterType::Float});
        made.parameters.push_back({"Saw", AnimatorControllerParameterType::Trigger});
        made.layers.emplace_back().states.emplace_back().name = "Idle";
        return made;
    }

    TestWorld& world;
    PlayerReadPoint* reader = nullptr;
    PointCountManager* counter = nullptr;
    PointManager* up = nullptr;
    PointManager* down = nullptr;
};

/// A dictionary's keys with their counts, in order.
inline std::vector<PointDictionary::Entry> entries(const std::shared_ptr<PointDictionary>& dictionary) {
    if (!dictionary) return {};
    return {dictionary->begin(), dictionary->end()};
}
using Entries = std::vector<PointDictionary::Entry>;
