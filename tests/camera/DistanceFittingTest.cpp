/*
 * Checks three components that depend on another object's position: FitDistance moves its object
 * along the line from the target, FitSizeByDistance scales its object by the distance, and
 * WorldPointSetting passes a target's local position to a shared material. Both fitting components
 * fit once in the first step and again when their request flag is set, while their measured
 * distance follows in each frame. Tests therefore set positions and fields before stepping, then
 * read the transforms, fields, material and log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/FitDistance.h"
#include "camera/FitSizeByDistance.h"
#include "camera/WorldPointSetting.h"
#include "CameraWorld.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

namespace {

class FitDistanceTest : public ::testing::Test {
protected:
    CameraWorld world;
    SceneObject& target = world.create("Viewer");
    SceneObject& panel = world.create("Panel");

    // The component gets its fields before a step runs, so its first fit sees them complete. That
    // fit needs no request through reflash.
    FitDistance& fit(const Vector3& panelAt, float distance) {
        panel.transform().SetPosition(panelAt);
        FitDistance& made = panel.AddComponent<FitDistance>();
        made.Distance = distance;
        made.Target = &target;
        return made;
    }
};

TEST(FitDistanceFitTest, MovesAlongTheRayFromTheTargetToTheWantedDistance) {
    struct Case {
        Vector3 target, panel;
        float distance;
        Vector3 expected;
        float dis, lerp;
    };
    // The result is target + direction * distance, and lerp is old distance / wanted distance. In
    // the second case the direction is (3, 4, 0) / 5; times 10 gives (6, 8, 0), plus (1, 2, 3)
    // gives (7, 10, 3), and lerp is 5 / 10. A distance of 0 lands on the target with 5 / 0 as
    // infinity; a negative one lands on the far side.
    for (Case c : {Case{{0, 0, 0}, {0, 0, 12}, 6, {0, 0, 6}, 12, 2},
                   Case{{1, 2, 3}, {4, 6, 3}, 10, {7, 10, 3}, 5, 0.5f},
                   Case{{0, 0, 0}, {0, -3, 4}, 0, {0, 0, 0}, 5, INFINITY},
                   Case{{0, 0, 0}, {2, 0, 0}, -4, {-4, 0, 0}, 2, -0.5f}}) {
        CameraWorld fresh;
        SceneObject& viewer = fresh.create("Viewer");
        SceneObject& object = fresh.create("Panel");
        viewer.transform().SetPosition(c.target);
        object.transform().SetPosition(c.panel);
        FitDistance& fitting = object.AddComponent<FitDistance>();
        fitting.Distance = c.distance;
        fitting.Target = &viewer;
        fresh.step();
        ExpectVector(object.transform().position(), c.expected);
        EXPECT_FLOAT_EQ(fitting.dis, c.dis);
        EXPECT_FLOAT_EQ(fitting.lerp, c.lerp);
        // After the first fit nowDis already holds the new distance, unlike in the frame of a
        // later refit. A length has no sign, so -4 reads as 4.
        EXPECT_NEAR(fitting.nowDis, std::fabs(c.distance), 1e-4f);
    }
}

// The target moves 4 units back, so the distance becomes 10 while the panel and dis keep the
// values of the last fit. The request then puts the panel at -4 + 6 = 2.
TEST_F(FitDistanceTest, RefitsOnceOnRequestWhileNowDisFollowsEveryFrame) {
    FitDistance& fitting = fit({0, 0, 12}, 6);
    world.step();
    target.transform().SetPosition({0, 0, -4});
    world.step(2);
    ExpectVector(panel.transform().position(), {0, 0, 6});
    EXPECT_FLOAT_EQ(fitting.nowDis, 10);
    EXPECT_FLOAT_EQ(fitting.dis, 12);

    fitting.reflash = true;
    world.step();
    EXPECT_FALSE(fitting.reflash);
    ExpectVector(panel.transform().position(), {0, 0, 2});
    EXPECT_FLOAT_EQ(fitting.dis, 10);
    EXPECT_FLOAT_EQ(fitting.lerp, 10.0f / 6.0f);
    EXPECT_FLOAT_EQ(fitting.nowDis, 10) << "measured before the refit";
    world.step();
    EXPECT_FLOAT_EQ(fitting.nowDis, 6);

    panel.transform().SetPosition({0, 0, 8});
    world.step();
    ExpectVector(panel.transform().position(), {0, 0, 8});  // a second fit needs a second request
}

TEST_F(FitDistanceTest, ObjectOnItsTargetStaysWithAWarningAndNoNaN) {
    target.transform().SetPosition({1, 1, 1});
    FitDistance& fitting = fit({1, 1, 1}, 6);
    // A marker value that shows whether the fit writes a ratio.
    fitting.lerp = 3;
    world.step();
    ExpectVector(panel.transform().position(), {1, 1, 1});
    EXPECT_EQ(fitting.dis, 0);
    EXPECT_EQ(fitting.lerp, 3) << "no new ratio without a direction";
    EXPECT_EQ(fitting.nowDis, 0);
    EXPECT_EQ(Log::Texts(Log::Level::Warning).size(), 1u);

    // Even a wanted distance of 0, which the panel already has, warns again, because there is
    // still no direction to fit along.
    fitting.Distance = 0;
    fitting.reflash = true;
    world.step();
    ExpectVector(panel.transform().position(), {1, 1, 1});
    EXPECT_EQ(Log::Texts(Log::Level::Warning).size(), 2u);
}

// The request flag is cleared even though no fit can take place, so it does not stay pending until
// a target is set.
TEST_F(FitDistanceTest, WithoutATargetNothingHappens) {
    panel.transform().SetPosition({0, 0, 12});
    FitDistance& fitting = panel.AddComponent<FitDistance>();
    fitting.reflash = true;
    world.step(2);
    ExpectVector(panel.transform().position(), {0, 0, 12});
    EXPECT_EQ(fitting.dis, 0);
    EXPECT_FALSE(fitting.reflash);
    EXPECT_TRUE(Log::Texts(Log::Level::Warning).empty());
}

class FitSizeByDistanceTest : public ::testing::Test {
protected:
    CameraWorld world;
    SceneObject& target = world.create("Viewer");
    SceneObject& sign = world.create("Sign");

    FitSizeByDistance& fit(const Vector3& signAt, float baseDistance) {
        sign.transform().SetPosition(signAt);
        FitSizeByDistance& made = sign.AddComponent<FitSizeByDistance>();
        made.BaseDistance = baseDistance;
        made.TargetObj = &target;
        return made;
    }
};

TEST(FitSizeByDistanceFitTest, ScalesInProportionToTheDistance) {
    struct Case {
        Vector3 at;
        float base;
        float size;
    };
    // Size is distance / base, with the viewer at the origin: 3 / 1, 5 / 2 and 1 / 4.
    for (Case c : {Case{{0, 3, 0}, 1, 3}, Case{{3, 4, 0}, 2, 2.5f}, Case{{0, 0, -1}, 4, 0.25f}}) {
        CameraWorld fresh;
        SceneObject& viewer = fresh.create("Viewer");
        SceneObject& object = fresh.create("Sign");
        object.transform().SetPosition(c.at);
        FitSizeByDistance& fitting = object.AddComponent<FitSizeByDistance>();
        fitting.BaseDistance = c.base;
        fitting.TargetObj = &viewer;
        fresh.step();
        EXPECT_FLOAT_EQ(fitting.Size, c.size);
        ExpectVector(object.transform().localScale(), {c.size, c.size, c.size});
    }
}

TEST_F(FitSizeByDistanceTest, RefitsOnceOnRequest) {
    FitSizeByDistance& fitting = fit({0, 0, 3}, 1);
    world.step();
    target.transform().SetPosition({0, 0, -3});
    world.step();
    EXPECT_FLOAT_EQ(fitting.nowDis, 6);
    EXPECT_FLOAT_EQ(sign.transform().localScale().x, 3);

    fitting.refleshSize = true;
    world.step();
    EXPECT_FALSE(fitting.refleshSize);
    ExpectVector(sign.transform().localScale(), {6, 6, 6});
    // The distance drops back to 3, but the scale stays at 6 because the earlier request was used
    // up.
    target.transform().SetPosition({0, 0, 0});
    world.step();
    ExpectVector(sign.transform().localScale(), {6, 6, 6});
}

TEST(FitSizeByDistanceFitTest, NonPositiveBaseDistanceOrObjectOnTargetKeepsTheScaleWithAWarning) {
    struct Case {
        float base;
        Vector3 at;
    };
    // NaN compares false with any number, so a check for base <= 0 alone would let it through; the
    // guard has to ask for a positive value.
    for (Case c : {Case{0, {0, 0, 5}}, Case{-2, {0, 0, 5}}, Case{1, {0, 0, 0}}, Case{NAN, {0, 0, 5}}}) {
        SCOPED_TRACE(c.base);
        CameraWorld fresh;
        fresh.create("Viewer");
        SceneObject& object = fresh.create("Sign");
        object.transform().SetPosition(c.at);
        object.transform().SetLocalScale({2, 2, 2});
        FitSizeByDistance& fitting = object.AddComponent<FitSizeByDistance>();
        fitting.BaseDistance = c.base;
        fitting.TargetObj = SceneObject::Find("Viewer");
        fresh.step();
        ExpectVector(object.transform().localScale(), {2, 2, 2});
        EXPECT_EQ(fitting.Size, 0);
        EXPECT_EQ(Log::Texts(Log::Level::Warning).size(), 1u);
    }
}

// The parent stands at x = 10, so the point's local position (1, 2, 3) differs from its world
// position (11, 2, 3), and the tests can tell which one reaches the material.
class WorldPointSettingTest : public ::testing::Test {
protected:
    CameraWorld world;
    Material& shared = AssetStore::Global().Create<Material>(Shader::Find("Standard"));
    SceneObject& parent = world.create("Parent");
    SceneObject& point = world.create("Point");
    MeshRenderer& first = world.create("Glass").AddComponent<MeshRenderer>();
    MeshRenderer& second = world.create("Glass 2").AddComponent<MeshRenderer>();

    void SetUp() override {
        first.SetSharedMaterial(&shared);
        second.SetSharedMaterial(&shared);
        parent.transform().SetPosition({10, 0, 0});
        point.transform().SetParent(&parent.transform(), false);
        point.transform().SetLocalPosition({1, 2, 3});
    }
};

TEST_F(WorldPointSettingTest, PassesTheLocalPositionToTheSharedMaterialEveryFrameAlsoWhileEdited) {
    WorldPointSetting& setting = first.sceneObject().AddComponent<WorldPointSetting>();
    setting.target = &point.transform();
    world.step();
    EXPECT_EQ(shared.GetVector("_worldPoint"), (Vector4{1, 2, 3, 0}));
    EXPECT_EQ(second.sharedMaterial()->GetVector("_worldPoint"), (Vector4{1, 2, 3, 0}));
    EXPECT_FALSE(first.sharedMaterial() != &shared) << "the shared material, not an own copy";

    // With playing off, the step stands for a frame while the scene is edited, in which the
    // material still has to be updated.
    world.runtime().playing = false;
    point.transform().SetLocalPosition({-4, 0, 0.5f});
    world.step();
    EXPECT_EQ(shared.GetVector("_worldPoint"), (Vector4{-4, 0, 0.5f, 0}));
}

TEST_F(WorldPointSettingTest, WithoutTargetTheMaterialStaysAsItIs) {
    // A written vector has w = 0, so the 7 in w also shows that nothing was passed on. The second
    // component below has a target but no renderer through which to reach a material.
    shared.SetVector("_worldPoint", {7, 7, 7, 7});
    first.sceneObject().AddComponent<WorldPointSetting>();
    world.create("No renderer").AddComponent<WorldPointSetting>().target = &point.transform();
    world.step(2);
    EXPECT_EQ(shared.GetVector("_worldPoint"), (Vector4{7, 7, 7, 7}));
}

// The renderer is looked up on enable and kept, so one added later goes unnoticed until the
// component is switched off and on.
TEST_F(WorldPointSettingTest, FindsTheRendererAgainWhenEnabled) {
    SceneObject& holder = world.create("Holder");
    WorldPointSetting& setting = holder.AddComponent<WorldPointSetting>();
    setting.target = &point.transform();
    world.step();
    EXPECT_EQ(shared.GetVector("_worldPoint"), Vector4{});
    holder.AddComponent<MeshRenderer>().SetSharedMaterial(&shared);
    world.step();
    EXPECT_EQ(shared.GetVector("_worldPoint"), Vector4{}) << "looked up on enable only";
    setting.SetEnabled(false);
    setting.SetEnabled(true);
    world.step();
    EXPECT_EQ(shared.GetVector("_worldPoint"), (Vector4{1, 2, 3, 0}));
}

}  // namespace
