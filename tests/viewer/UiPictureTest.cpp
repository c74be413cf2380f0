/*
 * Draws user interface through the real GL back end into a 128 × 96 offscreen window and compares
 * pixels with positions and colours worked out by hand. SetUp opens the window, builds a world and
 * hands the back end to its RenderService; a test then adds canvases and elements, and Frame()
 * steps the world and reads the window back. Positions count from the bottom-left corner, with the
 * screen's centre at (64, 48). The blue background matters to the checks: a pixel that isn't
 * exactly that blue counts as drawn on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "viewer/GlRenderBackend.h"
#include "viewer/ViewerWindow.h"

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 96;
const Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

struct Pixel {
    int x, y;  // from the bottom-left corner
};

/// User-interface pictures drawn offscreen: a camera clearing to blue, canvases on top.
/// The window outlives the world, whose back end frees its GL objects in the context.
class UiPicture : public ::testing::Test {
protected:
    // The order is fixed: the back end needs the window's GL context, and the render service that
    // takes it over belongs to the world. A skip or a failed assertion here keeps the test's body
    // from running, but TearDown still runs.
    void SetUp() override {
        std::string error;
        window_ = ViewerWindow::Open({"ui test", kWidth, kHeight, true, false}, error);
        if (!window_) GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
        world_ = std::make_unique<TestWorld>();
        // Screen is shared by the whole process, so it has to be told the size of this window for
        // canvases to be laid out in its pixels.
        Screen::SetSize(window_->width(), window_->height());
        auto backend = std::make_unique<GlRenderBackend>(window_->gles());
        ASSERT_TRUE(backend->ready()) << backend->error();
        world_->runtime().Service<RenderService>().SetBackend(std::move(backend));
        camera_ = &world_->create("Camera").AddComponent<Camera>();
        camera_->clearFlags = CameraClearFlags::SolidColor;
        camera_->backgroundColor = kBackground;
    }

    // The world goes first, while the window and its context still exist; the window itself is
    // destroyed with the fixture. The screen's size is put back for tests that run later in the
    // same process.
    void TearDown() override {
        world_.reset();
        Screen::SetSize(1920, 1080);
    }

    // The canvas keeps its default render mode; a test that needs another one sets it on the
    // component.
    SceneObject& Overlay() {
        SceneObject& root = world_->create("Overlay", SceneObject::TransformKind::Rect);
        root.AddComponent<Canvas>();
        return root;
    }

    /// A UI element under `parent`, its centre `offset` from the parent's centre.
    RectTransform& Element(SceneObject& parent, Vector2 offset, Vector2 size) {
        SceneObject& object = world_->create("Element", SceneObject::TransformKind::Rect);
        object.transform().SetParent(&parent.transform(), false);
        // This cast holds because the object was created with the Rect kind; with a plain
        // transform it would throw.
        auto& rect = dynamic_cast<RectTransform&>(object.transform());
        rect.anchoredPosition = offset;
        rect.sizeDelta = size;
        return rect;
    }

    Image& AddImage(SceneObject& parent, Vector2 offset, Vector2 size, const Color& color) {
        Image& image = Element(parent, offset, size).sceneObject().AddComponent<Image>();
        image.color = color;
        return image;
    }

    // A single colour all over, so that filtering between texels can't change what a test samples.
    static Sprite& SolidSprite(const Color& color) {
        auto& texture = AssetStore::Global().Create<Texture2D>(2, 2);
        texture.Fill(color);
        texture.Apply();
        return Sprite::WholeTexture(texture);
    }

    // Stepping comes first, as the pixels read are those of the last frame drawn. More frames are
    // asked for when something has to fade or settle.
    std::vector<Color32> Frame(int frames = 1) {
        world_->step(frames);
        return window_->ReadPixels();
    }
    // Rows are stored from the bottom up, and the position isn't checked against the picture's
    // size.
    static Color32 At(const std::vector<Color32>& picture, Pixel p) { return picture[p.y * kWidth + p.x]; }
    // The match is exact, without a tolerance, so even a faintly blended edge pixel counts as not
    // background.
    static bool IsBackground(const Color32& c) { return c == Color32::FromColor(kBackground); }

    // Members are destroyed in reverse order, so with the window declared first the world would
    // still go before it even without TearDown.
    std::unique_ptr<ViewerWindow> window_;
    std::unique_ptr<TestWorld> world_;
    Camera* camera_ = nullptr;
};

::testing::AssertionResult Near(const Color32& actual, const Color& expected, int tolerance = 2) {
    const Color32 want = Color32::FromColor(expected);
    // The channels are widened to int so that a difference can be negative. Alpha is left out of
    // the comparison.
    const int channels[3][2] = {{actual.r, want.r}, {actual.g, want.g}, {actual.b, want.b}};
    for (const auto& channel : channels)
        if (std::abs(channel[0] - channel[1]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                                 << int(actual.b) << ") where (" << int(want.r) << ", " << int(want.g)
                                                 << ", " << int(want.b) << ") was expected";
    return ::testing::AssertionSuccess();
}

TEST_F(UiPicture, AnOverlayImageCoversItsRectInItsColourAndTheSpritesPart) {
    SceneObject& overlay = Overlay();
    const Color teal{0.2f, 0.6f, 0.9f, 1.0f};
    // 40 × 20 pixels centred 24 left of and 10 above the screen's centre: x 20 … 59, y 48 … 67.
    AddImage(overlay, {-24, 10}, {40, 20}, teal);
    // A sprite of the right column of a red | green picture, tinted half grey.
    auto& texture = AssetStore::Global().Create<Texture2D>(2, 1);
    texture.SetPixel(0, 0, Color::red());
    texture.SetPixel(1, 0, Color::green());
    // Without point filtering the red texel could bleed into the sprite's green half at their
    // common edge.
    texture.filterMode = FilterMode::Point;
    texture.Apply();
    Image& sprited = AddImage(overlay, {30, -20}, {20, 20}, Color{0.5f, 0.5f, 0.5f, 1.0f});
    // The rectangle is x, y, width and height in texels, so this picks the green texel at x = 1.
    sprited.sprite = &Sprite::Create(texture, {1, 0, 1, 1}, {0.5f, 0.5f});

    const std::vector<Color32> picture = Frame();
    // The four corner pixels and one inside pin down the covered area; the loop after this one
    // takes the neighbours just past each edge, so a shift by a single pixel is caught.
    for (Pixel inside : {Pixel{20, 48}, Pixel{59, 48}, Pixel{20, 67}, Pixel{59, 67}, Pixel{40, 58}})
        EXPECT_TRUE(Near(At(picture, inside), teal)) << inside.x << ", " << inside.y;
    for (Pixel outside : {Pixel{19, 58}, Pixel{60, 58}, Pixel{40, 47}, Pixel{40, 68}})
        EXPECT_TRUE(IsBackground(At(picture, outside))) << outside.x << ", " << outside.y;
    // The sprite's centre is (64 + 30, 48 − 20) = (94, 28), and green times the half grey tint
    // gives half green.
    EXPECT_TRUE(Near(At(picture, {94, 28}), Color{0.0f, 0.5f, 0.0f, 1.0f})) << "the sprite's green half, tinted";
}

TEST_F(UiPicture, FilledImagesShowTheirPartFromTheirOrigin) {
    // A white 40 × 40 square at the centre: x 44 … 83, y 28 … 67, its centre at (64, 48).
    Image& image = AddImage(Overlay(), {0, 0}, {40, 40}, Color::white());
    // The fill settings have an effect only with this type, so it is set once before the cases.
    image.type = Image::Type::Filled;
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Pixel> filled, empty;
    };
    // One sample in the middle of each quarter of the square, 10 pixels from its centre both ways.
    const Pixel upperRight{74, 58}, upperLeft{54, 58}, lowerRight{74, 38}, lowerLeft{54, 38};
    const int top = static_cast<int>(Image::Origin360::Top), bottom = static_cast<int>(Image::Origin360::Bottom);
    // In the straight fills a quarter of 40 pixels is 10 columns, x 44 … 53, so 53 is filled and
    // 55 is empty; half from the top fills y 48 … 67, the two upper samples.
    const std::vector<Case> cases = {
        // A quarter clockwise from the top: from twelve to three o'clock, on both sides of its edges.
        {"quarter clockwise from the top", Image::FillMethod::Radial360, top, true, 0.25f,
         {upperRight, {66, 66}, {82, 50}}, {upperLeft, lowerRight, lowerLeft, {61, 66}, {82, 45}}},
        {"quarter counter-clockwise from the top", Image::FillMethod::Radial360, top, false, 0.25f,
         {upperLeft, {61, 66}}, {upperRight, lowerRight, lowerLeft, {66, 66}}},
        {"three quarters clockwise from the top", Image::FillMethod::Radial360, top, true, 0.75f,
         {upperRight, lowerRight, lowerLeft}, {upperLeft}},
        {"quarter clockwise from the bottom", Image::FillMethod::Radial360, bottom, true, 0.25f, {lowerLeft},
         {upperRight, upperLeft, lowerRight}},
        {"full", Image::FillMethod::Radial360, top, true, 1.0f, {upperRight, upperLeft, lowerRight, lowerLeft}, {}},
        {"empty", Image::FillMethod::Radial360, top, true, 0.0f, {}, {upperRight, upperLeft, lowerRight, lowerLeft}},
        {"a quarter from the left", Image::FillMethod::Horizontal, 0, true, 0.25f, {{45, 48}, {53, 48}},
         {{55, 48}, upperRight}},
        {"half from the top", Image::FillMethod::Vertical, 1, true, 0.5f, {upperLeft, upperRight},
         {lowerLeft, lowerRight}},
    };
    // One image serves all the cases, so each must set the method, origin, direction and amount
    // anew or it would inherit them from the case before.
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const std::vector<Color32> picture = Frame();
        for (Pixel p : c.filled) EXPECT_TRUE(Near(At(picture, p), Color::white())) << c.name << " at " << p.x << ", " << p.y;
        for (Pixel p : c.empty) EXPECT_TRUE(IsBackground(At(picture, p))) << c.name << " at " << p.x << ", " << p.y;
    }
}

TEST_F(UiPicture, CanvasGroupsBlendTheirGraphicsByTheProductOfTheirAlphas) {
    SceneObject& overlay = Overlay();
    // The outer group sits on the canvas root and the inner one on the image itself, so the image
    // is under both.
    CanvasGroup& outer = overlay.AddComponent<CanvasGroup>();
    Image& image = AddImage(overlay, {0, 0}, {40, 40}, Color::red());
    CanvasGroup& inner = image.sceneObject().AddComponent<CanvasGroup>();
    struct Case {
        float outer, inner;
    };
    // The pairs 0.5 × 0.5 and 1 × 0.25 both make 0.25 and must look alike; 0 hides the image
    // though its own group is opaque.
    for (const Case& c : {Case{1, 1}, Case{0.5f, 1}, Case{0.5f, 0.5f}, Case{1, 0.25f}, Case{0, 1}}) {
        outer.alpha = c.outer;
        inner.alpha = c.inner;
        // Blending red over blue by a leaves a of red and 1 − a of blue: for 0.25 that is (0.25,
        // 0, 0.75).
        const float a = c.outer * c.inner;
        const Color blended{a, 0.0f, 1.0f - a, 1.0f};  // red over the blue background
        EXPECT_TRUE(Near(At(Frame(), {64, 48}), blended)) << "alphas " << c.outer << " × " << c.inner;
    }
}

TEST_F(UiPicture, AButtonShowsTheSpriteOrTintOfItsState) {
    SceneObject& overlay = Overlay();
    const Color red = Color::red(), green = Color::green();
    Image& swapped = AddImage(overlay, {-30, 0}, {30, 30}, Color::white());
    // The image's own colour is white, so the pixel shows the sprite's colour unchanged and a swap
    // or a tint can be told apart.
    swapped.sprite = &SolidSprite(red);
    Button& swapButton = swapped.sceneObject().AddComponent<Button>();
    swapButton.transition = Selectable::Transition::SpriteSwap;
    swapButton.spriteState.disabledSprite = &SolidSprite(green);
    Image& tinted = AddImage(overlay, {30, 0}, {30, 30}, Color::white());
    tinted.sprite = &SolidSprite(red);
    Button& tintButton = tinted.sceneObject().AddComponent<Button>();
    // The transition of this button is left at its default, which tints; the other one is switched
    // to swapping sprites.
    tintButton.colors.disabledColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
    const Pixel swapCentre{34, 48}, tintCentre{94, 48};

    std::vector<Color32> picture = Frame();
    EXPECT_TRUE(Near(At(picture, swapCentre), red)) << "normal: the image's own sprite";
    EXPECT_TRUE(Near(At(picture, tintCentre), red)) << "normal: untinted";

    swapButton.interactable = false;
    tintButton.interactable = false;
    picture = Frame(12);  // past the tint's fade
    EXPECT_TRUE(Near(At(picture, swapCentre), green)) << "disabled: the disabled sprite";
    // The tint multiplies the red sprite by half grey, giving (0.5, 0, 0).
    EXPECT_TRUE(Near(At(picture, tintCentre), Color{0.5f, 0.0f, 0.0f, 1.0f})) << "disabled: the disabled tint";
}

TEST_F(UiPicture, TextsInChineseAndEnglishDrawTheirOwnInkInsideTheirRect) {
    // 96 × 40 pixels at the centre: x 16 … 111, y 28 … 67.
    RectTransform& rect = Element(Overlay(), {0, 0}, {96, 40});
    Text& text = rect.sceneObject().AddComponent<Text>();
    text.fontSize = 24;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::white();
    // Sets the words, draws a frame and counts the pixels that differ from the background, apart
    // for inside and outside the rect. It returns the picture too, so that two texts can be
    // compared.
    auto inkOf = [&](const std::string& words, int& inside, int& outside) {
        text.text = words;
        const std::vector<Color32> picture = Frame();
        inside = outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (IsBackground(At(picture, {x, y}))) continue;
                const bool within = x >= 16 && x < 112 && y >= 28 && y < 68;
                // The conditional yields one of the two counters itself, not a copy, so the
                // increment lands in the caller's variable.
                ++(within ? inside : outside);
            }
        return picture;
    };
    int chineseInk = 0, chineseStray = 0, englishInk = 0, englishStray = 0;
    const std::vector<Color32> chinese = inkOf("中文", chineseInk, chineseStray);
    const std::vector<Color32> english = inkOf("English", englishInk, englishStray);
    // The counts needn't be exact, since they depend on the font's shapes; 60 pixels are enough to
    // tell real glyphs from a few specks.
    EXPECT_GT(chineseInk, 60);
    EXPECT_GT(englishInk, 60);
    EXPECT_EQ(chineseStray, 0);
    EXPECT_EQ(englishStray, 0);
    int differing = 0;
    // Ink alone would also pass if both texts drew the same placeholder boxes, so the two pictures
    // are compared pixel by pixel.
    for (size_t i = 0; i < chinese.size(); ++i) differing += chinese[i] == english[i] ? 0 : 1;
    EXPECT_GT(differing, 60) << "the two texts draw different glyphs";

    int emptyInk = 0, emptyStray = 0;
    // The same Text is reused, so this also shows that the glyphs of the words before are gone
    // from the picture.
    inkOf("", emptyInk, emptyStray);
    EXPECT_EQ(emptyInk + emptyStray, 0) << "no text, no ink";
}

TEST_F(UiPicture, AWorldSpaceCanvasIsDrawnWhereTheCameraSeesIt) {
    // A 1 m square canvas of 100 units, filled by a green image.
    SceneObject& canvasObject = world_->create("World Canvas", SceneObject::TransformKind::Rect);
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    auto& canvasRect = dynamic_cast<RectTransform&>(canvasObject.transform());
    // 100 units at the scale of 0.01 set below make 1 m, and the image of 100 × 100 units fills
    // the canvas to its edges.
    canvasRect.sizeDelta = {100, 100};
    canvasObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    AddImage(canvasObject, {0, 0}, {100, 100}, Color::green());

    struct Case {
        Vector3 position;
        Vector3 cameraEuler;
        bool seen;
    };
    for (const Case& c : {Case{{0, 0, 5}, {0, 0, 0}, true}, Case{{1.5f, -0.8f, 6}, {0, 0, 0}, true},
                          Case{{0, 0, 5}, {0, 180, 0}, false}}) {
        // The canvas moves from case to case while the camera stays at its place and only turns;
        // at 180 degrees the canvas is behind it.
        canvasObject.transform().SetPosition(c.position);
        camera_->transform().SetRotation(Quaternion::Euler(c.cameraEuler.x, c.cameraEuler.y, c.cameraEuler.z));
        const std::vector<Color32> picture = Frame();
        // The expected pixel comes from the camera's own projection, so canvas and camera must
        // agree on where a point of the world appears.
        const Vector3 centre = camera_->WorldToScreenPoint(c.position);
        // The canvas reaches 0.5 m from its centre, so 0.7 m to the side lies past its edge.
        const Vector3 beside = camera_->WorldToScreenPoint(c.position + Vector3{0.7f, 0, 0});
        if (c.seen) {
            EXPECT_TRUE(Near(At(picture, {int(centre.x), int(centre.y)}), Color::green())) << c.position.x;
            EXPECT_TRUE(IsBackground(At(picture, {int(beside.x), int(beside.y)}))) << "past its edge";
        }
        // For a canvas behind the camera no single pixel would prove its absence, so green is
        // counted over the whole picture.
        int green = 0;
        for (const Color32& pixel : picture) green += pixel == Color32::FromColor(Color::green()) ? 1 : 0;
        if (!c.seen) {
            EXPECT_EQ(green, 0) << "behind the camera";
        }
        // At 5 m a 1 m square spans 1/5 of the view's height tan(30°)·2 ≈ 1.15 → about 16 % of the rows.
        if (c.seen && c.position.z == 5) {
            // 0.2 / 1.1547 × 96 ≈ 16.6 pixels a side, about 276 in all; the 60 allow for the edge
            // pixels. The height serves for both sides because pixels are square.
            EXPECT_NEAR(green, (0.2 / 1.1547 * kHeight) * (0.2 / 1.1547 * kHeight), 60);
        }
    }
}

TEST_F(UiPicture, AScreenSpaceCameraCanvasLiesOnItsPlaneBehindNearerMeshesWhereAnOverlayWouldBe) {
    // A green cube 2 m ahead covers the middle of the view (about x 43 … 85).
    auto& green = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Color"));
    green.SetColor(Color::green());
    SceneObject& cube = world_->create("Cube");
    cube.transform().SetPosition({0, 0, 2});
    cube.AddComponent<MeshFilter>().primitive = PrimitiveType::Cube;
    cube.AddComponent<MeshRenderer>().SetSharedMaterial(&green);
    SceneObject& root = Overlay();
    // Overlay() has just added the canvas, so the pointer can't be null here.
    Canvas& canvas = *root.GetComponent<Canvas>();
    // The centre is at x = 64 − 45 = 19, and rows 40 … 55 are covered; it lies clear of the cube,
    // so it must look the same in both modes.
    AddImage(root, {-45, 0}, {16, 16}, Color::red());  // x 11 … 26
    AddImage(root, {0, 0}, {16, 16}, Color::red());
    struct Case {
        RenderMode mode;
        Color middle;
    };
    // The canvas plane is 5 m away and the cube 2 m, so the cube hides the middle image in camera
    // mode; an overlay is drawn on top of the scene whatever its depth.
    for (const Case& c : {Case{RenderMode::ScreenSpaceCamera, Color::green()}, Case{RenderMode::ScreenSpaceOverlay, Color::red()}}) {
        canvas.renderMode = c.mode;
        // The camera and the plane distance are set in overlay mode as well, where they must not
        // move anything.
        canvas.worldCamera = camera_;
        canvas.planeDistance = 5.0f;
        const std::vector<Color32> picture = Frame();
        const int mode = static_cast<int>(c.mode);
        // The edge pixels are the same for both modes, so the canvas on its plane must be scaled
        // to fill the view exactly, one unit to a pixel.
        EXPECT_TRUE(Near(At(picture, {11, 48}), Color::red())) << mode;
        EXPECT_TRUE(Near(At(picture, {26, 40}), Color::red())) << mode;
        EXPECT_TRUE(IsBackground(At(picture, {10, 48}))) << mode;
        EXPECT_TRUE(IsBackground(At(picture, {27, 48}))) << mode;
        EXPECT_TRUE(Near(At(picture, {64, 48}), c.middle)) << mode << ": the cube is nearer than the canvas plane";
    }
}

}  // namespace
