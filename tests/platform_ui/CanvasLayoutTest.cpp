/*
 * Checks how a screen-covering canvas gets its size and where its elements can then be hit. The
 * tests change the screen size, the scale or the anchors, then step the world so that the layout
 * catches up before they read sizes or cast rays. Hits are asked for in screen pixels, while
 * element sizes are in canvas units, so the scale factor links the two.
 */
#include "UiTest.h"
#include "platform/ui/CanvasScaler.h"

namespace {

class CanvasLayoutTest : public UiTest {
public:
    /// The object the event system finds first at a screen point ("" for none).
    std::string hitAt(Vector2 point) {
        PointerEventData pointer;
        pointer.position = point;
        std::vector<RaycastResult> results;
        eventSystemObject().GetComponent<EventSystem>()->RaycastAll(pointer, results);
        return results.empty() ? "" : results.front().gameObject->name();
    }

    Canvas& screen = canvas("Canvas");
    RectTransform& rect = *screen.rectTransform();
};

// The canvas size is the screen size divided by a scale blended from the width and height ratios
// to the reference. At 1600 × 600, matching the width gives 1600 / 800 = 2 and so 800 × 300. In
// the last case the ratios are 2 and 0.5; a match of one half gives their geometric mean, 1, where
// a plain average of 1.25 would give 1280 × 240.
TEST_F(CanvasLayoutTest, AnOverlayCanvasCoversTheScreenInCanvasUnits) {
    EXPECT_EQ(rect.sizeDelta, (Vector2{800, 600})) << "sized when enabled";
    Screen::SetSize(1024, 768);
    world.step();
    EXPECT_EQ(rect.sizeDelta, (Vector2{1024, 768}));
    EXPECT_EQ(rect.CanvasRect().x, 0.0f);
    EXPECT_EQ(rect.CanvasRect().y, 0.0f);

    CanvasScaler& scaler = screen.sceneObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {800, 600};
    struct Case {
        int width, height;
        float match;
        Vector2 size;
    };
    const Case cases[] = {
        {1600, 1200, 0, {800, 600}},
        {1600, 600, 0, {800, 300}},   // matches the width
        {1600, 600, 1, {1600, 600}},  // matches the height
        {1600, 300, 0.5f, {1600, 300}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        scaler.matchWidthOrHeight = c.match;
        world.step();
        EXPECT_EQ(rect.sizeDelta, c.size) << c.width << " × " << c.height << " matching " << c.match;
    }
}

// At scale 2 the corner's 100 × 50 units cover pixels 1400 to 1600 by 1100 to 1200, and the strip
// is 80 pixels high. The tilted square's half diagonal is about 56.6 pixels: 54 straight up from
// its centre is inside, but 34 across and 34 up is not, so the strip behind it is hit.
TEST_F(CanvasLayoutTest, ElementsAreHitWhereTheirAnchorsAndScalePutThem) {
    screen.scaleFactor = 2;
    Screen::SetSize(1600, 1200);
    Image& corner = image("Corner", screen, {100, 50});
    auto& cornerRect = static_cast<RectTransform&>(corner.transform());
    cornerRect.anchorMin = cornerRect.anchorMax = cornerRect.pivot = {1, 1};
    // The anchors span the full width, and the size is added to that span, so a width of 0 means
    // exactly as wide as the canvas.
    Image& strip = image("Strip", screen, {0, 40});
    auto& stripRect = static_cast<RectTransform&>(strip.transform());
    stripRect.anchorMin = {0, 0};
    stripRect.anchorMax = {1, 0};
    stripRect.pivot = {0.5f, 0};
    Image& tilted = image("Tilted", strip, {40, 40}, {-200, 0});
    tilted.transform().SetLocalEulerAngles({0, 0, 45});
    world.step();

    struct Case {
        Vector2 point;
        const char* hit;
    };
    const Case cases[] = {
        {{1599, 1199}, "Corner"}, {{1401, 1101}, "Corner"}, {{1390, 1190}, ""},     {{1590, 1090}, ""},
        {{5, 5}, "Strip"},        {{1595, 75}, "Strip"},    {{800, 85}, ""},
        // The tilted square's centre is 200 units left of the strip's (400, 20); a corner
        // of its rectangle turned by 45° reaches 20 × √2 units out along the diagonal axes.
        {{400, 40 + 54}, "Tilted"}, {{400 + 34, 40 + 34}, "Strip"},
    };
    for (const Case& c : cases) EXPECT_EQ(hitAt(c.point), c.hit) << c.point.x << ", " << c.point.y;
}

}  // namespace
