#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/AssetStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/settings/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "reactions/ReactionsTypes.h"
#include "support/TestWorld.h"
#include "tour/PointManager.h"
#include "tour/PointObj.h"

/// Frames of 1/8 s, so that every time of a sequence falls exactly on a frame.
inline constexpr double kFrame = 0.125;
inline constexpr int kFramesPerSecond = 8;

/// Every reaction test starts with a fresh in-memory store (no "VRMode": the hand-held
/// view) and a world on the manual clock.
class ReactionTest : public ::testing::Test {
public:
    ReactionTest() {
        RegisterReactionsTypes();
        Settings::SetCurrent(nullptr);
    }
    ~ReactionTest() override {
        Settings::SetCurrent(nullptr);
        AssetStore::Global().Clear();
    }

    static void headMounted() { Settings::Current().SetString("VRMode", "VR"); }

    void seconds(int whole) { world.step(whole * kFramesPerSecond); }

    TestWorld world{kFrame};
};

/// A registry with one listed hot spot, a walking hot spot and a loading circle.
struct HotSpots {
    explicit HotSpots(TestWorld& world) {
        registry = &world.create("Registry").AddComponent<PointManager>();
        SceneObject& spot = world.create("Spot");
        group = &spot.AddComponent<CanvasGroup>();
        collider = &spot.AddComponent<BoxCollider>();
        registry->PointList.push_back(&spot.AddComponent<PointObj>());
        registry->WalkPoint = &world.create("Walk");
        registry->LoadingCircle = &world.create("Loading");
        registry->LoadingCircle->SetActive(false);
    }

    /// True when everything is on (the loading circle off), false when everything is off;
    /// a mixed state fails the test.
    bool on() const {
        const bool colliderOn = collider->enabled();
        EXPECT_EQ(group->alpha, colliderOn ? 1.0f : 0.0f);
        EXPECT_EQ(group->blocksRaycasts, colliderOn);
        EXPECT_EQ(registry->WalkPoint->activeSelf(), colliderOn);
        EXPECT_EQ(registry->LoadingCircle->activeSelf(), !colliderOn);
        return colliderOn;
    }

    PointManager* registry = nullptr;
    CanvasGroup* group = nullptr;
    BoxCollider* collider = nullptr;
};

/// A controller with the triggers "Call" and "Out" and no transitions, so a trigger
/// stays set until a test takes it.
inline AnimatorController& ReactionController() {
    auto& controller = AssetStore::Global().Create<AnimatorController>("Reaction");
    controller.parameters.push_back({"Call", AnimatorControllerParameterType::Trigger});
    controller.parameters.push_back({"Out", AnimatorControllerParameterType::Trigger});
    controller.layers.emplace_back().states.emplace_back().name = "Idle";
    return controller;
}

inline Animator& ReactionAnimator(SceneObject& object) {
    Animator& animator = object.AddComponent<Animator>();
    animator.runtimeAnimatorController = &ReactionController();
    return animator;
}

/// Whether the trigger was set since the last take; taking resets it.
inline bool Took(Animator& animator, const std::string& trigger) {
    const bool set = animator.GetBool(trigger);
    if (set) animator.ResetTrigger(trigger);
    return set;
}
