/*
 * Follows the visit record from the settings store into the registries and back. Loading a scene
 * makes the registries, the static shared set and the reader's record use the same dictionaries,
 * so a visit through Saw() changes the record directly and the new text can be read from the store
 * at once. Several tests build a second world on the same store to stand for entering the other
 * cabin, and the last one also replaces the store to stand for a restart. A world has to be
 * stepped before its record is examined, since loading happens in that step.
 */
#include <chrono>
#include <filesystem>
#include <random>

#include "TourWorld.h"
#include "platform/settings/FileSettings.h"
#include "tour/PlayerPointJson.h"

namespace {

using Scene = PlayerReadPoint::Scene;

// Serves both as input and as the exact text expected after a series of visits, so key order,
// indentation and line breaks all matter. Seat has 2 because it is visited twice; Light sits under
// BothPoint because it is one of the shared keys.
const std::string kBusinessVisited = R"({
  "BusinessPoint": {
    "Up": {
      "Bed": 1,
      "Seat": 2
    },
    "Down": {
      "Tray": 1
    }
  },
  "EconomyPoint": {
    "Up": {},
    "Down": {}
  },
  "BothPoint": {
    "Light": 1
  }
})";

class ProgressRecordTest : public TourTest {};

TEST_F(ProgressRecordTest, AfterLoadTheRegistriesAndTheSharedSetAreTheRecordsOwnDictionaries) {
    for (Scene scene : {Scene::Business, Scene::Economy}) {
        SCOPED_TRACE(static_cast<int>(scene));
        store(kBusinessVisited);
        TestWorld world;
        Cabin cabin(world, scene, {"Seat"}, {"Tray"});
        world.step();
        const PlayerPointCount& record = *cabin.reader->pointCount;
        const Points& own = scene == Scene::Business ? record.BusinessPoint : record.EconomyPoint;
        // These compare shared pointers, not contents: two equal but separate dictionaries would
        // fail, and visits counted in one would be lost to the other.
        EXPECT_EQ(cabin.up->SawPoints, own.Up);
        EXPECT_EQ(cabin.down->SawPoints, own.Down);
        EXPECT_EQ(PointManager::BothSawPoints, record.BothPoint);
        EXPECT_EQ(entries(record.BothPoint), (Entries{{"Light", 1}}));

        // Counting in the registry is counting in the record.
        Cabin::spot(*cabin.up, "Seat").Saw();
        // The stored Business map already has Seat at 2, so one visit gives 3; the Economy map has
        // no Seat and starts at 1.
        EXPECT_EQ(own.Up->Get("Seat"), scene == Scene::Business ? 3 : 1);
    }
}

TEST_F(ProgressRecordTest, NoneOrAMissingKeyIsNoRecordAndTheRecordTakesTheRegistriesDictionaries) {
    // The null pointer stands for a key that was not stored at all, as opposed to the stored word
    // "none".
    for (const char* value : {static_cast<const char*>("none"), static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(value ? value : "missing");
        // Dropping the current store discards the value written in the previous pass, so the
        // second pass really has no key.
        Settings::SetCurrent(nullptr);
        if (value) store(value);
        PointManager::BothSawPoints->Add("Light");  // left over from an earlier cabin
        TestWorld world;
        Cabin cabin(world, Scene::Economy, {"Seat"});
        cabin.up->SawPoints->Add("Bar");  // scene data
        // Keeps hold of the registry's dictionary from before the load, so that its identity can
        // be compared with the record's afterwards.
        const auto upBefore = cabin.up->SawPoints;
        world.step();
        const PlayerPointCount& record = *cabin.reader->pointCount;
        EXPECT_EQ(record.EconomyPoint.Up, upBefore);
        EXPECT_EQ(record.EconomyPoint.Down, cabin.down->SawPoints);
        EXPECT_TRUE(record.BusinessPoint.Up->empty() && record.BusinessPoint.Down->empty());
        EXPECT_TRUE(PointManager::BothSawPoints->empty()) << "the shared set starts empty";
        // The one key counted is Bar from the scene data; the leftover Light must not be included.
        EXPECT_EQ(cabin.reader->GetAllCount(), 1);
        EXPECT_EQ(stored(), value ? value : "<missing>") << "loading writes nothing";
    }
}

TEST_F(ProgressRecordTest, ARecordWrittenInOneCabinPassesTheOtherCabinsMapsThroughAndCountsBoth) {
    {
        TestWorld world;
        Cabin cabin(world, Scene::Business, {"Bed", "Seat", "Light"}, {"Tray"});
        world.step();
        // Four different keys are seen here: Bed and Seat in Up, Tray in Down, and Light, which
        // goes to the shared map although its hot spot hangs under Up. The second Seat raises a
        // count but adds no key.
        for (const char* key : {"Bed", "Seat", "Seat", "Light"}) Cabin::spot(*cabin.up, key).Saw();
        Cabin::spot(*cabin.down, "Tray").Saw();
        // No step comes between the visits and this check, so a visit must have updated the store
        // by the time Saw() returns.
        EXPECT_EQ(stored(), kBusinessVisited);
    }
    TestWorld world;
    Cabin cabin(world, Scene::Economy, {"Light"}, {"Video", "Bed"});
    world.step();
    EXPECT_TRUE(cabin.up->SawPoints->empty() && cabin.down->SawPoints->empty());
    // Both registries of this cabin are empty, yet the total is 4 because it also covers the
    // Business maps (Bed, Seat, Tray) and the shared Light.
    EXPECT_EQ(cabin.reader->GetAllCount(), 4);

    Cabin::spot(*cabin.down, "Video").Saw();
    Cabin::spot(*cabin.down, "Bed").Saw();  // the same key in the other cabin is another key
    Cabin::spot(*cabin.up, "Light").Saw();  // a shared key is the same key
    // Video and the Economy Bed are new keys, so 4 becomes 6. Light was already counted; its value
    // merely rises from 1 to 2.
    EXPECT_EQ(cabin.reader->GetAllCount(), 6);
    const PlayerPointJson::Decoded saved = PlayerPointJson::Decode(stored());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(entries(saved.record->BusinessPoint.Up), (Entries{{"Bed", 1}, {"Seat", 2}}));
    EXPECT_EQ(entries(saved.record->BusinessPoint.Down), (Entries{{"Tray", 1}}));
    EXPECT_EQ(entries(saved.record->EconomyPoint.Up), Entries{});
    EXPECT_EQ(entries(saved.record->EconomyPoint.Down), (Entries{{"Video", 1}, {"Bed", 1}}));
    EXPECT_EQ(entries(saved.record->BothPoint), (Entries{{"Light", 2}}));
}

TEST_F(ProgressRecordTest, AtLoadOnlyTheDownRegistryReplaysSawForItsOwnAndTheSharedKeys) {
    for (Scene scene : {Scene::Business, Scene::Economy}) {
        SCOPED_TRACE(static_cast<int>(scene));
        const char* cabinName = scene == Scene::Business ? "BusinessPoint" : "EconomyPoint";
        store(std::string("{\"") + cabinName +
              R"(": {"Up": {"Seat": 1}, "Down": {"Tray": 1}}, "BothPoint": {"Window": 1}})");
        TestWorld world;
        // Video was not visited, and the lower-case "window" checks that keys are matched with
        // regard to case. Window hangs in both registries to show that a shared key is replayed in
        // Down but not in Up.
        Cabin cabin(world, scene, {"Seat", "Window"}, {"Tray", "Window", "Video", "window"});
        world.step();
        EXPECT_TRUE(Cabin::sawTriggered(Cabin::spot(*cabin.down, "Tray")));
        EXPECT_TRUE(Cabin::sawTriggered(Cabin::spot(*cabin.down, "Window")));
        EXPECT_FALSE(Cabin::sawTriggered(Cabin::spot(*cabin.down, "Video")));
        EXPECT_FALSE(Cabin::sawTriggered(Cabin::spot(*cabin.down, "window")));
        EXPECT_FALSE(Cabin::sawTriggered(Cabin::spot(*cabin.up, "Seat")));
        EXPECT_FALSE(Cabin::sawTriggered(Cabin::spot(*cabin.up, "Window")));
    }
}

TEST_F(ProgressRecordTest, UnreadableStoredTextIsKeptUnderASecondKeyAndTheSceneStartsEmpty) {
    // Two closing braces are missing, so the text breaks off before the document ends.
    const std::string broken = "{\"BusinessPoint\": {\"Up\": {\"Seat\": 1}";
    store(broken);
    TestWorld world;
    Cabin cabin(world, Scene::Business, {"Seat"});
    world.step();
    EXPECT_EQ(cabin.reader->GetAllCount(), 0);
    EXPECT_EQ(cabin.up->SawPoints, cabin.reader->pointCount->BusinessPoint.Up);
    EXPECT_EQ(Settings::Current().GetString(PlayerReadPoint::kUnreadableKey), broken);
    ASSERT_EQ(Log::Texts(Log::Level::Warning).size(), 1u);
    EXPECT_NE(Log::Texts(Log::Level::Warning)[0].find("PlayerPointTemp.unreadable"), std::string::npos);

    Cabin::spot(*cabin.up, "Seat").Saw();
    // The visit replaces the broken text under the main key with a readable record, while the copy
    // under the second key stays as it was.
    EXPECT_TRUE(PlayerPointJson::Decode(stored()).ok());
    EXPECT_EQ(Settings::Current().GetString(PlayerReadPoint::kUnreadableKey), broken) << "the next save keeps it";
}

// The random suffix keeps separate runs apart, and removing the directory first clears whatever an
// earlier run with the same number left behind.
std::filesystem::path FreshDirectory() {
    std::random_device seed;
    auto dir = std::filesystem::temp_directory_path() / ("tour-restart-" + std::to_string(seed()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST_F(ProgressRecordTest, ARestartOnTheSameDataDirectoryRestoresBothCabinsAndSavingNeverWaitsForTheDisk) {
    const std::filesystem::path dir = FreshDirectory();
    // The byte FF cannot occur in UTF-8, so this key cannot go into the JSON text unchanged.
    const std::string oddKey = "Seat\xFF";
    {
        // A coalescing window far beyond the test: only an explicit flush could write now.
        auto settings = std::make_shared<FileSettings>(dir, std::chrono::hours(1));
        Settings::SetCurrent(settings);
        {
            TestWorld world;
            Cabin cabin(world, Scene::Business, {"Bed", "Light"}, {oddKey.c_str()});
            world.step();
            Cabin::spot(*cabin.up, "Bed").Saw();
            Cabin::spot(*cabin.up, "Light").Saw();
            Cabin::spot(*cabin.down, oddKey).Saw();
            world.step();
        }
        {
            TestWorld world;
            Cabin cabin(world, Scene::Economy, {"Light"}, {"Video"});
            world.step();
            Cabin::spot(*cabin.down, "Video").Saw();
            Cabin::spot(*cabin.up, "Light").Saw();
            world.step();
            // Bed, Light, the odd key and Video; the second visit to Light adds no key.
            EXPECT_EQ(cabin.reader->GetAllCount(), 4);
        }
        EXPECT_TRUE(PlayerPointJson::Decode(stored()).ok()) << "read back at once";
        EXPECT_EQ(settings->WriteCount(), 0u) << "the visits did not wait for the disk";
        Settings::SetCurrent(nullptr);  // the store writes on the way out
    }
    // The shared set is static and outlives the worlds, so it is replaced here to make sure that
    // the Light found below comes from the files and not from memory.
    PointManager::BothSawPoints = std::make_shared<PointDictionary>();  // a new process
    Settings::SetCurrent(std::make_shared<FileSettings>(dir));
    {
        TestWorld world;
        Cabin cabin(world, Scene::Business, {"Bed"}, {"Tray"});
        world.step();
        EXPECT_EQ(entries(cabin.up->SawPoints), (Entries{{"Bed", 1}}));
        // The odd key comes back with FF turned into EF BF BD, the UTF-8 form of the replacement
        // character. It is loaded although this cabin has no hot spot for it.
        EXPECT_EQ(entries(cabin.down->SawPoints), (Entries{{"Seat\xEF\xBF\xBD", 1}}));
        // One visit in each cabin before the restart makes 2.
        EXPECT_EQ(entries(PointManager::BothSawPoints), (Entries{{"Light", 2}}));
    }
    {
        TestWorld world;
        Cabin cabin(world, Scene::Economy, {}, {"Video"});
        world.step();
        EXPECT_EQ(entries(cabin.down->SawPoints), (Entries{{"Video", 1}}));
        EXPECT_TRUE(Cabin::sawTriggered(Cabin::spot(*cabin.down, "Video")));
        EXPECT_EQ(cabin.reader->GetAllCount(), 4);
    }
    // The store is released before its directory is deleted, so that it does not outlive the files
    // it works on.
    Settings::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
