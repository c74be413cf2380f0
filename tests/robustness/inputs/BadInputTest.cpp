/*
 * Writes broken files to a temporary folder, hands each to the reader meant for it, and expects a
 * report that names the file, the place and the cause. A table of cases drives the first test, and
 * reports arrive as plain strings whether the reader returned them as scene errors or wrote them
 * to the log. The second test loads a scene in the background and expects event arguments to be
 * checked against the scene manager's own build list. The asset store and the log are shared by
 * the whole process, so each case gets its own path and starts with a cleared log.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AllTypes.h"
#include "SceneList.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/settings/FileSettings.h"

namespace fs = std::filesystem;

namespace {

/// Which reader gets the file, and under which name it lies in the case's folder.
enum class Reader { Scene, Prefab, Controller, Material, Cubemap, Video, SceneList, Settings };

// The four asset kinds go through the same AssetStore call with the same requested type, so the
// file name and the contents are all that sets them apart there. The switch has no default and
// names every enumerator; a new Reader needs a name here and a branch in Read().
const char* FileNameFor(Reader reader) {
    switch (reader) {
        case Reader::Scene: return "bad.json";
        case Reader::Prefab: return "bad-prefab.json";
        case Reader::Controller: return "bad.controller.json";
        case Reader::Material: return "bad.mat.json";
        case Reader::Cubemap: return "bad.cubemap.json";
        case Reader::Video: return "bad.video.json";
        case Reader::SceneList: return "scenes.json";
        case Reader::Settings: return "settings.json";
    }
    return "";
}

struct BadInput {
    std::string what;
    Reader reader;
    std::string contents;
    std::string place;    // where the report points: a JSON pointer or "line:column" ("" when none)
    // Searched for as a plain substring, case included. An empty message matches every report,
    // which leaves the file and the place as the only checks.
    std::string message;  // a part of what it says
};

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// The brackets balance, so the text is valid JSON and depth is the only thing wrong with it:
// NestedArrays(2) is "[[]]". With a limit of 128 levels the first bracket too many is the 129th
// character, which is why the plain scene case expects "1:129".
std::string NestedArrays(int depth) { return Repeat("[", depth) + Repeat("]", depth); }

/// A scene whose first object is `object`.
std::string SceneWith(const std::string& object) { return R"({"name": "Bad", "objects": [)" + object + "]}"; }

/// Children nested `depth` levels deep under one root object.
std::string NestedChildren(int depth) {
    // Each level opens an object and its "children" array, and "]}" closes both, so one level of
    // children costs two levels of JSON nesting. The leaf sits in the innermost array.
    return SceneWith(Repeat(R"({"name": "N", "children": [)", depth) + R"({"name": "Leaf"})" + Repeat("]}", depth));
}

// 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte, and 0xFF and 0xFE occur
// nowhere in UTF-8. The space after \x28 also ends that escape.
const std::string kInvalidUtf8 = "\xC3\x28 \xFF\xFE";

// Each row gives the label for the trace, the reader, the file's contents, the expected place and
// a part of the expected message. Rows may use "@self" in the contents for the path of the file
// itself, which is known only once Read() has chosen it.
std::vector<BadInput> Cases() {
    // Several numbers sit just past a limit. 4294967301 is 2^32 + 5, so cut to 32 bits it would
    // pass as layer 5; 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer
    // holds. 1e300 and -1e39 fit a double but not a float, whose largest value is about 3.4e38,
    // while 1e400 does not even fit a double. A cubemap size of 65536 means 65536 * 65536 =
    // 4294967296 pixels for each face.
    return {
        // Scene files.
        {"truncated scene", Reader::Scene, R"({"name": "Bad", "objects": [{"name": "A", "compo)", "1:", "invalid JSON"},
        {"empty scene file", Reader::Scene, "", "1:", "invalid JSON"},
        {"objects of the wrong kind", Reader::Scene, R"({"objects": {"name": "A"}})", "/objects", "expected an array"},
        {"name of the wrong kind", Reader::Scene, SceneWith(R"({"name": 5})"), "/objects/0/name", "expected a string"},
        {"layer of the wrong kind", Reader::Scene, SceneWith(R"({"layer": "five"})"), "/objects/0/layer", "an integer"},
        {"number too large for a double", Reader::Scene, SceneWith(R"({"layer": 1e400})"), "1:", "number overflow"},
        {"layer that wraps to a valid one in 32 bits", Reader::Scene, SceneWith(R"({"layer": 4294967301})"),
         "/objects/0/layer", "is outside"},
        {"integer beyond 64 bits", Reader::Scene, SceneWith(R"({"layer": 18446744073709551616})"), "/objects/0/layer",
         "an integer"},
        {"position beyond a float", Reader::Scene, SceneWith(R"({"transform": {"position": [1e300, 0, 0]}})"),
         "/objects/0/transform/position/0", "too large for a float"},
        {"float field beyond a float", Reader::Scene,
         SceneWith(R"({"components": [{"type": "Camera", "fieldOfView": -1e39}]})"), "/objects/0/components/0/fieldOfView",
         "too large for a float"},
        {"100,000 nested arrays", Reader::Scene, NestedArrays(100000), "1:129", "nest deeper than 128"},
        {"100,000 nested arrays in a field", Reader::Scene,
         SceneWith(R"({"components": [{"type": "Camera", "fieldOfView": )" + NestedArrays(100000) + "}]}"), "1:",
         "nest deeper than 128"},
        {"100,000 nested objects", Reader::Scene, Repeat(R"({"a":)", 100000) + "1" + Repeat("}", 100000), "1:", "nest deeper"},
        {"objects nested 100,000 deep", Reader::Scene, NestedChildren(100000), "1:", "nest deeper"},
        {"invalid UTF-8 in a name", Reader::Scene, SceneWith(R"({"name": ")" + kInvalidUtf8 + R"("})"), "1:",
         "ill-formed UTF-8"},
        {"duplicate ids", Reader::Scene, SceneWith(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})"),
         "/objects/1/id", "used twice"},
        {"unknown component type", Reader::Scene, SceneWith(R"({"components": [{"type": "NoSuchThing"}]})"),
         "/objects/0/components/0/type", "unknown component type"},
        {"missing prefab", Reader::Scene, SceneWith(R"({"prefab": "assets/prefabs/none.json"})"), "/objects/0/prefab",
         "cannot be read"},
        {"missing asset", Reader::Scene,
         SceneWith(R"({"components": [{"type": "AudioSource", "clip": "assets/sounds/none.wav"}]})"),
         "/objects/0/components/0/clip", "could not be loaded"},
        {"unknown scene in an event argument", Reader::Scene,
         SceneWith(R"({"name": "Loader", "components": [{"type": "LoadSceneObject"}]},
                      {"name": "Go", "components": [{"type": "Button",
                        "onClick": [{"target": "Loader", "method": "LoadScene", "arg": "Busines"}]}]})"),
         "/objects/1/components/0/onClick/0/arg", "no scene \"Busines\" in the scene list (Start, Business)"},
        // Prefabs (instanced from a scene that names the case's file).
        {"truncated prefab", Reader::Prefab, R"({"name": "P", "children": [)", "1:", "invalid JSON"},
        {"prefab that includes itself", Reader::Prefab, R"({"name": "P", "children": [{"prefab": "@self"}]})",
         "/children/0/prefab", "nest deeper than 16"},
        {"prefab nested 100,000 deep", Reader::Prefab, NestedArrays(100000), "1:", "nest deeper"},
        // Controller assets.
        {"truncated controller", Reader::Controller, R"({"name": "C", "layers": [{"name": "Base")", "1:", "invalid JSON"},
        {"layers of the wrong kind", Reader::Controller, R"({"name": "C", "layers": 5})", "/layers", "expected"},
        {"controller nested 100,000 deep", Reader::Controller, NestedArrays(100000), "1:", "nest deeper"},
        {"threshold beyond a float", Reader::Controller,
         R"({"name": "C", "parameters": [{"name": "p", "type": "Float"}], "layers": [{"name": "L", "defaultState": "A",
            "states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "p", "mode": "Greater", "threshold": 1e300}]}]}]})",
         "/layers/0/transitions/0/conditions/0/threshold", "too large for a float"},
        {"invalid UTF-8 in a state name", Reader::Controller, R"({"name": ")" + kInvalidUtf8 + R"(", "layers": []})", "1:",
         "ill-formed UTF-8"},
        // Materials and cubemaps.
        {"truncated material", Reader::Material, R"({"shader": "Skybox/Blend", "proper)", "1:", "invalid JSON"},
        {"material nested 100,000 deep", Reader::Material, R"({"shader": )" + NestedArrays(100000) + "}", "1:", "nest deeper"},
        {"material naming a missing cubemap", Reader::Material,
         R"({"shader": "Skybox/Blend", "properties": {"_TargetSkybox": "assets/cubemaps/none.cubemap.json"}})",
         "/properties/_TargetSkybox", "could not be loaded"},
        {"cubemap of four billion pixels a face", Reader::Cubemap, R"({"size": 65536, "color": [0, 0, 0]})", "/size",
         "at most 4096"},
        {"cubemap size beyond an int", Reader::Cubemap, R"({"size": 1e12})", "/size", "an integer"},
        {"cubemap colour of the wrong kind", Reader::Cubemap, R"({"size": 4, "color": "dark"})", "/color", ""},
        // Video descriptors.
        {"truncated video descriptor", Reader::Video, R"({"frames": 10, "fps)", "1:", "invalid JSON"},
        {"frame rate of the wrong kind", Reader::Video, R"({"frames": 10, "fps": "fast", "width": 4, "height": 4})", "/fps",
         "expected a number"},
        {"frame count beyond 64 bits", Reader::Video, R"({"frames": 1e30, "fps": 25, "width": 4, "height": 4})", "/frames",
         "whole number"},
        // The scene list.
        {"truncated scene list", Reader::SceneList, R"({"scenes": [{"name": "Start")", "1:", "invalid JSON"},
        {"scene list entry of the wrong kind", Reader::SceneList, R"({"scenes": [5]})", "/scenes/0", "a \"name\""},
        {"scene list nested 100,000 deep", Reader::SceneList, R"({"scenes": )" + NestedArrays(100000) + "}", "1:",
         "nest deeper"},
        // The settings file (the report names the file; the place is part of the message).
        {"truncated settings", Reader::Settings, R"({"version": 1, "values": {"volume": {"int)", "", "parse error"},
        {"setting nested 100,000 deep", Reader::Settings, R"({"version": 1, "values": {"k": )" + NestedArrays(100000) + "}}",
         "", "nest deeper"},
        {"setting beyond an int", Reader::Settings, R"({"version": 1, "values": {"k": {"int": 99999999999}}})", "",
         "key \"k\""},
        {"invalid UTF-8 in a setting", Reader::Settings, R"({"version": 1, "values": {"k": {"string": ")" + kInvalidUtf8 + R"("}}})",
         "", "ill-formed UTF-8"},
    };
}

/// Every report a reader gave for the file, as "file: place: message" lines.
class BadInputTest : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture. The root and the registered types belong to
    // the process, not to a single test.
    static void SetUpTestSuite() {
        AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
        RegisterAllTypes();
    }
    void SetUp() override {
        Log::SetEcho(false);
        // The settings case takes every error in the log as its own report, so nothing from an
        // earlier test may remain there.
        Log::Clear();
        // mkdtemp replaces the six X in place, so it needs a writable buffer of its own;
        // afterwards the same string holds the name of the folder it created.
        std::string pattern = (fs::temp_directory_path() / "bad-input-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    /// Reads the case from a folder of its own (the asset store keeps what it loaded by path).
    std::vector<std::string> Read(const BadInput& input, const fs::path& caseFolder, std::string& fileName) {
        fs::create_directories(caseFolder);
        const fs::path file = caseFolder / FileNameFor(input.reader);
        // A copy, because the path is filled in below while the table's row stays const.
        std::string contents = input.contents;
        // Replaces the first "@self" only; 5 is the length of that marker. The prefab case becomes
        // a file whose child names the file itself, so loading it recurses until the nesting limit
        // of 16 stops it.
        if (auto self = contents.find("@self"); self != std::string::npos) contents.replace(self, 5, file.string());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any reader opens the file. Binary mode keeps the bytes exactly as the case gives
        // them.
        std::ofstream(file, std::ios::binary) << contents;
        fileName = file.string();

        SceneErrors errors;
        switch (input.reader) {
            // The scene reader gets the text directly, with the file name passed along for its
            // reports.
            case Reader::Scene: errors = LoadScene(contents, fileName); break;
            // The broken file is reached through a sound host scene. The report must still name
            // the prefab's file: one that blamed "host.json" would fail the file check in the
            // test.
            case Reader::Prefab: errors = LoadScene(SceneWith(R"({"prefab": ")" + fileName + R"("})"), "host.json"); break;
            case Reader::Controller:
            case Reader::Material:
            case Reader::Cubemap:
            case Reader::Video: AssetStore::Global().Load(fileName, typeid(Object), errors); break;
            case Reader::SceneList: SceneList::Load(fileName, errors); break;
            case Reader::Settings: {
                // The store is given the folder, not the file, and has no error list to fill. What
                // it has to say is read from the log once it is constructed, so the caller must
                // clear the log before each case.
                FileSettings store(caseFolder);
                std::vector<std::string> reports = Log::Texts(Log::Level::Error);
                return reports;
            }
        }
        std::vector<std::string> reports;
        for (const SceneError& error : errors) reports.push_back(error.ToString());
        return reports;
    }

    /// Loads like the scene manager does, with the shipped scene list in view.
    static SceneErrors LoadScene(const std::string& text, const std::string& fileName) {
        // Not passed to LoadText: the list takes effect by existing, so it must be a named object
        // that lives until the parse is over. The unknown scene case expects both names in its
        // message, in this order.
        SceneLoader::SceneNames names({"Start", "Business"});
        return SceneLoader::LoadText(text, fileName).errors;
    }

    fs::path folder;
};

TEST_F(BadInputTest, EveryBadInputIsAnErrorNamingTheFileAndThePlace) {
    int number = 0;
    for (const BadInput& input : Cases()) {
        SCOPED_TRACE(input.what);
        // Must come before Read(), or the errors of one settings case would count as reports of
        // the next.
        Log::Clear();
        std::string fileName;
        // Cases get the folders "1", "2" and so on. Without them two cases for the same reader
        // would share a path, and the asset store could answer the second from what it kept of the
        // first.
        const std::vector<std::string> reports = Read(input, folder / std::to_string(++number), fileName);
        // An accepted file ends the whole test here, while a wrong report below only fails its own
        // case and lets the rest run.
        ASSERT_FALSE(reports.empty()) << "accepted";
        std::string all;
        for (const std::string& report : reports) all += report + "\n";
        bool found = false;
        // File, place and message must all be in the same report; three reports with one of them
        // each do not count. Further reports beside the matching one are allowed.
        for (const std::string& report : reports) {
            const bool namesFile = report.find(fileName) != std::string::npos;
            const bool namesPlace = report.find(": " + input.place) != std::string::npos;
            const bool says = report.find(input.message) != std::string::npos;
            found = found || (namesFile && namesPlace && says);
        }
        EXPECT_TRUE(found) << "expected a report on " << fileName << " at \"" << input.place << "\" saying \""
                           << input.message << "\"; got:\n"
                           << all;
    }
}

// The check of scene names follows the list the manager loads from, on the worker thread too.
TEST_F(BadInputTest, AScheduledLoadChecksSceneNamesAgainstItsOwnBuildList) {
    const fs::path file = folder / "menu.json";
    std::ofstream(file) << SceneWith(R"({"name": "Loader", "components": [{"type": "LoadSceneObject"}]},
        {"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "Loader", "method": "LoadScene", "arg": "Economy"}]}]})");
    // The same file is loaded both times and only the build list changes, so a different outcome
    // can come only from the list. Each pass has a runtime of its own, and the log is cleared so
    // that the first pass's error cannot show up in the second.
    for (bool economyListed : {false, true}) {
        SCOPED_TRACE(economyListed ? "Economy in the list" : "Economy not in the list");
        Log::Clear();
        Runtime runtime(std::make_unique<ManualClock>());
        SceneManager& scenes = runtime.Service<SceneManager>();
        std::vector<SceneManager::BuildEntry> list{{"Menu", file.string()}};
        if (economyListed) list.push_back({"Economy", "assets/scenes/economy.json"});
        // The list is set before the load starts, since the load is expected to check against it.
        // In the first pass it holds Menu alone, hence "(Menu)" in the message below.
        scenes.SetBuildList(list);
        auto load = scenes.LoadSceneAsync("Menu");
        ASSERT_NE(load, nullptr);
        // The worker reads on its own; the bound only keeps a stuck load from hanging the run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Real time bounds the wait because the runtime itself runs on a manual clock. Frames go
        // on being stepped while the worker reads, and the short sleep leaves it time to do so.
        while (!load->isDone() && std::chrono::steady_clock::now() < giveUp) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(load->isDone());
        // Both checks flip together: without Economy the load fails and the log says why, with it
        // the load succeeds and the message must be absent.
        EXPECT_EQ(load->failed(), !economyListed);
        EXPECT_EQ(Log::Contains("no scene \"Economy\" in the scene list (Menu)"), !economyListed);
    }
}

}  // namespace
