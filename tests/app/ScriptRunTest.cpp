/*
 * Runs short scripts through the executable without a window and checks the exit code, the printed
 * text and what was stored. Run writes the script to one folder and passes another as the data
 * directory; once the process has ended, the tests open its settings there to see what a gaze or a
 * tap recorded. The exit code tells the outcomes apart: 0 when the script is done, 1 when an
 * action or expectation fails during the run, 2 when the script does not parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "TourProcess.h"
#include "platform/settings/FileSettings.h"
#include "support/TempFolder.h"
#include "tour/PlayerPointJson.h"

namespace {

/// Scripts run by the executable against the shipped scenes, each on a fresh data directory.
class ScriptRun : public testing::Test {
protected:
    TourProcess Run(const std::string& script) const {
        return TourProcess::Run(data, "headless --script " + folder.write("test.tour", script));
    }

    /// The keys the stored progress record holds, in the record's order, comma-separated.
    std::string StoredKeys() const {
        FileSettings settings(data);
        // The fallback is not a JSON record, so a run that stored nothing shows up as a decoding
        // error in parentheses and cannot pass for a record without keys.
        const auto decoded = PlayerPointJson::Decode(settings.GetString("PlayerPointTemp", "none"));
        if (!decoded.ok()) return "(" + decoded.error + ")";
        std::string keys;
        const PlayerPointCount& record = *decoded.record;
        for (const auto& map : {record.BusinessPoint.Up, record.BusinessPoint.Down, record.BothPoint})
            for (const auto& [key, count] : *map) keys += (keys.empty() ? "" : ",") + key;
        return keys;
    }

    TempFolder folder;
    // Scripts stay out of the data directory, which therefore holds nothing but the .keep file
    // when the first run starts.
    TempFolder dataFolder;
    const std::filesystem::path data = std::filesystem::path(dataFolder.write(".keep", "")).parent_path();
};

TEST_F(ScriptRun, TheShippedExampleGoesFromStartIntoBusinessAndSeesItsHotSpots) {
    const TourProcess run =
        TourProcess::Run(data, "headless --script " + std::string(CABIN_SOURCE_DIR) + "/assets/scripts/start_to_business.tour");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Says("scene Business loaded")) << run.output;
    EXPECT_TRUE(run.Says("script done: every action done, every expectation met")) << run.output;
    EXPECT_EQ(StoredKeys(), "Food,Window") << "the gaze finished both hot spots";
    EXPECT_EQ(FileSettings(data).GetString("VRMode"), "VR");
    EXPECT_EQ(FileSettings(data).GetInt("LanguageID"), 1);
}

TEST_F(ScriptRun, HandHeldATapFinishesAHotSpotAndTheCounterShowsIt) {
    // The counter is read before and after the tap, 0 / 15 and then 1 / 15, and the stored record
    // is checked afterwards, so the display and the file must agree on the one key.
    const TourProcess run = Run(
        "mode hand-held\n"
        "load scene Business\n"
        "wait for scene Business\n"
        "expect text Overlay/Progress \"0 / 15\"\n"
        "look at Down/TV for 0.1   # brings it into view\n"
        "tap Down/TV\n"
        "expect seen TV\n"
        "expect text Overlay/Progress \"1 / 15\"\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(StoredKeys(), "TV");
    EXPECT_EQ(FileSettings(data).GetString("VRMode"), "Normal");
}

TEST_F(ScriptRun, AFailedExpectationNamesItsLineAndEndsTheRun) {
    const TourProcess run = Run(
        "load scene Business\n"
        "wait for scene Business\n"
        "\n"
        "expect text Overlay/Progress \"15 / 15\"\n"
        "tap Overlay/Back\n");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.Says("test.tour:4: expect text Overlay/Progress \"15 / 15\": the text is \"0 / 15\"\n")) << run.output;
    EXPECT_FALSE(run.Says("test.tour:5")) << "nothing runs after the failure\n" << run.output;
}

TEST_F(ScriptRun, ActionsThatCannotBeDoneFailWithTheReason) {
    struct Case {
        std::string script;
        std::string failure;
    };
    const Case cases[] = {
        {"tap Menu/Nowhere\n", "test.tour:1: tap Menu/Nowhere: no object Menu/Nowhere in the scene Start"},
        {"expect scene Business\n", "test.tour:1: expect scene Business: the active scene is Start"},
        {"wait for scene Economy Class\n", "test.tour:1: wait for scene Economy Class: no scene Economy Class in the scene list"},
        {"load scene Nowhere\n", "test.tour:1: load scene Nowhere: no scene Nowhere in the scene list"},
        {"expect seen Food\n", "test.tour:1: expect seen Food: no progress record is stored yet"},
        {"expect text Menu/Start \"Start\"\n", "test.tour:1: expect text Menu/Start \"Start\": the object has no Text"},
    };
    for (const Case& c : cases) {
        const TourProcess run = Run(c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script << run.output;
        EXPECT_TRUE(run.Says(c.failure)) << run.output;
    }
}

TEST_F(ScriptRun, ABadScriptRunsNothingAndListsEveryBadLine) {
    // The first line is valid, yet it must not run: the whole script is parsed before its first
    // action, and both bad lines are reported together.
    const TourProcess run = Run("tap Menu/Start\nwait forever\nmode vr\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(run.Says("test.tour:2: wait takes seconds")) << run.output;
    EXPECT_TRUE(run.Says("test.tour:3: mode takes head-mounted or hand-held")) << run.output;
    EXPECT_FALSE(run.Says("tap Menu/Start")) << run.output;
    // The missing settings file shows that the run stopped before it stored a mode, a language or
    // progress.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json")) << "nothing was stored";
}

}  // namespace
