/*
 * Checks the rules the tour check adds to scene loading: hot spots need a key, a registry and a
 * place to store progress, the counter's total must match the keys that can count, and asset paths
 * must name files. Cabin and Spot build small scenes as JSON text, and Check loads them into one
 * TourCheck and asks for the counts after the last scene, because the total spans the cabins.
 * AddAssetPaths takes a file and not a loaded scene, so it has a test of its own. The last test
 * runs the validate command to see these problems reach its output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllTypes.h"
#include "TourCheck.h"
#include "TourProcess.h"
#include "platform/core/AssetStore.h"
#include "platform/core/SceneLoader.h"
#include "support/TempFolder.h"

namespace {

/// A small cabin scene: a progress holder and counter, a Down and an Up registry with
/// the given hot spots (JSON objects), and whatever else `extra` adds at the end.
std::string Cabin(const std::string& cabin, int allCount, const std::string& down, const std::string& up,
                  const std::string& extra = "") {
    // The cabin's name serves both as the scene name and as NowScene, which decides the cabin its
    // keys are counted for. The registries are found by their object names, Down and Up. The extra
    // text is placed right after the Up object, so it has to begin with its own comma.
    return R"({"name": ")" + cabin + R"(", "objects": [
      {"name": "Progress", "components": [
        {"type": "PlayerReadPoint", "NowScene": ")" + cabin + R"(", "DownPointManager": "Down", "UpPointManager": "Up"},
        {"type": "PointCountManager", "allCount": )" + std::to_string(allCount) + R"(}]},
      {"name": "Down", "components": [{"type": "PointManager"}], "children": [)" + down + R"(]},
      {"name": "Up", "components": [{"type": "PointManager"}], "children": [)" + up + "]}" + extra + "]}";
}

std::string Spot(const std::string& name, const std::string& key, bool stored = true) {
    // An empty key is still written, as an empty string, while stored = false leaves the readPoint
    // field out altogether.
    return R"({"name": ")" + name + R"(", "components": [{"type": "PointObj", "Key": ")" + key + "\"" +
           (stored ? R"(, "readPoint": "Progress")" : "") + "}]}";
}

class TourCheckOf : public testing::Test {
protected:
    static void SetUpTestSuite() {
        AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
        RegisterAllTypes();
    }

    /// The tour check's messages over the scenes, each as "file: place: message".
    std::vector<std::string> Check(const std::vector<std::string>& scenes) {
        TourCheck check;
        for (size_t i = 0; i < scenes.size(); ++i) {
            // Files are named by position, scene0.json, scene1.json and so on, and the expected
            // messages begin with these names.
            const std::string file = "scene" + std::to_string(i) + ".json";
            SceneLoader::Result loaded = SceneLoader::LoadText(scenes[i], file);
            EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
            // A scene that does not load fails the test above but is then skipped, so the
            // remaining scenes are still checked.
            if (loaded.scene) check.AddScene(*loaded.scene, file);
        }
        // This has to follow the last AddScene: with a cabin still to come, a correct total would
        // look too high.
        check.CheckCounts();
        std::vector<std::string> messages;
        for (const SceneError& error : check.errors()) messages.push_back(error.ToString());
        return messages;
    }
};

// Joins the messages into one text, so a mismatch prints them all and an empty text means no
// problem was found.
std::string Lines(const std::vector<std::string>& messages) {
    std::string lines;
    for (const std::string& message : messages) lines += message + "\n";
    return lines;
}

TEST_F(TourCheckOf, ACabinWhoseCounterMatchesItsKeysPasses) {
    // Per registry, a key counts once per registry: Seat is in both.
    const std::string down = Spot("Food", "Food") + "," + Spot("Seat", "Seat") + "," + Spot("Light", "Light");
    const std::string up = Spot("Seat", "Seat");
    // Business counts 3, which is Food and Seat in Down and Seat in Up, and the shared key Light
    // adds 1, which gives the 4 of the counter.
    EXPECT_EQ(Lines(Check({Cabin("Business", 4, down, up)})), "");
}

TEST_F(TourCheckOf, HotSpotProblemsNameTheSceneAndTheObject) {
    struct Case {
        std::string down;
        int allCount;
        std::string message;
    };
    // The totals are chosen so that the counter adds no second message: a hot spot without a key
    // counts 0, the doubled Food counts once, and a hot spot without a readPoint does not count at
    // all.
    const std::vector<Case> cases = {
        {Spot("Food", "Food") + "," + Spot("Nameless", ""), 1,
         "scene0.json: Down/Nameless: the hot spot (PointObj) has no Key"},
        {Spot("Food", "Food") + "," + Spot("Tray", "Food"), 1,
         "scene0.json: Down: the key \"Food\" is on two hot spots of this registry: Down/Food and Down/Tray"},
        {Spot("Food", "Food", false), 0, "scene0.json: Down/Food: the hot spot \"Food\" has no readPoint"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> messages = Check({Cabin("Business", c.allCount, c.down, "")});
        ASSERT_EQ(messages.size(), 1u) << Lines(messages);
        // Only the start of the message is compared; the text may go on after it.
        EXPECT_EQ(messages.front().rfind(c.message, 0), 0u) << messages.front() << "\nwant: " << c.message;
    }
}

TEST_F(TourCheckOf, AKeyOutsideThePlayerReadPointsRegistriesNeverCounts) {
    // Aisle is a proper registry, but the Progress object does not name it as Up or Down.
    const std::string walk =
        R"(, {"name": "Aisle", "components": [{"type": "PointManager"}], "children": [)" + Spot("Cart", "Cart") + "]}";
    // Loose has no PointManager, so the hot spots below it have no registry at all.
    const std::string loose = R"(, {"name": "Loose", "children": [)" + Spot("Fan", "Fan") + "," + Spot("Light", "Light") + "]}";
    // The total of 2 is Food plus the shared Light. Were Cart or Fan counted as well, a third
    // message about the total would appear.
    const std::vector<std::string> messages = Check({Cabin("Business", 2, Spot("Food", "Food"), "", walk + loose)});
    // The hot spot without a registry is reported first, although Aisle comes before Loose in the
    // scene.
    EXPECT_EQ(Lines(messages),
              "scene0.json: Loose/Fan: the hot spot \"Fan\" has no registry (its pointManager, or a PointManager on its "
              "parent): its key never counts\n"
              "scene0.json: Aisle/Cart: the registry Aisle of the hot spot \"Cart\" is neither the Up nor the Down "
              "registry of a PlayerReadPoint: its key never counts\n")
        << "a shared key (Light) counts without a registry";
}

TEST_F(TourCheckOf, TheCountersTotalIsTheKeysOfEveryCabinWithTheSharedOnesOnce) {
    // Both cabins carry the total of the whole tour: Business counts 2 for Food and Seat, Economy
    // 1 for its own Food, and Light 1 for both, which makes 4.
    const std::string business = Cabin("Business", 4, Spot("Food", "Food") + "," + Spot("Light", "Light"), Spot("Seat", "Seat"));
    const std::string economy = Cabin("Economy", 4, Spot("Food", "Food") + "," + Spot("Light", "Light"), "");
    EXPECT_EQ(Lines(Check({business, economy})), "") << "Food counts in each cabin, Light once";

    // The same cabin on its own counts 2 + 1 = 3 keys, so its total of 4 is out of reach.
    const std::vector<std::string> alone = Check({business});
    ASSERT_EQ(alone.size(), 1u) << Lines(alone);
    EXPECT_EQ(alone.front(),
              "scene0.json: Progress (PointCountManager.allCount): allCount is 4, but the hot spots of the checked "
              "scenes count 3 keys (Business: 2, shared by both cabins: 1): the tour cannot complete");

    // The opposite case: Food, TV and Seat make 3 keys against a total of 2, so the tour would
    // complete after any two of them.
    const std::vector<std::string> under = Check({Cabin("Business", 2, Spot("Food", "Food") + "," + Spot("TV", "TV"),
                                                        Spot("Seat", "Seat"))});
    ASSERT_EQ(under.size(), 1u) << Lines(under);
    EXPECT_NE(under.front().find("allCount is 2, but the hot spots of the checked scenes count 3 keys (Business: 3, "
                                 "shared by both cabins: 0): the tour completes before every hot spot is seen"),
              std::string::npos)
        << under.front();
}

TEST_F(TourCheckOf, ACounterWithoutAProgressHolderCountsNothing) {
    // The scene has no hot spots and a total of 0, so the missing PlayerReadPoint is the one thing
    // to report.
    const std::string scene = R"({"name": "Odd", "objects": [
      {"name": "Counter", "components": [{"type": "PointCountManager", "allCount": 0}]}]})";
    EXPECT_EQ(Lines(Check({scene})),
              "scene0.json: Counter: the progress counter has no PlayerReadPoint on its object: it counts nothing\n");
}

TEST_F(TourCheckOf, EveryAssetPathNamesAFileAlsoInsideTheJsonAssetsItNames) {
    TempFolder folder;
    // The sky names a material that exists and is itself JSON, so the paths inside it are followed
    // too. The controller of the tray does not exist and must give the single error. The note
    // holds a path within a $comment, which is prose and must not be checked.
    const std::string scene = folder.write("assets.json", R"({"name": "A", "objects": [
      {"name": "Sky", "components": [{"type": "SceneRenderSettings", "skybox": "assets/materials/business_sky.mat.json"}]},
      {"name": "Tray", "components": [{"type": "Animator", "runtimeAnimatorController": "assets/animations/gone.controller.json"}]},
      {"name": "Note", "$comment": "assets/not/a/path.json is prose"}]})");
    TourCheck check;
    check.AddAssetPaths(scene);
    ASSERT_EQ(check.errors().size(), 1u) << check.errors().front().ToString();
    // The place is a JSON pointer that counts from 0: /objects/1/components/0 is the first
    // component of the second object, the tray.
    EXPECT_EQ(check.errors().front().ToString(),
              scene + ": /objects/1/components/0/runtimeAnimatorController: the asset "
                      "\"assets/animations/gone.controller.json\" does not exist");
}

// A plain TEST without the fixture, since the executable loads the scenes and registers its types
// in its own process.
TEST(ValidateCommand, ReportsTheTourProblemsOfFixturesOnceEachAndFails) {
    TempFolder folder;
    const std::string data = std::filesystem::path(folder.write(".keep", "")).parent_path().string();
    // Three problems in one scene: Food and Tray share a key, Blank has none, and the total of 3
    // stands against 1 counted key, because the doubled Food counts once and Blank not at all.
    const std::string tour = folder.write(
        "broken_tour.json",
        Cabin("Business", 3, Spot("Food", "Food") + "," + Spot("Tray", "Food") + "," + Spot("Blank", ""), ""));
    const std::string sky = folder.write("missing_sky.json", R"({"name": "S", "objects": [
      {"name": "Sky", "components": [{"type": "SceneRenderSettings", "skybox": "assets/materials/none.mat.json"}]}]})");
    const TourProcess run = TourProcess::Run(data, "validate " + tour + " " + sky);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.Says(tour + ": Down: the key \"Food\" is on two hot spots")) << run.output;
    EXPECT_TRUE(run.Says(tour + ": Down/Blank: the hot spot (PointObj) has no Key")) << run.output;
    EXPECT_TRUE(run.Says(tour + ": Progress (PointCountManager.allCount): allCount is 3, but the hot spots of the "
                                "checked scenes count 1 keys"))
        << run.output;
    // The loader names the missing material; the asset check does not name it again.
    const std::string place = sky + ": /objects/0/components/0/skybox: ";
    const size_t first = run.output.find(place);
    ASSERT_NE(first, std::string::npos) << run.output;
    // A second search starts just past the first match, so a repeated message for the same place
    // would be found.
    EXPECT_EQ(run.output.find(place, first + 1), std::string::npos) << run.output;
    // Both files have problems, so neither may be reported as ok.
    EXPECT_FALSE(run.Says(": ok")) << run.output;
}

}  // namespace
