/*
 * Checks what the progress command prints, returns and clears, by storing a record and then
 * running the executable on the same directory. The two processes share nothing but the settings
 * file, so Store flushes before a run and the tests open a new FileSettings to see what a reset
 * left. The expected total is worked out once in this process from the shipped scene list and then
 * goes into the expected texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AllTypes.h"
#include "ProgressCommand.h"
#include "TourProcess.h"
#include "platform/core/AssetStore.h"
#include "platform/settings/FileSettings.h"
#include "support/TempFolder.h"
#include "tour/PlayerPointJson.h"

namespace {

/// `cabin-tour progress` on a data directory of its own.
class ProgressOnDisk : public testing::Test {
protected:
    // The root is set before the relative path of the scene list is used, and the types are
    // registered before the scenes are read.
    static void SetUpTestSuite() {
        AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
        RegisterAllTypes();
        SceneErrors errors;
        total = ProgressCommand::TotalOf(SceneList::Load("assets/scenes/scenes.json", errors), errors);
    }

    void Store(const std::string& key, const std::string& value) const {
        // The settings object lives for this call alone and is flushed, because the command reads
        // the file from another process.
        FileSettings settings(data);
        settings.SetString(key, value);
        // An unrelated setting goes in beside the record, so the reset test can tell clearing one
        // key from wiping the file.
        settings.SetInt("LanguageID", 1);
        settings.flush();
    }

    // Encodes four keys with seven sightings: Food 1, TV 2, Seat 1 and Light 3. The command must
    // report 4, the number of keys, and not 7.
    static std::string Record() {
        PlayerPointCount record;
        record.BusinessPoint.Down->Add("Food");
        record.BusinessPoint.Down->Set("TV", 2);
        record.BusinessPoint.Up->Add("Seat");
        record.BothPoint->Set("Light", 3);
        return PlayerPointJson::Encode(record);
    }

    TourProcess Progress(const std::string& options = "") const { return TourProcess::Run(data, "progress " + options); }

    static inline int total = 0;
    TempFolder folder;
    // Declared after folder, because members are initialised in that order. Writing an empty file
    // yields its full path, and the parent of that path is the data directory.
    const std::filesystem::path data = std::filesystem::path(folder.write(".keep", "")).parent_path();
};

TEST_F(ProgressOnDisk, TheTotalIsTheShippedCountersAllCount) {
    EXPECT_GT(total, 0) << "the shipped cabin has a progress counter";
}

TEST_F(ProgressOnDisk, ShowsEachMapsKeysWithTheirSightingsAndTheCount) {
    Store("PlayerPointTemp", Record());
    const TourProcess run = Progress();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The whole output is compared, which pins the order of the maps, Up before Down, and the word
    // none for an empty one.
    EXPECT_EQ(run.output,
              "progress: 4 / " + std::to_string(total) +
                  " keys seen\n"
                  "  Business Up:   Seat (1)\n"
                  "  Business Down: Food (1), TV (2)\n"
                  "  Economy Up:    none\n"
                  "  Economy Down:  none\n"
                  "  shared:        Light (3)\n");
}

TEST_F(ProgressOnDisk, SaysWhenNothingIsStoredAndFailsOnAnUnreadableRecord) {
    // The fixture is built anew for this test, so its directory holds no record until the Store
    // below.
    EXPECT_EQ(Progress().output, "no progress stored: 0 / " + std::to_string(total) + " keys seen\n");

    // The array and the object are never closed, so the record does not parse; the command must
    // exit with 1 and not report it as empty.
    Store("PlayerPointTemp", "{\"BusinessPoint\": [1");
    const TourProcess unreadable = Progress();
    EXPECT_EQ(unreadable.exitCode, 1) << unreadable.output;
    EXPECT_TRUE(unreadable.Says("the stored progress record cannot be read: ")) << unreadable.output;
}

TEST_F(ProgressOnDisk, ResetClearsTheRecordAndNothingElse) {
    Store("PlayerPointTemp", Record());
    const TourProcess reset = Progress("--reset");
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_EQ(reset.output,
              "cleared the progress record: 4 keys seen (Business Up: Seat; Business Down: Food, TV; shared: Light)\n");
    {
        // The scope ends this settings object before the command runs on the same file again.
        FileSettings settings(data);
        EXPECT_FALSE(settings.HasKey("PlayerPointTemp")) << "the reset reached the file";
        EXPECT_EQ(settings.GetInt("LanguageID"), 1) << "other settings stay";
    }
    EXPECT_EQ(Progress().output, "no progress stored: 0 / " + std::to_string(total) + " keys seen\n");
    EXPECT_EQ(Progress("--reset").output, "no progress stored: nothing to clear\n");
}

TEST_F(ProgressOnDisk, ResetAlsoClearsAnUnreadableRecordAndTheCopyKeptAside) {
    Store("PlayerPointTemp.unreadable", "garbage");
    // This value is well-formed JSON, but an array and not a record, and it must count as
    // unreadable too.
    Store("PlayerPointTemp", "[]");
    const TourProcess reset = Progress("--reset");
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_TRUE(reset.Says("cleared an unreadable progress record")) << reset.output;
    EXPECT_TRUE(reset.Says("cleared the unreadable record kept under PlayerPointTemp.unreadable")) << reset.output;
    FileSettings settings(data);
    EXPECT_FALSE(settings.HasKey("PlayerPointTemp"));
    EXPECT_FALSE(settings.HasKey("PlayerPointTemp.unreadable"));
}

}  // namespace
