/*
 * Follows a language choice from its source to the pictures on screen. A LocalManager settles its
 * language from the settings or from scene data and hands it to the localised elements it found at
 * its creation, so those have to exist before it. Each element uses the language number as an
 * index into its sprite lists, 0 for Chinese and 1 for English. A switch refreshes the elements
 * and stores the number under LanguageID. The last fixture repeats the path with files on disk and
 * two runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/EventList.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "sceneflow/LocalButton.h"
#include "sceneflow/LocalManager.h"
#include "sceneflow/LocalSprite.h"
#include "sceneflow/SceneflowTypes.h"
#include "support/TestWorld.h"

namespace {

using Language = LocalManager::LanguageType;

// Every call makes a new texture and sprite, so two results never compare equal and the tests can
// tell pictures apart by identity.
Ref<Sprite> MakeSprite(const std::string& name) {
    Texture2D& texture = AssetStore::Global().Create<Texture2D>(2, 2);
    texture.SetName(name);
    return Ref<Sprite>(Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}));
}

/// The pictures of one localised element: normal and pressed, Chinese and English.
struct Pictures {
    Ref<Sprite> chinese = MakeSprite("cn"), english = MakeSprite("en");
    Ref<Sprite> chinesePressed = MakeSprite("cn pressed"), englishPressed = MakeSprite("en pressed");
};

class LocalisationTest : public ::testing::Test {
protected:
    LocalisationTest() {
        RegisterSceneflowTypes();
        Settings::SetCurrent(nullptr);
    }
    ~LocalisationTest() override { Settings::SetCurrent(nullptr); }

    /// An object with an image and a localised sprite showing on it.
    LocalSprite& picture(const std::string& name, bool withTarget = true) {
        // Without a target the object still carries an Image, so a test can see that nothing was
        // written to it.
        SceneObject& object = world.create(name, SceneObject::TransformKind::Rect);
        Image& image = object.AddComponent<Image>();
        LocalSprite& element = object.AddComponent<LocalSprite>();
        element.languageSp = {pictures.chinese, pictures.english};
        if (withTarget) element.TargetImage = &image;
        return element;
    }
    LocalManager& manager() { return world.create("Local").AddComponent<LocalManager>(); }
    // Reads the Image beside the element and not its TargetImage, so it also works for an element
    // without a target. The object must have an Image.
    static Sprite* shown(const LocalSprite& element) { return element.GetComponent<Image>()->sprite.get(); }

    // Declared before the world and so destroyed after it: these references are held until the
    // components are gone.
    Pictures pictures;
    TestWorld world;
};

TEST_F(LocalisationTest, FirstRunIsChineseAndASwitchReskinsTheElementsFoundAtCreationAndIsStored) {
    LocalSprite& title = picture("Title");
    LocalSprite& untargeted = picture("No Target", false);
    LocalSprite& late = picture("Late");
    // Has to happen before the manager is created: its search passes over inactive objects, which
    // is why two elements and not three are in its list below.
    late.gameObject().SetActive(false);
    LocalManager& local = manager();
    late.manager = &local;  // set in scene data; the search did not find it
    world.step();

    ASSERT_EQ(local.LocalSprites.size(), 2u);
    EXPECT_EQ(local.LanguageID, 0);
    EXPECT_EQ(shown(title), pictures.chinese.get());
    EXPECT_EQ(untargeted.manager, Ref<LocalManager>(&local));
    EXPECT_EQ(shown(untargeted), nullptr);
    EXPECT_FALSE(Settings::Current().HasKey("LanguageID"));

    local.SwitchToEN();
    EXPECT_EQ(local.languageType, Language::English);
    EXPECT_EQ(local.LanguageID, 1);
    EXPECT_EQ(shown(title), pictures.english.get());
    EXPECT_EQ(shown(untargeted), nullptr);  // no target: skipped by every refresh
    EXPECT_EQ(Settings::Current().GetInt("LanguageID", -1), 1);

    late.gameObject().SetActive(true);  // takes the language when enabled ...
    EXPECT_EQ(shown(late), pictures.english.get());
    local.SwitchToCH();  // ... but later switches do not reach it
    EXPECT_EQ(shown(title), pictures.chinese.get());
    EXPECT_EQ(shown(late), pictures.english.get());
    EXPECT_EQ(Settings::Current().GetInt("LanguageID", -1), 0);
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

TEST_F(LocalisationTest, TheStartingLanguageComesFromTheStoreOnTheDeviceAndFromSceneDataInTheEditor) {
    struct Case {
        const char* what;
        bool inEditor;
        bool playing;
        int stored;  // -1: nothing stored
        Language sceneData;
        int expected;
    };
    // The stored value counts in the device rows, where the runtime is playing outside the editor.
    // The last two rows store the opposite of the scene data and expect the scene data to win:
    // with 0 stored and English in the scene the result is 1. On the device the scene data loses
    // even when nothing is stored, and an unknown 7 falls back to 0.
    const Case cases[] = {
        {"device, first run", false, true, -1, Language::English, 0},
        {"device, English stored", false, true, 1, Language::Chinese, 1},
        {"device, unknown value stored", false, true, 7, Language::English, 0},
        {"previewing in the editor", true, true, 1, Language::Chinese, 0},
        {"editing the scene", false, false, 0, Language::English, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::SetCurrent(nullptr);
        if (c.stored >= 0) Settings::Current().SetInt("LanguageID", c.stored);
        TestWorld run;
        // Both flags are set before the manager is added, since they decide whether its creation
        // does any work and where the language comes from.
        run.runtime().inEditor = c.inEditor;
        run.runtime().playing = c.playing;
        SceneObject& title = run.create("Title");
        Image& image = title.AddComponent<Image>();
        LocalSprite& element = title.AddComponent<LocalSprite>();
        element.languageSp = {pictures.chinese, pictures.english};
        element.TargetImage = &image;
        LocalManager& local = run.create("Local").AddComponent<LocalManager>();
        // On a playing runtime the manager has already started with its default type by now, so in
        // the preview row it is the call below that takes up this value.
        local.languageType = c.sceneData;
        // The editor's button; on a playing runtime creation already did the same work.
        local.ReflashInEditor();
        EXPECT_EQ(local.LanguageID, c.expected);
        EXPECT_EQ(image.sprite.get(), c.expected == 0 ? pictures.chinese.get() : pictures.english.get());
        EXPECT_EQ(Log::Contains("the stored language 7 is unknown"), c.stored == 7);
    }
}

TEST_F(LocalisationTest, ALocalButtonGetsTheSpriteSetOfItsLanguage) {
    SceneObject& object = world.create("Button", SceneObject::TransformKind::Rect);
    Image& face = object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    button.transition = Selectable::Transition::SpriteSwap;
    LocalButton& localised = object.AddComponent<LocalButton>();
    localised.languageSp = {pictures.chinese, pictures.english};
    localised.languageSpPressed = {pictures.chinesePressed, pictures.englishPressed};
    localised.TargetButton = &button;
    Image& other = world.create("Other").AddComponent<Image>();
    localised.TargetImage = &other;  // not used by a button
    LocalManager& local = manager();
    world.step();
    EXPECT_EQ(face.sprite, pictures.chinese);

    local.SwitchToEN();
    EXPECT_EQ(face.sprite, pictures.english);
    // The normal picture also serves as highlighted and disabled, the pressed one comes from its
    // own list, and the selected slot is left empty.
    EXPECT_EQ(button.spriteState.highlightedSprite, pictures.english);
    EXPECT_EQ(button.spriteState.disabledSprite, pictures.english);
    EXPECT_EQ(button.spriteState.pressedSprite, pictures.englishPressed);
    EXPECT_FALSE(button.spriteState.selectedSprite);
    EXPECT_EQ(other.sprite.get(), nullptr);

    PointerEventData pointer;
    // Entering first matters for the release: with the pointer still inside, the button goes back
    // to highlighted. The checks read activeSprite, which follows the button's state.
    button.OnPointerEnter(pointer);
    button.OnPointerDown(pointer);
    EXPECT_EQ(face.activeSprite(), pictures.englishPressed.get());
    button.OnPointerUp(pointer);
    EXPECT_EQ(face.activeSprite(), pictures.english.get());  // highlighted
    button.OnPointerExit(pointer);
    button.interactable = false;
    world.step();
    EXPECT_EQ(face.activeSprite(), pictures.english.get());  // disabled

    // A switch while the button sits disabled shows the new picture from the next frame.
    local.SwitchToCH();
    world.step();
    EXPECT_EQ(face.activeSprite(), pictures.chinese.get());
}

TEST_F(LocalisationTest, FocusInAndOutShowThePressedThenTheNormalPictureOnTheBoundImage) {
    LocalButton& localised = world.create("Button").AddComponent<LocalButton>();
    localised.languageSp = {pictures.chinese, pictures.english};
    localised.languageSpPressed = {pictures.chinesePressed, pictures.englishPressed};
    LocalManager& local = manager();  // fills in the manager; no TargetButton: nothing to re-skin
    local.SwitchToEN();
    Image& hint = world.create("Hint").AddComponent<Image>();

    const TypeInfo* type = TypeRegistry::Global().Of<LocalButton>();
    // Calls a method by its registered name through an event entry of target, method and argument,
    // so a method missing from the registry would fail here even though a direct C++ call
    // compiles.
    auto call = [&](const char* method) {
        EventList list;
        list.AddEntry({Ref<Object>(&localised), type->FindMethod(method), Ref<Object>(&hint)});
        list.Invoke();
    };
    call("FocusIn");
    EXPECT_EQ(hint.sprite, pictures.englishPressed);
    call("FocusOut");
    EXPECT_EQ(hint.sprite, pictures.english);
    call("PutSprite");
    EXPECT_EQ(hint.sprite, pictures.english);
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

TEST_F(LocalisationTest, MissingEntriesAndUnknownLanguagesAreLoggedAndChangeNothing) {
    LocalSprite& title = picture("Title");
    title.languageSp = {pictures.chinese};  // no English entry
    LocalManager& local = manager();
    EXPECT_EQ(shown(title), pictures.chinese.get());

    // The element keeps its old picture because index 1 is past the end of its list, but the
    // switch itself still goes through: the manager's language and the setting become 1, as the
    // last two checks show.
    local.SwitchToEN();
    EXPECT_EQ(shown(title), pictures.chinese.get());
    EXPECT_TRUE(Log::Contains("languageSp has no entry for language 1"));

    Log::Clear();
    EventList list;
    // The number 5 is turned away before anything is changed, so the 1 from the earlier switch
    // remains in both places.
    list.AddEntry({Ref<Object>(&local), TypeRegistry::Global().Of<LocalManager>()->FindMethod("SwitchLanguage"), 5});
    list.Invoke();
    EXPECT_TRUE(Log::Contains("there is no language 5"));
    EXPECT_EQ(local.LanguageID, 1);
    EXPECT_EQ(Settings::Current().GetInt("LanguageID", -1), 1);
}

/// Two runs of the application: the language chosen in the first is stored on disk and a
/// freshly loaded scene of the second comes up in it.
class LanguageAcrossRunsTest : public ::testing::Test {
protected:
    LanguageAcrossRunsTest() {
        RegisterSceneflowTypes();
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        directory = std::filesystem::temp_directory_path() / ("cabin-language-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        writePicture("cn.png", Color(1, 0, 0, 1));
        writePicture("en.png", Color(0, 0, 1, 1));
    }
    ~LanguageAcrossRunsTest() override {
        // The store goes first, because letting it go writes its file into the directory that is
        // about to be removed.
        Settings::SetCurrent(nullptr);
        std::error_code ignored;
        // The error_code form reports a failure without throwing a filesystem error, which matters
        // in a destructor.
        std::filesystem::remove_all(directory, ignored);
    }
    void writePicture(const std::string& name, const Color& color) {
        Texture2D texture(2, 2);
        texture.Fill(color);
        const std::vector<uint8_t> bytes = texture.EncodeToPNG();
        // The temporary stream closes at the end of the statement, so the picture is complete on
        // disk before a scene loads it.
        std::ofstream(directory / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string scene() const {
        // The paths are pasted into the JSON unescaped, so they must not contain quotes or
        // backslashes.
        const std::string cn = (directory / "cn.png").string(), en = (directory / "en.png").string();
        return R"({"name": "Menu", "objects": [
            {"name": "Title", "components": [
                {"type": "Image"},
                {"type": "LocalSprite", "languageSp": [")" + cn + R"(", ")" + en + R"("], "TargetImage": "Title"}]},
            {"name": "Local", "components": [{"type": "LocalManager", "languageType": "Chinese"}]}]})";
    }
    std::filesystem::path directory;
};

TEST_F(LanguageAcrossRunsTest, TheChoiceIsStoredUnderLanguageIdAndRestoredInTheNextRun) {
    // Kept as a string, so that it can be compared after the first world is gone.
    std::string english;
    {
        Settings::SetCurrent(std::make_shared<FileSettings>(directory / "data"));
        TestWorld first;
        first.load(scene());
        first.step();
        LocalSprite* title = SceneObject::Find("Title")->GetComponent<LocalSprite>();
        EXPECT_EQ(title->GetComponent<Image>()->sprite, title->languageSp[0]);  // first run: Chinese
        SceneObject::Find("Local")->GetComponent<LocalManager>()->SwitchToEN();
        english = title->GetComponent<Image>()->sprite->texture()->path();
        EXPECT_EQ(english, title->languageSp[1]->texture()->path());
    }
    Settings::SetCurrent(nullptr);  // the first run ends; its store is written out

    // A new store on the same directory has nothing in memory from the first run, so the 1 must
    // come from the file.
    auto store = std::make_shared<FileSettings>(directory / "data");
    EXPECT_EQ(store->GetInt("LanguageID", -1), 1);
    Settings::SetCurrent(store);
    TestWorld second;
    second.load(scene());
    second.step();
    // The scene file names Chinese, so 1 shows that the stored choice won.
    EXPECT_EQ(SceneObject::Find("Local")->GetComponent<LocalManager>()->LanguageID, 1);
    const Image* image = SceneObject::Find("Title")->GetComponent<Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture()->path(), english);
}

}  // namespace
