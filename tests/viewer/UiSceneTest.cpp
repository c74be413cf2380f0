#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AllTypes.h"
#include "SceneList.h"
#include "Visitor.h"
#include "gaze/FocusRay.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "sceneflow/LocalButton.h"
#include "sceneflow/LocalManager.h"
#include "sceneflow/LocalSprite.h"
#include "tour/PointObj.h"
#include "viewer/GlFrameEnd.h"
#include "viewer/GlRenderBackend.h"
#include "viewer/StereoEyes.h"
#include "viewer/ViewerProfile.h"
#include "viewer/ViewerWindow.h"

namespace {

// 16:9, so that the scenes' canvas scalers keep their layout at a quarter of 1920 × 1080.
constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr int kSettleFrames = 3;
constexpr int kModeSwitchFrames = 4;
constexpr int kSceneLoadFrames = 3000;

struct ScreenRect {
    float x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x + 0.5f >= x0 && x + 0.5f <= x1 && y + 0.5f >= y0 && y + 0.5f <= y1; }
};

/// The shipped scenes run on the manual clock with the headless back end; the frames
/// whose pictures count are drawn by the GL one, offscreen.
class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = ViewerWindow::Open({"ui scene test", kWidth, kHeight, true, false}, error);
        if (!window_) GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
        Log::SetEcho(false);
        AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
        static const bool registered = (RegisterAllTypes(), true);
        (void)registered;
        Screen::SetSize(kWidth, kHeight);
    }

    void TearDown() override {
        visitor_.reset();
        runtime_.reset();
        Settings::SetCurrent(nullptr);
        Screen::SetSize(1920, 1080);
    }

    /// A fresh runtime and store (holding `language`) with the start scene loaded.
    void StartTour(int language) {
        visitor_.reset();
        runtime_.reset();
        Settings::SetCurrent(std::make_shared<MemorySettings>());
        Settings::Current().SetInt(LocalManager::kLanguageKey, language);
        runtime_ = std::make_unique<Runtime>(std::make_unique<ManualClock>(1.0 / 60.0));
        SceneErrors errors;
        const SceneList list = SceneList::Load(std::string(CABIN_SOURCE_DIR) + "/assets/scenes/scenes.json", errors);
        ASSERT_TRUE(errors.empty());
        std::vector<SceneManager::BuildEntry> buildList;
        for (const auto& entry : list.scenes) buildList.push_back({entry.name, entry.path});
        runtime_->Service<SceneManager>().SetBuildList(buildList);
        visitor_ = std::make_unique<Visitor>(*runtime_);
        ASSERT_TRUE(runtime_->Service<SceneManager>().LoadScene("Start"));
        ASSERT_TRUE(visitor_->StepUntilSceneLoaded("Start", kSettleFrames));
        runtime_->Step(kSettleFrames);
    }

    /// Draws the next frame on the GL back end (which stays) and reads the picture.
    std::vector<Color32> Picture() {
        auto backend = std::make_unique<GlRenderBackend>(window_->gles());
        EXPECT_TRUE(backend->ready()) << backend->error();
        gl_ = backend.get();
        runtime_->Service<RenderService>().SetBackend(std::move(backend));
        runtime_->Service<GlFrameEnd>();
        runtime_->Step();
        return window_->ReadPixels();
    }

    /// Draws the frame just stepped once more (nothing moves meanwhile) and reads it.
    std::vector<Color32> PictureAgain() {
        gl_->BeginFrame(runtime_->frameCount());
        runtime_->Service<RenderService>().RenderFrame();
        gl_->FinishFrame();
        return window_->ReadPixels();
    }

    /// The warnings and errors logged so far, one a line.
    static std::string Problems() {
        std::string all;
        for (const Log::Line& line : Log::Lines())
            if (line.level != Log::Level::Info) all += line.text + "\n";
        return all;
    }

    static ScreenRect OnScreen(const Image& image) {
        const RectTransform::Rect area = image.rectTransform()->CanvasRect();
        const float scale = image.canvas()->rootCanvas().scaleFactor;
        return {area.x * scale, area.y * scale, (area.x + area.width) * scale, (area.y + area.height) * scale};
    }

    std::unique_ptr<ViewerWindow> window_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Visitor> visitor_;
    GlRenderBackend* gl_ = nullptr;
};

/// The image a localised element re-skins (a localised button's own image).
Image* SkinnedImage(LocalSprite& element) {
    if (auto* button = dynamic_cast<LocalButton*>(&element)) return button->TargetButton ? button->TargetButton->image() : nullptr;
    return element.TargetImage.get();
}

/// Whether two sprites show different pictures (a button may show its language's own
/// name in every language).
bool LooksDifferent(const Ref<Sprite>& a, const Ref<Sprite>& b) {
    if (!a || !b) return static_cast<bool>(a) != static_cast<bool>(b);
    const Texture2D* first = a->texture();
    const Texture2D* second = b->texture();
    if (!first || !second) return first != second;
    return first->width() != second->width() || first->height() != second->height() ||
           first->GetPixels32() != second->GetPixels32();
}

Sprite& SolidSprite(const Color& color) {
    auto& texture = AssetStore::Global().Create<Texture2D>(4, 4);
    texture.Fill(color);
    texture.Apply();
    return Sprite::WholeTexture(texture);
}

TEST_F(UiScene, TheStartSceneInBothLanguagesDiffersOnlyWhereItsLocalisedPicturesDo) {
    struct Run {
        std::vector<Color32> picture;
        std::vector<ScreenRect> localised;  // where a localised element shows a picture of its own per language
    };
    auto run = [&](int language) {
        StartTour(language);
        Run result;
        // Besides the scene's own localised elements, the Start button gets one with a
        // picture per language, as the manager of the scene re-skins them all.
        Scene& scene = *runtime_->activeScene();
        SceneObject* start = scene.FindByPath("Menu/Start");
        SceneObject* languageObject = scene.FindByPath("Language");
        EXPECT_TRUE(start && languageObject);
        if (!start || !languageObject) return result;
        auto& extra = start->AddComponent<LocalSprite>();
        extra.TargetImage = start->GetComponent<Image>();
        extra.languageSp = {&SolidSprite(Color{0.9f, 0.2f, 0.1f, 1}), &SolidSprite(Color{0.1f, 0.7f, 0.3f, 1})};
        languageObject->GetComponent<LocalManager>()->ReflashInEditor();
        for (LocalSprite* element : runtime_->FindObjectsOfType<LocalSprite>()) {
            Image* image = SkinnedImage(*element);
            const bool ownPictures =
                element->languageSp.size() >= 2 && LooksDifferent(element->languageSp[0], element->languageSp[1]);
            if (image && image->isActiveAndEnabled() && ownPictures) result.localised.push_back(OnScreen(*image));
        }
        result.picture = Picture();
        return result;
    };
    const Run chinese = run(0);
    const Run english = run(1);
    ASSERT_EQ(chinese.picture.size(), english.picture.size());
    ASSERT_FALSE(chinese.localised.empty());

    std::vector<int> differingIn(chinese.localised.size(), 0);
    int stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kWidth + x;
            if (chinese.picture[i] == english.picture[i]) continue;
            bool inside = false;
            for (size_t k = 0; k < chinese.localised.size(); ++k)
                if (chinese.localised[k].Holds(x, y)) inside = true, ++differingIn[k];
            if (!inside && ++stray <= 5) ADD_FAILURE() << "differs outside the localised pictures at " << x << ", " << y;
        }
    EXPECT_EQ(stray, 0);
    for (size_t k = 0; k < differingIn.size(); ++k)
        EXPECT_GT(differingIn[k], 0) << "localised picture " << k << " looks the same in both languages";
}

/// The filled images whose fill is under way (a ring filling during a dwell).
std::vector<Image*> FillingRings(Runtime& runtime) {
    std::vector<Image*> rings;
    for (Image* image : runtime.FindObjectsOfType<Image>())
        if (image->type == Image::Type::Filled && image->fillAmount() > 0.0f && image->fillAmount() < 1.0f &&
            image->isActiveAndEnabled())
            rings.push_back(image);
    return rings;
}

TEST_F(UiScene, MidDwellTheGazeRingIsDrawnAtTheCentreOfTheHeadMountedView) {
    StartTour(1);
    ASSERT_TRUE(visitor_->TapButton("Menu/Head-mounted"));
    runtime_->Step(kModeSwitchFrames);
    // Into the cabin straight away (the menus on the way there are not what this is about).
    ASSERT_TRUE(runtime_->Service<SceneManager>().LoadScene("Business"));
    ASSERT_TRUE(visitor_->StepUntilSceneLoaded("Business", kSceneLoadFrames)) << Problems();
    runtime_->Step(kSettleFrames);
    Camera* camera = Visitor::TourCamera();
    ASSERT_NE(camera, nullptr);
    auto* ray = camera->GetComponent<FocusRay>();
    ASSERT_TRUE(ray && ray->enabled()) << "the head-mounted mode gazes";

    std::vector<PointObj*> points = runtime_->FindObjectsOfType<PointObj>();
    ASSERT_FALSE(points.empty());
    SceneObject& spot = points.front()->sceneObject();
    // The hot-spot prefab holds its ring without a canvas, so nothing would draw it: the
    // hot spot gets the world-space canvas the ring needs.
    if (!Canvas::Of(spot)) spot.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    ASSERT_TRUE(visitor_->TurnToward(spot));
    // Into the dwell until a ring is filled a quarter or more.
    std::vector<Image*> rings;
    for (int frame = 0; frame < 300; ++frame) {
        runtime_->Step();
        rings = FillingRings(*runtime_);
        if (!rings.empty() && rings.front()->fillAmount() >= 0.25f) break;
    }
    ASSERT_FALSE(rings.empty()) << "a ring fills during the dwell";
    Image& ring = *rings.front();
    ASSERT_GE(ring.fillAmount(), 0.25f);

    Picture();
    ASSERT_TRUE(gl_->stereo()) << "the head-mounted view shows two eyes";
    // The three pictures are of one and the same frame, drawn again.
    const std::vector<Color32> partRing = PictureAgain();
    const float fill = ring.fillAmount();
    ASSERT_LT(fill, 0.5f);
    ring.SetEnabled(false);
    const std::vector<Color32> noRing = PictureAgain();
    ring.SetEnabled(true);
    ring.SetFillAmount(1.0f);
    const std::vector<Color32> wholeRing = PictureAgain();

    // Each eye's half of the screen shows the ring around the centre of its lens.
    const StereoEyes eyes(ViewerProfile::Default(), kWidth, kHeight);
    for (Eye eye : {Eye::Left, Eye::Right}) {
        const int from = eye == Eye::Left ? 0 : kWidth / 2;
        const Vector2 lens = eyes.LensCentre(eye);
        const float lensX = lens.x / eyes.screenSize().x * kWidth, lensY = lens.y / eyes.screenSize().y * kHeight;
        struct Ink {
            int count = 0;
            double x = 0, y = 0;
        } whole, part;
        int partOutsideWhole = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = from; x < from + kWidth / 2; ++x) {
                const size_t i = static_cast<size_t>(y) * kWidth + x;
                const bool inWhole = wholeRing[i] != noRing[i], inPart = partRing[i] != noRing[i];
                if (inWhole) whole = {whole.count + 1, whole.x + x + 0.5, whole.y + y + 0.5};
                if (inPart) part = {part.count + 1, part.x + x + 0.5, part.y + y + 0.5};
                if (inPart && !inWhole) ++partOutsideWhole;
            }
        const char* name = eye == Eye::Left ? "left eye" : "right eye";
        ASSERT_GT(whole.count, 20) << name;
        ASSERT_GT(part.count, 0) << name;
        const double centreX = whole.x / whole.count, centreY = whole.y / whole.count;
        EXPECT_NEAR(centreX, lensX, 0.05 * kWidth / 2) << name << ": the ring sits at the centre";
        EXPECT_NEAR(centreY, lensY, 0.05 * kHeight) << name;
        EXPECT_EQ(partOutsideWhole, 0) << name << ": the part filled lies in the ring";
        // From the top counter-clockwise, less than half: the upper left and some of the lower left.
        EXPECT_GT(part.count, 0.6 * fill * whole.count) << name;
        EXPECT_LT(part.count, 1.4 * fill * whole.count) << name;
        EXPECT_LT(part.x / part.count, centreX) << name << ": left of the centre";
        EXPECT_GT(part.y / part.count, centreY) << name << ": more above the centre than below";
    }
}

}  // namespace
