/*
 * Checks which object receives a tap at the screen centre when images, canvases and a box collider
 * compete for it. A table of arrangements drives one parameterized test: each entry builds its
 * scene through the UiTest helpers, the test taps once, and the probes report who was clicked. The
 * main camera sits at the origin looking along +z, so world objects on that axis lie under the
 * same pixel as centred overlay images. Every arrangement creates at least one canvas, which also
 * brings in the event system that the tap needs.
 */
#include <cctype>
#include <functional>

#include "UiTest.h"
#include "platform/ui/CanvasGroup.h"

namespace {

/// One arrangement of things under the screen centre and the one that must get the tap.
struct Arrangement {
    // Also becomes the test's name, so two entries must still differ once spaces and punctuation
    // have turned into underscores.
    const char* name;
    // Runs inside the test body, after the main camera exists and before the first step.
    std::function<void(UiTest&)> build;
    // Compared with the whole result of clicked(), so a second object that also gets the click
    // fails the test.
    std::vector<std::string> clicked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Arrangement. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Arrangement& arrangement, std::ostream* out) { *out << arrangement.name; }

class RaycastOrderTest : public UiTest, public ::testing::WithParamInterface<Arrangement> {};

// The scene gets one step before the tap is scripted and two after it, and only then are the
// probes read.
TEST_P(RaycastOrderTest, TheFrontmostHitGetsTheTap) {
    mainCamera();
    GetParam().build(*this);
    world.step();
    script.Tap(kCentre);
    world.step(2);
    EXPECT_EQ(clicked(), GetParam().clicked);
}

/// A box collider 10 units ahead of the camera.
void BoxAhead(UiTest& test) { UiTest::probe(test.box("Box", {0, 0, 10})); }

/// A 2 × 2 world-space image facing the camera at distance `z`.
void WorldImage(UiTest& test, const char* name, float z) {
    // The canvas is named after its image, "Sign Canvas" for "Sign", and the arrangement seen from
    // behind looks it up by that name. Image size and distance are both in world units here.
    Canvas& canvas = test.canvas(std::string(name) + " Canvas", RenderMode::WorldSpace);
    canvas.transform().SetPosition({0, 0, z});
    UiTest::probe(test.image(name, canvas, {2, 2}));
}

// With an offset of zero the 100 × 100 image covers the screen centre. Returning the image lets an
// arrangement change it further before the first step.
Image& OverlayImage(UiTest& test, const char* name, Component& canvas, Vector2 offset = {}) {
    Image& image = test.image(name, canvas, {100, 100}, offset);
    UiTest::probe(image);
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, RaycastOrderTest,
    ::testing::Values(
        Arrangement{"overlay image in front of a collider",
                    [](UiTest& t) {
                        BoxAhead(t);
                        OverlayImage(t, "Overlay", t.canvas("Canvas"));
                    },
                    {"Overlay"}},
        Arrangement{"overlay image in front of a collider around the camera",
                    [](UiTest& t) {
                        // The camera is inside this box, so the collider is at no distance from
                        // it, and the overlay must win even then.
                        UiTest::probe(t.box("Box", {0, 0, 0}));
                        OverlayImage(t, "Overlay", t.canvas("Canvas"));
                    },
                    {"Overlay"}},
        Arrangement{"overlay image elsewhere on the screen",
                    [](UiTest& t) {
                        BoxAhead(t);
                        // Shifted 250 to the right, the image spans x from 600 to 700, so the tap
                        // at x = 400 misses it and reaches the box.
                        OverlayImage(t, "Overlay", t.canvas("Canvas"), {250, 0});
                    },
                    {"Box"}},
        Arrangement{"overlay image that is no raycast target",
                    [](UiTest& t) {
                        BoxAhead(t);
                        OverlayImage(t, "Overlay", t.canvas("Canvas")).raycastTarget = false;
                    },
                    {"Box"}},
        Arrangement{"overlay image under a group that lets raycasts through",
                    [](UiTest& t) {
                        BoxAhead(t);
                        Canvas& canvas = t.canvas("Canvas");
                        Image& panel = t.image("Panel", canvas, {300, 300});
                        // Takes the panel itself out of the contest, so the result depends only on
                        // how its group treats the image below it.
                        panel.raycastTarget = false;
                        panel.sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                        OverlayImage(t, "Overlay", panel);
                    },
                    {"Box"}},
        Arrangement{"a group that blocks raycasts again below one that does not",
                    [](UiTest& t) {
                        BoxAhead(t);
                        Canvas& canvas = t.canvas("Canvas");
                        canvas.sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                        Image& panel = t.image("Panel", canvas, {300, 300});
                        panel.raycastTarget = false;
                        auto& group = panel.sceneObject().AddComponent<CanvasGroup>();
                        // The canvas's group lets raycasts through, but this group stops looking
                        // further up, and its own blocksRaycasts is left as created. The image
                        // below therefore takes the tap again.
                        group.ignoreParentGroups = true;
                        OverlayImage(t, "Overlay", panel);
                    },
                    {"Overlay"}},
        Arrangement{"world image nearer than the collider",
                    [](UiTest& t) {
                        BoxAhead(t);
                        // Distance 5 against 10 for the box. With 15, in the next arrangement, the
                        // order turns round.
                        WorldImage(t, "Sign", 5);
                    },
                    {"Sign"}},
        Arrangement{"world image behind the collider",
                    [](UiTest& t) {
                        BoxAhead(t);
                        WorldImage(t, "Sign", 15);
                    },
                    {"Box"}},
        Arrangement{"world image seen from behind",
                    [](UiTest& t) {
                        BoxAhead(t);
                        WorldImage(t, "Sign", 5);
                        // Turning the canvas half round about y leaves its centred image in place
                        // but facing away from the camera. Although still nearer than the box, it
                        // must not catch the tap.
                        SceneObject::Find("Sign Canvas")->transform().SetEulerAngles({0, 180, 0});
                    },
                    {"Box"}},
        Arrangement{"the later of two overlapping images",
                    [](UiTest& t) {
                        Canvas& canvas = t.canvas("Canvas");
                        OverlayImage(t, "Below", canvas);
                        // Shifted by 20 the image spans x from 370 to 470, so both images cover x
                        // = 400 and only their order under the canvas decides.
                        OverlayImage(t, "Above", canvas, {20, 0});
                    },
                    {"Above"}},
        Arrangement{"the canvas with the higher sorting order",
                    [](UiTest& t) {
                        Canvas& front = t.canvas("Front");
                        // The back canvas is created later, so this case would turn out the other
                        // way if creation order outweighed the sorting order.
                        front.sortingOrder = 1;
                        OverlayImage(t, "On Front", front);
                        OverlayImage(t, "On Back", t.canvas("Back"));
                    },
                    {"On Front"}},
        Arrangement{"a graphic of a nested canvas needs that canvas's own raycaster",
                    [](UiTest& t) {
                        Canvas& outer = t.canvas("Outer");
                        // Spans y from 230 to 330 and so still covers the centre, where the nested
                        // image lies as well.
                        OverlayImage(t, "Outer Image", outer, {0, -20});
                        SceneObject& nested = t.world.create("Nested", SceneObject::TransformKind::Rect);
                        nested.transform().SetParent(&outer.transform(), false);
                        // The canvas is added directly and not through UiTest::canvas(), which
                        // would give it a GraphicRaycaster. The outer canvas's raycaster must not
                        // report graphics that belong to the nested one, so the tap goes to the
                        // outer image.
                        OverlayImage(t, "Nested Image", nested.AddComponent<Canvas>());
                    },
                    {"Outer Image"}}),
    [](const ::testing::TestParamInfo<Arrangement>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "canvas's" becomes "canvas_s".
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // The cast above matters because isalnum is undefined for a negative char.
        return name;
    });

}  // namespace
