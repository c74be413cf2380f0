/*
 * Loads a small menu from scene JSON and checks that the loaded components work together: scaling,
 * group alpha, sprite swapping, slider limits and event bindings. The fixture first writes two PNG
 * files, and sceneText() splices their paths into the JSON. Touches and direct calls then drive
 * the interface, while a CallProbe object, bound by name in the JSON, counts calls and collects
 * values. A second test feeds broken slider bindings to the loader and compares the place and
 * message of the error.
 */
#include <filesystem>
#include <fstream>

#include "UiTest.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

/// Two small image files for sprite fields, removed with the test.
class SceneLoadTest : public UiTest {
public:
    // The folder member is initialized before this body runs, although it is declared last in the
    // class.
    SceneLoadTest() {
        std::filesystem::create_directories(folder);
        writeImage("up.png", Color::white());
        writeImage("down.png", Color::black());
    }
    // Removes the folder with both images, also when an assertion has failed.
    ~SceneLoadTest() override { std::filesystem::remove_all(folder); }

    // Encodes a 2 × 2 picture of one colour. Binary mode keeps line-ending translation from
    // damaging the PNG bytes, and the stream is a temporary, so the file is closed before the
    // method returns and a later load sees all of it.
    void writeImage(const std::string& name, const Color& color) {
        Texture2D picture(2, 2);
        picture.Fill(color);
        const std::vector<uint8_t> bytes = picture.EncodeToPNG();
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    /// The scene: an event system, a probe to bind to, and a canvas (scaled ×2 on the
    /// 800 × 600 screen) with a backdrop, a button, a slider and an event trigger.
    std::string sceneText() const {
        // At scale 2 one canvas unit is two pixels, which gives the touch positions used below:
        // Play at 100 × 40 units covers 200 × 80 pixels, and Spot at 150 units is centred at x =
        // 400 + 2 · 150 = 700. The slider's value of 14 lies beyond its maximum of 10 on purpose.
        // One of its two bindings has no "arg" and passes the slider's value on, while the other
        // passes a fixed 7.5.
        return R"({"name": "Menu", "objects": [
          {"name": "EventSystem", "components": [
            {"type": "EventSystem"}, {"type": "StandaloneInputModule"}, {"type": "BaseInput"}]},
          {"name": "Probe", "components": [{"type": "CallProbe"}]},
          {"name": "Canvas", "rect": {}, "components": [
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 2},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [400, 300]},
            {"type": "GraphicRaycaster"}, {"type": "CanvasGroup", "alpha": 0.5}],
           "children": [
            {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"type": "Image", "color": "#20202080", "raycastTarget": false}]},
            {"name": "Play", "rect": {"sizeDelta": [100, 40]}, "components": [
              {"type": "Image", "sprite": ")" + path("up.png") + R"("},
              {"type": "Button", "transition": "SpriteSwap",
               "spriteState": {"pressedSprite": ")" + path("down.png") + R"("},
               "onClick": [{"target": "Probe", "method": "Hit"}]}],
             "children": [{"name": "Label", "rect": {}, "components": [
               {"type": "Text", "text": "Play", "fontSize": 24, "alignment": "MiddleCenter"}]}]},
            {"name": "Volume", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [200, 20]}, "components": [
              {"type": "Image"},
              {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 14,
               "onValueChanged": [{"target": "Probe", "method": "Take"},
                                  {"target": "Probe", "method": "Take", "arg": 7.5}]}]},
            {"name": "Spot", "rect": {"anchoredPosition": [150, 0], "sizeDelta": [40, 40]}, "components": [
              {"type": "RawImage", "uvRect": {"x": 0.5, "width": 0.5}},
              {"type": "EventTrigger", "triggers": [
                {"eventID": "PointerEnter", "callback": [{"target": "Probe", "method": "Take", "arg": 1}]},
                {"eventID": "PointerClick", "callback": [{"target": "Probe", "method": "Hit"}]}]}]}]}]})";
    }

    // The process id gives each test process its own folder, so one that finishes does not delete
    // images another is still loading.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ui-scene-test-" + std::to_string(::getpid()));
};

TEST_F(SceneLoadTest, ASmallInterfaceLoadsAndAnswersTheTouchScreen) {
    Scene& scene = world.load(sceneText());
    // Results are read after one step, so that the scaler has had a frame to set the canvas's
    // factor: 800 / 400 = 2.
    world.step();
    CallProbe& probe = *scene.FindByPath("Probe")->GetComponent<CallProbe>();
    Canvas& canvas = *scene.FindByPath("Canvas")->GetComponent<Canvas>();
    Image& play = *scene.FindByPath("Canvas/Play")->GetComponent<Image>();
    Slider& volume = *scene.FindByPath("Canvas/Volume")->GetComponent<Slider>();
    EXPECT_EQ(canvas.sortingOrder, 2);
    EXPECT_EQ(canvas.scaleFactor, 2.0f);
    EXPECT_EQ(scene.FindByPath("Canvas/Play/Label")->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    // The colour's alpha byte 80 is hexadecimal for 128, so 128 / 255 is multiplied by the 0.5 of
    // the canvas's group.
    EXPECT_NEAR(scene.FindByPath("Canvas/Backdrop")->GetComponent<Image>()->visibleColor().a, 0.5f * 128 / 255, 1e-5f);
    EXPECT_EQ(scene.FindByPath("Canvas/Spot")->GetComponent<RawImage>()->uvRect.x, 0.5f);
    EXPECT_EQ(volume.value(), 10.0f) << "a loaded value beyond the range shows clamped";
    ASSERT_NE(play.sprite.get(), nullptr);

    // The touch is held rather than tapped, so the pressed look can be examined before EndTouch
    // completes the click.
    script.AddTouch(1, {400, 300});  // the button spans 200 × 80 pixels at the centre
    world.step();
    Sprite* pressed = scene.FindByPath("Canvas/Play")->GetComponent<Button>()->spriteState.pressedSprite.get();
    ASSERT_NE(pressed, nullptr);
    // Both sprites come from files, so differing pointers show that each path was loaded as a
    // sprite of its own.
    EXPECT_NE(pressed, play.sprite.get());
    EXPECT_EQ(play.activeSprite(), pressed);
    script.EndTouch(1);
    world.step();
    EXPECT_EQ(probe.hits, 1);
    EXPECT_EQ(play.activeSprite(), play.sprite.get());

    // Whole numbers round 6.4 to 6, then both bindings run in the order of the JSON. Finding
    // exactly two values also shows that clamping 14 to 10 during loading had not called the
    // probe.
    volume.SetValue(6.4f);
    EXPECT_EQ(probe.values, (std::vector<float>{6, 7.5f})) << "the dynamic entry gets the value, the other its own";

    // Leaves only what the tap on the spot adds: entering passes the fixed 1 to Take, and the
    // click raises hits from 1 to 2.
    probe.values.clear();
    script.Tap({700, 300});  // the spot: 150 units right of the centre
    world.step(2);
    EXPECT_EQ(probe.values, (std::vector<float>{1}));
    EXPECT_EQ(probe.hits, 2);
    // Calls the trigger's handler without the event system or a raycast. Only the click binding
    // runs, so hits goes from 2 to 3.
    PointerEventData data;
    scene.FindByPath("Canvas/Spot")->GetComponent<EventTrigger>()->OnPointerClick(data);
    EXPECT_EQ(probe.hits, 3) << "code can click an event trigger";
}

TEST_F(SceneLoadTest, BadSliderBindingsAreReportedAtTheirPlace) {
    struct Case {
        const char* entry;
        const char* place;
        const char* fragment;
    };
    // Places are paths into the JSON. The slider is the second object, hence /objects/1, and its
    // only component and only entry both have index 0. A wrong member is reported at that member,
    // while an entry without a target is reported at the entry itself.
    const Case cases[] = {
        {R"({"target": "Probe", "method": "Missing"})", "/objects/1/components/0/onValueChanged/0/method",
         "no method \"Missing\""},
        {R"({"target": "Probe", "method": "Take", "arg": "loud"})", "/objects/1/components/0/onValueChanged/0/arg",
         "takes a float"},
        {R"({"target": "Nowhere", "method": "Take"})", "/objects/1/components/0/onValueChanged/0/target", ""},
        {R"({"method": "Take"})", "/objects/1/components/0/onValueChanged/0", "an entry is"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"objects": [{"name": "Probe", "components": [{"type": "CallProbe"}]},
            {"name": "Slider", "rect": {}, "components": [{"type": "Slider", "onValueChanged": [)") +
                                 c.entry + "]}]}]}";
        // The text is only examined for errors, so the fixture's own world stays as it was.
        const SceneErrors errors = TestWorld::errorsOf(text);
        // Stops the test unless there is exactly one error, which also guards the reads of
        // errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.entry;
        EXPECT_EQ(errors[0].place, c.place) << c.entry;
        EXPECT_NE(errors[0].message.find(c.fragment), std::string::npos) << errors[0].ToString();
    }
}

}  // namespace
