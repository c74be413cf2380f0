/*
 * Runs whole frames through a headless backend and checks which cameras announce an object to its
 * will-render handler, in what order, and what is drawn afterwards. Stage builds the scene,
 * world.step() renders it, the watcher logs the camera current at each announcement, and the
 * backend records renders and draws for comparison. The watcher's log grows through a whole test
 * while the backend's records cover the last frame, so counts from the two differ after several
 * steps. Some tests set the watcher's action to render another camera or disable the renderer in
 * the middle of a render.
 */
#include <gtest/gtest.h>

#include "RenderWorld.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"

namespace {

/// A camera at the origin and, five units ahead of it, a box in layer 3 that watches
/// its announcements.
struct Stage {
    // Must stay the first member: members initialize in declaration order, and the references
    // below are bound to objects made through it.
    RenderWorld world;
    Camera& front = world.camera("Front");
    MeshRenderer& target = world.box("Target", {0, 0, 5}, 3);
    RenderWatcher& watcher = target.sceneObject().AddComponent<RenderWatcher>();
};

class RenderHookTest : public ::testing::Test, protected Stage {};

TEST_F(RenderHookTest, EachCameraThatDrawsTheObjectAnnouncesItOncePerFrame) {
    Camera& second = world.camera("Second", {0, 0, -5});
    Camera& blind = world.camera("Blind");
    // Clears bit 3 alone, so this camera still renders every layer except the target's.
    blind.cullingMask = ~(1 << 3);

    world.step();

    EXPECT_EQ(watcher.cameras, (std::vector<Camera*>{&front, &second}));
    EXPECT_EQ(world.backend().CountDraws(front, target), 1);
    EXPECT_EQ(world.backend().CountDraws(second, target), 1);
    EXPECT_EQ(world.backend().CountDraws(blind, target), 0);
    // Seeing nothing of the target does not skip the camera: its render still takes place.
    EXPECT_EQ(world.backend().CountRenders(blind), 1);
    EXPECT_TRUE(target.isVisible());

    world.step(2);
    // The log is not cleared between steps: 2 entries from the first frame plus 2 cameras times 2
    // frames make 6.
    EXPECT_EQ(watcher.cameras.size(), 6u);
    EXPECT_EQ(world.backend().draws().size(), 2u) << "the records hold the last frame only";
    EXPECT_EQ(Camera::current(), nullptr) << "no camera renders outside the render step";
}

TEST(RenderCulling, ObjectsNotDrawnAreNotAnnounced) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> arrange;
    };
    // The box is a unit cube centred at z = 5, so its near face is at 4.5 and a far plane at 4
    // leaves all of it outside. The mask 1 << 2 admits layer 2, while the box is in layer 3.
    const Case cases[] = {
        {"renderer disabled", [](Stage& s) { s.target.SetEnabled(false); }},
        {"object inactive", [](Stage& s) { s.target.sceneObject().SetActive(false); }},
        {"behind the camera", [](Stage& s) { s.target.transform().SetPosition({0, 0, -5}); }},
        {"beyond the far plane", [](Stage& s) { s.front.farClipPlane = 4.0f; }},
        {"off to the side", [](Stage& s) { s.target.transform().SetPosition({50, 0, 5}); }},
        {"layer not in the mask", [](Stage& s) { s.front.cullingMask = 1 << 2; }},
        {"camera disabled", [](Stage& s) { s.front.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a drawn object, then takes one thing away.
        Stage stage;
        stage.world.step();
        // Proves the object was announced before the change; without this, a scene that never drew
        // it would pass too.
        ASSERT_EQ(stage.watcher.cameras.size(), 1u) << c.what;
        c.arrange(stage);
        stage.world.step();
        // Still 1, the entry from the first step, so the second step added none.
        EXPECT_EQ(stage.watcher.cameras.size(), 1u) << c.what;
        EXPECT_EQ(stage.world.backend().draws().size(), 0u) << c.what;
        EXPECT_FALSE(stage.target.isVisible()) << c.what;
    }
}

TEST_F(RenderHookTest, CamerasRenderInDepthOrder) {
    Camera& late = world.camera("Late");
    Camera& early = world.camera("Early");
    // The front camera keeps its default depth, which has to lie between -1 and 2. The cameras are
    // created as front, late, early, so creation order cannot produce the expected result.
    late.depth = 2;
    early.depth = -1;

    world.step();

    EXPECT_EQ(watcher.cameras, (std::vector<Camera*>{&early, &front, &late}));
}

TEST_F(RenderHookTest, AHandlerCanRenderAnotherCameraInsideTheRender) {
    Camera& reflection = world.camera("Reflection", {0, 0, -1});
    // Disabled so the step does not render it by itself; its one render comes from the handler's
    // explicit call.
    reflection.SetEnabled(false);
    std::vector<Camera*> currentInside;
    bool inside = false;
    // The reflection camera sees the target as well, so its render announces the target and enters
    // this handler a second time. The flag ends that inner call before it renders again.
    watcher.during = [&] {
        if (inside) return;  // one level, as a mirror does it
        inside = true;
        reflection.Render();
        currentInside.push_back(Camera::current());
        inside = false;
    };

    world.step();

    // The watcher logs the camera before it runs the action, so the outer camera precedes the
    // nested one.
    EXPECT_EQ(watcher.cameras, (std::vector<Camera*>{&front, &reflection}));
    EXPECT_EQ(currentInside, (std::vector<Camera*>{&front})) << "the outer camera is current again after the nested one";
    const auto& renders = world.backend().renders();
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(renders[0].camera, &front);
    EXPECT_EQ(renders[1].camera, &reflection);
    EXPECT_EQ(renders[1].nesting, 1);
    EXPECT_EQ(world.backend().CountDraws(reflection, target), 1);
    EXPECT_EQ(world.backend().CountDraws(front, target), 1) << "the outer camera still draws the object";
}

TEST_F(RenderHookTest, RunawayRecursionStopsAtTheDepthLimitWithOneWarning) {
    Camera& other = world.camera("Other");
    other.SetEnabled(false);
    int deepest = 0;
    // Nothing here stops the nesting: each render of the other camera announces the target, which
    // asks for yet another render. The depth is noted before going deeper, so the maximum covers
    // each level that reached an announcement.
    watcher.during = [&] {
        deepest = std::max(deepest, world.runtime().Service<RenderService>().renderDepth());
        other.Render();
    };

    world.step();

    EXPECT_EQ(deepest, RenderService::kMaxRenderDepth);
    EXPECT_EQ(Log::Texts(Log::Level::Warning).size(), 1u);
    EXPECT_TRUE(Log::Contains("renders nest deeper than"));
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(RenderHookTest, AnObliqueProjectionCullsWhatLiesBehindItsClipPlane) {
    MeshRenderer& far = world.box("Far", {0, 0, 15}, 3);
    // A view-space plane 10 units ahead, keeping what lies beyond it.
    front.SetProjectionMatrix(front.CalculateObliqueMatrix({0, 0, -1, -10}));

    world.step();

    EXPECT_EQ(world.backend().CountDraws(front, target), 0);
    EXPECT_EQ(world.backend().CountDraws(front, far), 1);
    // The watcher sits on the nearer box, so culling by the plane suppresses the announcement
    // along with the draw.
    EXPECT_TRUE(watcher.cameras.empty());
}

TEST_F(RenderHookTest, AHandlerDisablingItsRendererPreventsTheDraw) {
    // The announcement comes before the draw, so the enabled state has to be looked at again after
    // the handler returns.
    watcher.during = [&] { target.SetEnabled(false); };

    world.step();

    EXPECT_EQ(watcher.cameras.size(), 1u);
    EXPECT_EQ(world.backend().CountDraws(front, target), 0);
}

TEST_F(RenderHookTest, DrawsCarryTheRenderersMaterials) {
    Material& a = AssetStore::Global().Create<Material>(Shader::Find("Standard"));
    Material& b = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Color"));
    target.SetSharedMaterials({Ref<Material>(a), Ref<Material>(b)});

    world.step();

    ASSERT_EQ(world.backend().draws().size(), 1u);
    const DrawRecord& draw = world.backend().draws().front();
    EXPECT_EQ(draw.rendererObject, "Target");
    ASSERT_EQ(draw.materials.size(), 2u);
    // Compares addresses: the record must refer to these very materials, in slot order.
    EXPECT_EQ(draw.materials[0], &a);
    EXPECT_EQ(draw.materials[1], &b);
}

}  // namespace
