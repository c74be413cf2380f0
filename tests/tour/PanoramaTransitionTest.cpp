/*
 * Drives the two components that blend the sky and checks their course frame by frame. The fixture
 * builds a cabin with two hot spots, a sky material and a SkyboxBlending wired to both; the tests
 * start a transition with Tween, advance the world's clock by steps and read the material's
 * _Blend. The clock only moves through step and stepSeconds, so the times in the tests add up from
 * the call of Tween. The last test uses SkyboxSwitch instead, which writes to the sky set in
 * RenderSettings.
 */
#include <any>

#include "TourWorld.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "tour/SkyboxBlending.h"
#include "tour/SkyboxSwitch.h"

namespace {

using Scene = PlayerReadPoint::Scene;

// Reaches a field through the type registry by its name. The value travels as a float inside
// std::any, so this serves float fields.
void SetPrivate(Component& component, const char* field, float value) {
    const FieldInfo* info = component.GetType()->FindField(field);
    ASSERT_NE(info, nullptr) << field;
    info->set(&component, std::any(value));
}

class PanoramaTransitionTest : public TourTest {
public:
    PanoramaTransitionTest() : cabin(world, Scene::Business, {"Seat", "Bed"}) {
        sky = &AssetStore::Global().Create<Material>();
        target = &AssetStore::Global().Create<Cubemap>(4, Color(1, 0, 0, 1));
        SceneObject& walk = world.create("Walk");
        cabin.up->WalkPoint = &walk;
        blending = &world.create("Sky").AddComponent<SkyboxBlending>();
        blending->material = sky;
        blending->pointManager = cabin.up;
        blending->LoadingCircle = &world.create("Circle");
        blending->LoadingCircleVR = &world.create("Circle VR");
        blending->LoadingCircle->SetActive(false);
        blending->LoadingCircleVR->SetActive(false);
        world.step();
    }

    float blend() const { return sky->GetFloat("_Blend"); }
    // More than a query: it takes the seat's collider as the answer and fails the test if the
    // canvas group, walk point or either loading circle disagrees with it.
    bool hotSpotsOn() {
        SceneObject& seat = Cabin::spot(*cabin.up, "Seat").sceneObject();
        const bool on = seat.GetComponent<BoxCollider>()->enabled();
        EXPECT_EQ(seat.GetComponent<CanvasGroup>()->alpha, on ? 1.0f : 0.0f);
        EXPECT_EQ(cabin.up->WalkPoint->activeSelf(), on);
        EXPECT_EQ(blending->LoadingCircle->activeSelf(), !on);
        EXPECT_EQ(blending->LoadingCircleVR->activeSelf(), !on);
        return on;
    }

    // Must stay declared before cabin, whose constructor takes it, as members are built in the
    // order of declaration.
    TestWorld world;
    Cabin cabin;
    Material* sky = nullptr;
    Cubemap* target = nullptr;
    SkyboxBlending* blending = nullptr;
};

TEST_F(PanoramaTransitionTest, PausesTheHotSpotsBlendsUpHoldsBlendsBackAndResumes) {
    // Starts away from zero, so that the zero expected right after Tween shows that it resets the
    // blend.
    sky->SetFloat("_Blend", 0.6f);
    blending->Tween(target);
    EXPECT_FALSE(hotSpotsOn());
    EXPECT_EQ(blend(), 0.0f);
    EXPECT_EQ(sky->GetTexture("_CurrentSkybox").get(), target);

    float last = 0.0f;
    for (int frame = 0; frame < 117; ++frame) {  // 1.95 s of the 2 s rise
        world.step();
        EXPECT_GE(blend(), last);
        last = blend();
    }
    EXPECT_GT(blend(), 0.9f);
    EXPECT_LT(blend(), 1.0f);
    // The clock stands at 2.15 s after this, just past the end of the rise.
    world.stepSeconds(0.2);
    EXPECT_EQ(blend(), 1.0f);
    world.stepSeconds(2.6);  // 4.75 s: still held
    EXPECT_EQ(blend(), 1.0f);
    EXPECT_FALSE(hotSpotsOn());
    world.stepSeconds(1.25);  // 6 s: on the way back
    EXPECT_GT(blend(), 0.0f);
    EXPECT_LT(blend(), 1.0f);
    EXPECT_FALSE(hotSpotsOn());
    world.stepSeconds(0.9);  // 6.9 s
    EXPECT_FALSE(hotSpotsOn());
    // 7.1 s in all. Together with the check at 6.9 s this places the end of the whole transition
    // at about 7 s.
    world.stepSeconds(0.2);
    EXPECT_EQ(blend(), 0.0f);
    EXPECT_TRUE(hotSpotsOn());
}

TEST_F(PanoramaTransitionTest, ATweenTimeOfZeroJumpsAndPausesForAboutTheWaitTime) {
    SetPrivate(*blending, "TweenTime", 0.0f);
    SetPrivate(*blending, "WaitTime", 1.0f);
    blending->Tween(target);
    // With no rise to wait for, two frames are enough to reach the full blend. The pause then has
    // to outlast 0.93 s and be over by 1.13 s, around the wait of 1 s.
    world.step(2);
    EXPECT_EQ(blend(), 1.0f);
    world.stepSeconds(0.9);
    EXPECT_FALSE(hotSpotsOn());
    world.stepSeconds(0.2);
    EXPECT_EQ(blend(), 0.0f);
    EXPECT_TRUE(hotSpotsOn());
}

TEST_F(PanoramaTransitionTest, TransitionsStartedOneAfterAnotherRunSideBySideToTheirEnds) {
    blending->Tween(target);
    world.stepSeconds(0.5);
    Cubemap& second = AssetStore::Global().Create<Cubemap>(4, Color(0, 0, 1, 1));
    blending->Tween(&second);
    EXPECT_EQ(sky->GetTexture("_CurrentSkybox").get(), &second);
    // The first transition began at 0 and ends near 7 s, the second began at 0.5 s and ends near
    // 7.5 s. The first one's end turns the hot spots on again although the second is still
    // blending.
    world.stepSeconds(6.7);  // 7.2 s: the first has ended, the second has not
    EXPECT_TRUE(hotSpotsOn());
    EXPECT_GT(blend(), 0.0f);
    world.stepSeconds(0.5);
    EXPECT_EQ(blend(), 0.0f) << "no transition is left writing its blend";
}

TEST_F(PanoramaTransitionTest, WithoutMaterialOrRegistryTheTransitionStillRunsToItsEnd) {
    blending->material = nullptr;
    blending->pointManager = nullptr;
    blending->Tween(target);
    // hotSpotsOn cannot be used here: without a registry the circles show while the hot spots stay
    // enabled, a mix that it would report as a failure.
    EXPECT_TRUE(blending->LoadingCircle->activeSelf());
    EXPECT_TRUE(Cabin::spot(*cabin.up, "Seat").GetComponent<BoxCollider>()->enabled());
    world.stepSeconds(7.1);
    EXPECT_FALSE(blending->LoadingCircle->activeSelf());
    EXPECT_FALSE(blending->LoadingCircleVR->activeSelf());
    EXPECT_EQ(blend(), 0.0f) << "the material was never touched";
}

TEST_F(PanoramaTransitionTest, SkyboxSwitchStepsTheSkyBlendPerFrameTowardItsTarget) {
    RenderSettings::SetSkybox(sky);
    const struct {
        float target, speed;
        std::vector<float> frames;
    } cases[] = {
        {0.35f, 0.1f, {0.1f, 0.2f, 0.3f, 0.35f, 0.35f}},
        {0.0f, 0.1f, {0.0f, 0.0f}},
        {1.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
        {1.0f, 0.5f, {0.5f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SkyboxSwitch& sw = world.create("Switch").AddComponent<SkyboxSwitch>();
        sw.BlendValue = c.target;
        sw.BlendSpeed = c.speed;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // The switch keeps its own value, starting from 0, and does not read the sky's. The
            // foreign 0.77 must therefore be gone after each step, even where the value stands
            // still.
            sky->SetFloat("_Blend", 0.77f);  // written every frame, changed or not
            world.step();
            EXPECT_NEAR(blend(), c.frames[i], 1e-6f) << "target " << c.target << ", frame " << i;
        }
        // Removed at once, or this switch would go on writing to the same sky during the next
        // case.
        Object::DestroyImmediate(&sw.sceneObject());
    }

    SkyboxSwitch& down = world.create("Down Switch").AddComponent<SkyboxSwitch>();
    down.BlendValue = 1.0f;
    world.step(10);
    EXPECT_NEAR(blend(), 1.0f, 1e-6f);
    down.BlendValue = 0.25f;
    world.step();
    EXPECT_NEAR(blend(), 0.9f, 1e-6f);
    // Steps of 0.1 run from 0.9 down to 0.3 in six frames, and the seventh stops at 0.25 instead
    // of overshooting to 0.2.
    world.step(7);
    EXPECT_NEAR(blend(), 0.25f, 1e-6f);

    RenderSettings::SetSkybox(nullptr);
    world.step();  // no sky: nothing to write, nothing fails
    EXPECT_NEAR(blend(), 0.25f, 1e-6f);
}

}  // namespace
