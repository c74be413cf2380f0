/*
 * Checks small cabin behaviours that are switched by a call or a field: a phone state passed on to
 * an animator, a pair of objects flipped, a window tint stepped through levels, and a named child
 * shown at the start. Each test builds its scene objects by hand, calls the component as an
 * interaction would and steps the world where the effect needs frames. Some effects are immediate,
 * such as the pillow's flip and the window's level count; the animator parameter, the tint and the
 * icon follow with the steps.
 */
#include "ReactionWorld.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "reactions/PillowSwticher.h"
#include "reactions/SmartphoneController.h"
#include "reactions/WindowColorController.h"
#include "reactions/iConManager.h"

namespace {

class CabinTogglesTest : public ReactionTest {};

TEST_F(CabinTogglesTest, ThePhonesCallFollowsWifiStateEveryFrame) {
    auto& controller = AssetStore::Global().Create<AnimatorController>("Phone");
    // The animator gets a controller that declares the Bool parameter; the single idle state has
    // no transitions, so only the parameter's value is under test.
    controller.parameters.push_back({"Call", AnimatorControllerParameterType::Bool});
    controller.layers.emplace_back().states.emplace_back().name = "Idle";
    SceneObject& phone = world.create("Phone");
    Animator& animator = phone.AddComponent<Animator>();
    animator.runtimeAnimatorController = &controller;
    SmartphoneController& smartphone = phone.AddComponent<SmartphoneController>();
    smartphone.animator = &animator;
    world.step();
    EXPECT_FALSE(animator.GetBool("Call"));

    smartphone.WifiStateSwitch();
    // The switch flips the field at once, but the animator is read only after a step because the
    // parameter is written during the frame.
    EXPECT_TRUE(smartphone.WifiState);
    world.step();
    EXPECT_TRUE(animator.GetBool("Call"));

    // The field goes true, false, true before the next frame, and only the value standing at that
    // frame reaches the animator.
    smartphone.WifiStateSwitch();
    smartphone.WifiStateSwitch();
    world.step();
    EXPECT_TRUE(animator.GetBool("Call")) << "two switches in one frame change nothing";

    animator.SetBool("Call", false);
    world.step();
    EXPECT_TRUE(animator.GetBool("Call")) << "the field wins over whoever set the parameter";
    // Writing the field directly works like the switch, since the component passes on the field's
    // value and not the calls.
    smartphone.WifiState = false;
    world.step();
    EXPECT_FALSE(animator.GetBool("Call"));
}

TEST_F(CabinTogglesTest, ThePillowFlipsEachLookOnItsOwn) {
    const struct {
        bool on, off;
    } starts[] = {{true, false}, {false, true}, {true, true}};
    // The third start, with both objects active, tells apart flipping each object's own state from
    // showing one and hiding the other: after one switch both are off.
    for (const auto& start : starts) {
        SceneObject& first = world.create("On");
        SceneObject& second = world.create("Off");
        first.SetActive(start.on);
        second.SetActive(start.off);
        PillowSwticher& pillow = world.create("Pillow").AddComponent<PillowSwticher>();
        pillow.on = &first;
        pillow.off = &second;
        pillow.Swtich();
        EXPECT_EQ(first.activeSelf(), !start.on);
        EXPECT_EQ(second.activeSelf(), !start.off);
        pillow.Swtich();
        EXPECT_EQ(first.activeSelf(), start.on);
        EXPECT_EQ(second.activeSelf(), start.off);
    }
    // With neither object set, switching does nothing and logs no error.
    PillowSwticher& unset = world.create("Pillow").AddComponent<PillowSwticher>();
    unset.Swtich();
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

class WindowColorTest : public ReactionTest {
public:
    WindowColorTest() {
        SceneObject& object = world.create("Window");
        tint = &object.AddComponent<SpriteRenderer>();
        tint->color = Color::white();
        window = &object.AddComponent<WindowColorController>();
        // The levels differ only in red: 0, 0.2, 0.4, 0.6 and 0.8. The sprite starts white, so the
        // first tint also has to bring green and blue down from 1.
        for (int level = 0; level < 5; ++level) window->LevelofColor.push_back(Color{0.2f * level, 0.0f, 0.0f, 1.0f});
        world.step();
    }

    SpriteRenderer* tint = nullptr;
    WindowColorController* window = nullptr;
};

TEST_F(WindowColorTest, FiveStepsPassThroughFourLevelsAndBackToZeroTintingLinearlyOverOneSecond) {
    // The level is counted up at once and wraps after 4, while the colour follows over the next
    // second.
    const int expected[] = {1, 2, 3, 4, 0};
    Color previous = tint->color;
    for (int level : expected) {
        window->AddLevel();
        EXPECT_EQ(window->Level, level);
        const Color target = window->LevelofColor[level];
        // A quarter of the way tells a linear tint from an eased one. From white to level 1, red
        // is 1 - 0.25 * 0.8 = 0.8 and green is 0.75.
        world.step(kFramesPerSecond / 4);
        const Color quarter = Color::Lerp(previous, target, 0.25f);
        EXPECT_NEAR(tint->color.r, quarter.r, 1e-5f);
        EXPECT_NEAR(tint->color.g, quarter.g, 1e-5f);
        // Together with the quarter above this makes a full second, provided that kFramesPerSecond
        // is a multiple of four.
        world.step(kFramesPerSecond * 3 / 4);
        // The comparison is exact: the last frame has to set the target colour itself, without a
        // rounding remainder.
        EXPECT_EQ(tint->color, target);
        previous = target;
    }
}

TEST_F(WindowColorTest, ALevelPastFourGoesToZeroAndAStepWhileTintingTakesOverFromTheColourReached) {
    // The field is open to scene data, so a value beyond the range is possible; 7 counts up to 8
    // and falls back to 0.
    window->Level = 7;
    window->AddLevel();
    EXPECT_EQ(window->Level, 0);
    world.step(kFramesPerSecond);
    EXPECT_EQ(tint->color, window->LevelofColor[0]);

    window->AddLevel();
    world.step(kFramesPerSecond / 2);  // half way to level 1: r 0.1
    window->AddLevel();
    world.step(kFramesPerSecond / 2);
    // The second tint starts from the 0.1 reached and heads for 0.4, so half a second later red is
    // 0.25. It replaces the first one and takes its own full second.
    EXPECT_NEAR(tint->color.r, 0.1f + (0.4f - 0.1f) * 0.5f, 1e-5f);
    world.step(kFramesPerSecond / 2);
    EXPECT_EQ(tint->color, window->LevelofColor[2]);
}

TEST_F(WindowColorTest, ALevelWithoutAColourIsLoggedAndKeepsTheTint) {
    // Colours remain for levels 0 to 2 only. Stepping from 2 still counts to 3, but no tint starts
    // and the sprite stays white.
    window->LevelofColor.resize(3);
    window->Level = 2;
    window->AddLevel();
    EXPECT_EQ(window->Level, 3);
    EXPECT_TRUE(Log::Contains("tint level 3 has no colour"));
    world.step(kFramesPerSecond);
    EXPECT_EQ(tint->color, Color::white());

    window->Level = -4;
    // Clears the message about level 3, so that the next check rests on new output.
    Log::Clear();
    window->AddLevel();
    EXPECT_TRUE(Log::Contains("tint level -3 has no colour"));

    // From 4 the level wraps to 0, which still has its colour; the earlier misses must not have
    // blocked later tints.
    window->Level = 4;
    window->AddLevel();
    world.step(kFramesPerSecond);
    EXPECT_EQ(tint->color, window->LevelofColor[0]) << "the levels that have colours still tint";
}

TEST_F(CabinTogglesTest, TheIconManagerShowsItsNamedChildBeforeTheFirstFrame) {
    SceneObject& holder = world.create("Seat");
    // The return type is spelled out because a deduced one would drop the reference. Each child
    // starts inactive, so an active one later must have been shown by the component.
    auto child = [&](const char* name, Transform& parent) -> SceneObject& {
        SceneObject& made = world.create(name);
        made.transform().SetParent(&parent, false);
        made.SetActive(false);
        return made;
    };
    SceneObject& icons = child("Icons", holder.transform());
    SceneObject& wifi = child("Wifi", icons.transform());
    SceneObject& lamp = child("Lamp", holder.transform());
    // Only the parent is switched on by hand; the nested Wifi object is left for the manager to
    // activate.
    icons.SetActive(true);

    iConManager& byPath = holder.AddComponent<iConManager>();
    // The name may be a path of child names below the component's own object, here two levels
    // deep.
    byPath.iConName = "Icons/Wifi";
    SceneObject& other = world.create("Other");
    SceneObject& otherWifi = child("Wifi", other.transform());
    // Differs from the child's name in the case of one letter, which is enough for no match.
    other.AddComponent<iConManager>().iConName = "wifi";
    EXPECT_FALSE(wifi.activeSelf());
    world.step();
    EXPECT_TRUE(wifi.activeSelf());
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_FALSE(otherWifi.activeSelf()) << "no child is named \"wifi\"";

    byPath.iConName = "Lamp";
    world.step();
    EXPECT_FALSE(lamp.activeSelf()) << "only before the first frame";
}

}  // namespace
