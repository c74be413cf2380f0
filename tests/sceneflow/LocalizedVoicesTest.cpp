/*
 * Checks that narration is heard in the chosen language. A LocalizedVoices component holds one set
 * of voices per language and gives the set matching the LocalManager's language to the
 * VoiceManager beside it; PlayVoiceAction then asks for a clip by name, and the headless audio
 * backend records what was played. Changes are checked after a world step, so they count as taken
 * once a frame has passed. The last test runs no world at all: it reads the shipped scene files
 * and compares the clip lists of both languages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "narration/PlayVoiceAction.h"
#include "narration/VoiceManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/AssetStore.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/settings/Settings.h"
#include "sceneflow/LocalManager.h"
#include "sceneflow/LocalizedVoices.h"
#include "sceneflow/SceneflowTypes.h"
#include "support/TestWorld.h"

namespace {

using Morvel::ConcatenationAnimaStateTool::PlayVoiceAction;
using Morvel::ConcatenationAnimaStateTool::VoiceManager;
using ClipInfo = VoiceManager::VoiceType::ClipInfo;

/// One voice type with one clip "Food", named after its language.
LocalizedVoices::LanguageVoices FoodIn(const std::string& language) {
    // The list name "Food" is the same in both languages while the clip's own name differs, so the
    // name found in the audio records tells which list was used.
    AudioClip& clip = AudioClip::Create(language + "-Food", 500, 1, 1000);
    LocalizedVoices::LanguageVoices voices;
    voices.voiceType.resize(1);
    voices.voiceType[0].clipList = {ClipInfo{"Food", &clip}};
    return voices;
}

class LocalizedVoicesTest : public ::testing::Test {
protected:
    LocalizedVoicesTest() {
        RegisterSceneflowTypes();
        Settings::SetCurrent(nullptr);
        // This is static and outlives each world, so it is cleared or a test could start with the
        // manager of an earlier one.
        VoiceManager::This = Ref<VoiceManager>();
    }
    ~LocalizedVoicesTest() override { Settings::SetCurrent(nullptr); }

    /// A cabin's language manager and narrator as scenes ship them: the library's own
    /// list is empty, the glue holds the Chinese and the English lists.
    void buildScene(std::vector<LocalizedVoices::LanguageVoices> languages) {
        // The language manager comes first, so its language is settled before the narrator wakes.
        local = &world->create("Language").AddComponent<LocalManager>();
        SceneObject& narrator = world->create("Narrator");
        narrator.SetActive(false);  // as from a scene file: the data is in place before it wakes
        narrator.AddComponent<AudioSource>();
        narrator.AddComponent<VoiceManager>().requireSourecsCount = 3;  // as the cabins have
        action = &narrator.AddComponent<PlayVoiceAction>();
        glue = &narrator.AddComponent<LocalizedVoices>();
        glue->languages = std::move(languages);
        narrator.SetActive(true);
    }
    void buildScene() { buildScene({FoodIn("zh"), FoodIn("en")}); }

    /// Says "Food" through the library, as a hot spot does, and names the clip heard.
    std::string narrateFood() {
        // Exactly one new record counts as speech; none, or more than one, is reported as
        // "nothing".
        const size_t before = heard().records().size();
        action->PlaySound_Name("Food");
        if (heard().records().size() != before + 1) return "nothing";
        return heard().records().back().clip;
    }
    HeadlessAudioBackend& heard() {
        // A cast to a reference throws when the backend is of another type, so a wrong setup
        // cannot pass as silence.
        return dynamic_cast<HeadlessAudioBackend&>(world->runtime().Service<AudioMixer>().backend());
    }

    // Held by pointer so that one test can replace it. The three pointers below point into it and
    // are stale after a reset until buildScene sets them again.
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    LocalManager* local = nullptr;
    PlayVoiceAction* action = nullptr;
    LocalizedVoices* glue = nullptr;
};

TEST_F(LocalizedVoicesTest, TheFirstNarrationIsInTheStoredLanguage) {
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        const char* heard;
    };
    const Case cases[] = {
        {"first run", -1, "zh-Food"},
        {"Chinese stored", 0, "zh-Food"},
        {"English stored", 1, "en-Food"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::SetCurrent(nullptr);
        if (c.stored >= 0) Settings::Current().SetInt(LocalManager::kLanguageKey, c.stored);
        // Without the reset, the assignment below would construct the new world while the old one
        // still lives.
        world.reset();  // one runtime at a time
        world = std::make_unique<TestWorld>();
        buildScene();
        world->step();
        EXPECT_EQ(narrateFood(), c.heard);
        EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
    }
}

TEST_F(LocalizedVoicesTest, ASwitchWhileTheSceneRunsChangesTheNextNarration) {
    buildScene();
    world->step();
    ASSERT_EQ(narrateFood(), "zh-Food");

    local->SwitchToEN();
    world->step();
    EXPECT_EQ(glue->appliedLanguage(), 1);
    EXPECT_EQ(narrateFood(), "en-Food");

    local->SwitchToCH();
    world->step();
    EXPECT_EQ(narrateFood(), "zh-Food");
}

TEST_F(LocalizedVoicesTest, ALanguageWithoutVoicesIsReportedOnceAndTheLibraryKeepsItsList) {
    Settings::Current().SetInt(LocalManager::kLanguageKey, 1);
    // One set means that only language 0 has voices, while the stored language is 1.
    buildScene({FoodIn("zh")});
    world->step(3);
    EXPECT_EQ(Log::Texts(Log::Level::Error).size(), 1u);
    EXPECT_TRUE(Log::Contains("no voices for language 1"));
    EXPECT_EQ(narrateFood(), "nothing");  // the library's own (empty) list stays

    // The failed language does not block a later one: index 0 exists, so this switch is applied.
    local->SwitchToCH();
    world->step();
    EXPECT_EQ(narrateFood(), "zh-Food");
}

// The narrator's states speak their own clips, so each language brings its own controller.
TEST_F(LocalizedVoicesTest, TheNarratorsAnimatorRunsTheControllerOfTheLanguage) {
    AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
    SceneErrors errors;
    auto* chinese = AssetStore::Global().Load<AnimatorController>("assets/animations/cabin_narration.controller.json", errors);
    auto* english =
        AssetStore::Global().Load<AnimatorController>("assets/animations/cabin_narration_en.controller.json", errors);
    ASSERT_TRUE(chinese && english) << (errors.empty() ? "" : errors.front().ToString());
    std::vector<LocalizedVoices::LanguageVoices> languages{FoodIn("zh"), FoodIn("en")};
    languages[0].narration = chinese;
    languages[1].narration = english;

    Settings::Current().SetInt(LocalManager::kLanguageKey, 1);
    buildScene(std::move(languages));
    Animator& animator = glue->sceneObject().AddComponent<Animator>();
    // Starts on the Chinese controller while English is stored, so the check after the step can
    // only pass if the controller was replaced.
    animator.runtimeAnimatorController = chinese;  // as the scene names it
    world->step();
    EXPECT_EQ(animator.runtimeAnimatorController.get(), english);
    // Being in a state shows that the new controller is running and not merely assigned.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Welcome"));

    local->SwitchToCH();
    world->step();
    EXPECT_EQ(animator.runtimeAnimatorController.get(), chinese);
}

/// The objects of a scene file and of all their children.
void ForEachObject(const nlohmann::json& objects, const std::function<void(const nlohmann::json&)>& visit) {
    // Visits a parent before its children and goes down to any depth.
    for (const nlohmann::json& object : objects) {
        visit(object);
        if (object.contains("children")) ForEachObject(object["children"], visit);
    }
}

/// The clip names and paths of one language's voice types, type by type.
std::vector<std::vector<std::pair<std::string, std::string>>> ClipsOf(const nlohmann::json& language) {
    std::vector<std::vector<std::pair<std::string, std::string>>> types;
    for (const nlohmann::json& type : language.at("voiceType")) {
        // Each voice type adds a list even when it has no clips, so positions still line up
        // between the languages. A missing clipName throws, while a missing path becomes an empty
        // string and fails the later path comparison.
        types.emplace_back();
        for (const nlohmann::json& info : type.at("clipList"))
            types.back().emplace_back(info.at("clipName").get<std::string>(), info.value("clip", std::string()));
    }
    return types;
}

TEST(ShippedNarration, EveryVoiceLibraryHasTheSameClipsInChineseAndEnglish) {
    const nlohmann::json list =
        nlohmann::json::parse(std::ifstream(std::string(CABIN_SOURCE_DIR) + "/assets/scenes/scenes.json"));
    int libraries = 0;
    for (const nlohmann::json& entry : list.at("scenes")) {
        const std::string path = entry.at("path");
        SCOPED_TRACE(path);
        const nlohmann::json scene = nlohmann::json::parse(std::ifstream(std::string(CABIN_SOURCE_DIR) + "/" + path));
        ForEachObject(scene.at("objects"), [&](const nlohmann::json& object) {
            // Both point into the scene's JSON, which outlives the visit. If an object had several
            // components of one type, the last would count.
            const nlohmann::json* library = nullptr;
            const nlohmann::json* localized = nullptr;
            if (!object.contains("components")) return;
            for (const nlohmann::json& component : object.at("components")) {
                if (component.at("type") == "Morvel::ConcatenationAnimaStateTool::VoiceManager") library = &component;
                if (component.at("type") == "LocalizedVoices") localized = &component;
            }
            if (!library) return;
            ++libraries;
            SCOPED_TRACE(object.at("name").get<std::string>());
            // Inside the lambda a failed ASSERT returns from this visit only, so the remaining
            // objects are still checked.
            ASSERT_NE(localized, nullptr) << "a voice library without its clips per language";
            const nlohmann::json& languages = localized->at("languages");
            ASSERT_EQ(languages.size(), 2u);
            const auto chinese = ClipsOf(languages[0]);
            const auto english = ClipsOf(languages[1]);
            ASSERT_EQ(chinese.size(), english.size());
            for (size_t type = 0; type < chinese.size(); ++type) {
                ASSERT_EQ(chinese[type].size(), english[type].size());
                for (size_t clip = 0; clip < chinese[type].size(); ++clip) {
                    const auto& [name, chinesePath] = chinese[type][clip];
                    // Clips are matched by position, so the same names in another order fail too.
                    // The paths follow from the name: a clip "Food" has to be
                    // assets/generated/voice/zh/Food.wav in Chinese and the same under en in
                    // English.
                    EXPECT_EQ(english[type][clip].first, name);
                    EXPECT_EQ(chinesePath, "assets/generated/voice/zh/" + name + ".wav");
                    EXPECT_EQ(english[type][clip].second, "assets/generated/voice/en/" + name + ".wav");
                }
            }
        });
    }
    // Without a count the test would pass when no library was found at all.
    EXPECT_EQ(libraries, 3);  // Overview, Business, Economy
}

}  // namespace
