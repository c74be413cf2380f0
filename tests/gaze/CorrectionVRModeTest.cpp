/*
 * Checks that a marker's size follows its progress, first with the progress written by hand, then
 * with a point on the same object driving it through event lists named in scene data. The tests
 * change the gaze or the progress, step the world and read the local scale. The scale is refreshed
 * by a step, before the lists run, so a change made by the lists shows one frame later.
 */
#include "GazeWorld.h"
#include "gaze/CorrectionVRMode.h"

namespace {

class CorrectionVRModeTest : public GazeTest {
public:
    static float scale(const Component& c) { return c.transform().localScale().x; }
};

TEST_F(CorrectionVRModeTest, TheScaleIsFiveAtRestAndGrowsByTenWithTheProgress) {
    CorrectionVRMode& marker = world.create("Marker").AddComponent<CorrectionVRMode>();
    const struct {
        float progress;
        float scale;
    } cases[] = {{0.0f, 5.0f}, {0.5f, 10.0f}, {1.0f, 15.0f}};
    for (const auto& c : cases) {
        marker.progress = c.progress;
        world.step();
        EXPECT_EQ(marker.transform().localScale(), Vector3(c.scale, c.scale, c.scale)) << c.progress;
    }
}

TEST_F(CorrectionVRModeTest, BoundIntoTheListsOfThePointBesideItTheScaleFollowsTheDwell) {
    lookAway();
    Scene& scene = world.load(R"({"name": "Cabin", "objects": [
        {"name": "Spot", "transform": {"position": [0, 0, 10]}, "components": [
            {"type": "BoxCollider"},
            {"type": "FocusPoint", "focusType": "Triggerable", "RequireTime": 1,
             "OnSelecting": [{"target": "Spot", "method": "SetProgress"}],
             "OnFinished": [{"target": "Spot", "method": "ProgressFinished"}],
             "OnLeave": [{"target": "Spot", "method": "ProgressLeave"}]},
            {"type": "CorrectionVRMode"}]}
    ]})");
    auto& spot = *scene.FindByPath("Spot")->GetComponent<FocusPoint>();
    auto& marker = *scene.FindByPath("Spot")->GetComponent<CorrectionVRMode>();
    // Stepping with the gaze away settles the scale at 5, which agrees with shownBefore starting
    // at 0: 0 * 10 + 5.
    world.step();
    EXPECT_EQ(scale(marker), 5.0f);

    lookAt(spot);
    float shownBefore = 0.0f;
    for (int k = 0; k < 32; ++k) {
        const float fillBefore = spot.FillAmount;
        world.step();
        // The selecting list takes the fill the dwell had reached; the scale shows the
        // progress of the frame before (the per-frame step runs before the routines).
        ASSERT_EQ(marker.progress, fillBefore) << "frame " << k;
        ASSERT_EQ(scale(marker), shownBefore * 10.0f + 5.0f) << "frame " << k;
        shownBefore = marker.progress;
    }
    // The last pass, k = 31, began with the fill left by frame 30, so the marker trails the dwell
    // by one frame.
    EXPECT_EQ(marker.progress, 30.0f / 32.0f);
    world.step();  // the finish, in frame 32
    EXPECT_EQ(marker.progress, 1.0f);
    world.step();
    EXPECT_EQ(scale(marker), 15.0f);

    lookAway();
    // Two frames are needed: the leave sets the progress to 0 in the first, after the scale was
    // written, and the second shows 5.
    world.step(2);
    EXPECT_EQ(marker.progress, 0.0f);
    EXPECT_EQ(scale(marker), 5.0f);
}

// SetProgress has no fill to read here, while the finish and the leave write 1 and 0 without
// needing a point.
TEST_F(CorrectionVRModeTest, WithoutAPointBesideItTakingTheProgressLeavesItUnchanged) {
    CorrectionVRMode& marker = world.create("Marker").AddComponent<CorrectionVRMode>();
    marker.progress = 0.25f;
    world.step();
    marker.SetProgress();
    EXPECT_EQ(marker.progress, 0.25f);
    marker.ProgressFinished();
    EXPECT_EQ(marker.progress, 1.0f);
    marker.ProgressLeave();
    EXPECT_EQ(marker.progress, 0.0f);
}

}  // namespace
