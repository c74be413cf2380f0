/*
 * Follows the lighting reaction as a timed finish moves it to the next scene, wrapping after the
 * last. Two things then run side by side: the sky material blends by a fixed step per frame, while
 * the light tweens over 3 s of game time. The frame after the blend ends frees the hot spots and
 * sets "Out", independently of the hold that the finish also started. Tests choose the fixed step
 * to set how many frames a blend takes, so they must set it before the finish.
 */
#include <vector>

#include "ReactionWorld.h"
#include "platform/core/Time.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "reactions/ReactionLight.h"

namespace {

class ReactionLightTest : public ReactionTest {
public:
    ReactionLightTest() : spots(world) {
        SceneObject& object = world.create("Lights");
        animator = &ReactionAnimator(object);
        sky = &AssetStore::Global().Create<Material>();
        for (int i = 0; i < 3; ++i) skies.push_back(&AssetStore::Global().Create<Cubemap>(2));
        light = &world.create("Spot Light").AddComponent<Light>();
        // None of the LightsValue entries is 0.5, so an intensity still at 0.5 shows that the
        // light was not touched.
        light->intensity = 0.5f;
        lights = &object.AddComponent<ReactionLight>();
        lights->animator = animator;
        lights->skybox = sky;
        lights->textures = {skies[0], skies[1], skies[2]};
        lights->LightsValue = {1.0f, 2.0f, 4.0f};
        lights->pm = spots.registry;
        lights->spLight = light;
        world.step();
    }

    float blend() const { return sky->GetFloat("_Blend"); }
    // Gives null when the property holds no texture or one that is not a Cubemap.
    Cubemap* shown(const char* property) const { return dynamic_cast<Cubemap*>(sky->GetTexture(property).get()); }
    // During a blend "_TargetSkybox" holds the sky being left and "_CurrentSkybox" the one being
    // entered, so a blend of 0 stands for the old scene and 1 for the new.
    void expectSkies(int from, int to) const {
        EXPECT_EQ(shown("_TargetSkybox"), skies[from]);
        EXPECT_EQ(shown("_CurrentSkybox"), skies[to]);
    }

    HotSpots spots;
    Animator* animator = nullptr;
    Material* sky = nullptr;
    std::vector<Cubemap*> skies;
    Light* light = nullptr;
    ReactionLight* lights = nullptr;
};

TEST_F(ReactionLightTest, AFinishOnTheLastSceneBlendsToTheFirstByFixedStepsAndTweensTheLightOverThreeSeconds) {
    Time::SetFixedDeltaTime(0.25f);  // 12 blend frames of 1/8 s: 1.5 s, while the light takes 3 s
    lights->id = 2;
    // A leftover blend value, so that the 0 expected below can only come from the finish resetting
    // it.
    sky->SetFloat("_Blend", 0.7f);
    lights->PointFinished(3.0f);
    EXPECT_TRUE(lights->isFinished);
    EXPECT_FALSE(spots.on());
    EXPECT_EQ(lights->id, 0);
    expectSkies(2, 0);
    EXPECT_EQ(blend(), 0.0f);

    for (int frame = 1; frame < 12; ++frame) {
        world.step();
        EXPECT_NEAR(blend(), frame * 0.25f / 3.0f, 1e-6f) << "frame " << frame;
    }
    world.step();
    EXPECT_EQ(blend(), 1.0f);
    // The tween goes from 0.5 to the first scene's 1.0. Half way through, the default ease has
    // covered 0.75 of that distance, which gives 0.875.
    EXPECT_NEAR(light->intensity, 0.5f + 0.5f * 0.75f, 1e-4f) << "half way through the light's 3 s, default ease";
    EXPECT_FALSE(spots.on());
    EXPECT_FALSE(Took(*animator, "Out"));
    world.step();  // the frame after the blend ended
    EXPECT_TRUE(spots.on());
    EXPECT_TRUE(Took(*animator, "Out"));
    EXPECT_TRUE(lights->isFinished) << "the hold of 3 s still runs";
    EXPECT_LT(light->intensity, 1.0f) << "the light tween runs on game time";

    // 13 frames have passed since the finish, so 11 more make the 24 frames of 3 s at which both
    // the tween and the hold end.
    world.step(3 * kFramesPerSecond - 13);
    EXPECT_EQ(light->intensity, 1.0f);
    EXPECT_FALSE(lights->isFinished);
    EXPECT_FALSE(Took(*animator, "Out")) << "the hold ended while holding";
    expectSkies(2, 0);
    EXPECT_EQ(blend(), 1.0f);
}

TEST_F(ReactionLightTest, TheBlendEndsAtExactlyOneWhenTheLastFixedStepOvershoots) {
    const struct {
        float step;
        int frames;  // blend frames until 1
    } cases[] = {{0.4f, 8}, {0.7f, 5}, {3.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Time::SetFixedDeltaTime(c.step);
        lights->PointFinished(0.0f);
        for (int frame = 1; frame < c.frames; ++frame) {
            world.step();
            EXPECT_LT(blend(), 1.0f);
            EXPECT_NEAR(blend(), frame * c.step / 3.0f, 1e-5f);
        }
        world.step();
        EXPECT_EQ(blend(), 1.0f);
        EXPECT_FALSE(spots.on());
        // The hot spots come back one frame after the blend reaches 1, not in the same frame.
        world.step();
        EXPECT_TRUE(spots.on());
    }
}

TEST_F(ReactionLightTest, EachFinishStepsOnAndWrapsAndSetLightJumpsStraightToAScene) {
    Time::SetFixedDeltaTime(1.0f);
    const int expected[] = {1, 2, 0, 1};
    int previous = 0;
    for (int next : expected) {
        lights->PointFinished(1.0f);
        expectSkies(previous, next);
        // With a fixed step of 1 the blend needs only three frames, so the 3 s are for the light
        // tween to reach its exact end value.
        seconds(3);
        EXPECT_EQ(light->intensity, lights->LightsValue[next]);
        previous = next;
    }

    lights->SetLight(1);
    EXPECT_EQ(lights->id, 1);
    // SetLight puts the scene's sky where a finish keeps the outgoing one and sets the blend to 0,
    // so the next finish blends on from it.
    EXPECT_EQ(shown("_TargetSkybox"), skies[1]);
    EXPECT_EQ(blend(), 0.0f);
    EXPECT_EQ(light->intensity, 2.0f) << "at once";
    EXPECT_TRUE(spots.on());
    lights->PointFinished(1.0f);
    expectSkies(1, 2);
}

TEST_F(ReactionLightTest, AFinishWithoutArgumentDoesNothing) {
    sky->SetFloat("_Blend", 0.3f);
    lights->PointFinished();
    // Longer than the 3 s of a light tween, so a sequence started by mistake would show.
    seconds(4);
    EXPECT_FALSE(lights->isFinished);
    EXPECT_TRUE(spots.on());
    EXPECT_EQ(lights->id, 0);
    EXPECT_EQ(blend(), 0.3f);
    EXPECT_EQ(shown("_CurrentSkybox"), nullptr);
    EXPECT_EQ(light->intensity, 0.5f);
    EXPECT_FALSE(Took(*animator, "Out"));
}

TEST_F(ReactionLightTest, ScenesWithoutSkyAreLoggedAndOnlyHoldWhileAMissingLightValueSkipsOnlyTheLight) {
    const struct {
        const char* what;
        int skies;
        int id;
    } unsteppable[] = {{"no skies", 0, 0}, {"id past the skies", 3, 3}, {"negative id", 3, -1}};
    for (const auto& c : unsteppable) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        lights->textures.assign(skies.begin(), skies.begin() + c.skies);
        lights->id = c.id;
        sky->SetFloat("_Blend", 0.3f);
        lights->PointFinished(1.0f);
        EXPECT_TRUE(Log::Contains("has no sky")) << "logged";
        EXPECT_TRUE(lights->isFinished);
        EXPECT_TRUE(spots.on());
        EXPECT_EQ(lights->id, c.id);
        EXPECT_EQ(blend(), 0.3f);
        seconds(1);
        EXPECT_FALSE(lights->isFinished) << "the hold still ends";

        Log::Clear();
        lights->SetLight(c.id);
        EXPECT_TRUE(Log::Contains("has no sky"));
        EXPECT_EQ(lights->id, c.id);
        // In the first row scene 0 does have a light value of 1, yet the missing sky keeps the
        // light unchanged as well.
        EXPECT_EQ(light->intensity, 0.5f);
    }

    Log::Clear();
    Time::SetFixedDeltaTime(1.0f);
    lights->textures = {skies[0], skies[1], skies[2]};
    // Only scene 0 has a light value now, so the step to scene 1 finds a sky but no intensity.
    lights->LightsValue = {1.0f};
    lights->id = 0;
    lights->PointFinished(1.0f);
    EXPECT_TRUE(Log::Contains("lighting scene 1 has no light value"));
    expectSkies(0, 1);
    // Eight frames are more than the three of the blend and the one that ends the sequence.
    world.step(kFramesPerSecond);
    EXPECT_EQ(blend(), 1.0f);
    EXPECT_TRUE(spots.on());
    EXPECT_TRUE(Took(*animator, "Out"));
    EXPECT_EQ(light->intensity, 0.5f);

    Log::Clear();
    lights->SetLight(2);
    EXPECT_TRUE(Log::Contains("lighting scene 2 has no light value"));
    EXPECT_EQ(lights->id, 2);
    EXPECT_EQ(shown("_TargetSkybox"), skies[2]);
    EXPECT_EQ(light->intensity, 0.5f);
}

TEST_F(ReactionLightTest, WithoutSkyLightOrRegistryTheSequenceStillEnds) {
    Time::SetFixedDeltaTime(1.0f);
    lights->skybox = nullptr;
    lights->spLight = nullptr;
    lights->pm = nullptr;
    lights->PointFinished(1.0f);
    EXPECT_EQ(lights->id, 1);
    // Three blend frames and the one after them: the sequence keeps its length even with no
    // material to write to.
    world.step(4);
    EXPECT_TRUE(Took(*animator, "Out"));
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

}  // namespace
