/*
 * Runs the built tour program as a separate process and judges it by its exit code, its transcript
 * and the settings it leaves on disk. Each test has its own data directory, and runs within one
 * test share it, which is how a restart is played through. The helpers cut the transcript into
 * cabin parts and compare the stored sightings with one table of expected keys. Checks match
 * transcript text literally, so a change in the program's wording or spacing must be repeated
 * here.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SceneList.h"
#include "platform/core/AssetStore.h"
#include "platform/settings/FileSettings.h"
#include "tour/PlayerPointCount.h"
#include "tour/PlayerPointJson.h"

namespace {

// An exit code of −1 means that the program could not be started or did not exit normally, for
// example because a signal ended it.
struct Outcome {
    int exitCode;
    std::string output;  // stdout and stderr together
};

/// A data directory of its own for each test, removed afterwards.
class GuidedTour : public testing::Test {
protected:
    GuidedTour() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterised tests have slashes in their names, which would otherwise create nested
        // directories that the cleanup leaves behind.
        for (char& c : name)
            if (c == '/') c = '-';
        // The process id keeps test binaries that run at the same time apart.
        data = std::filesystem::temp_directory_path() / ("cabin-e2e-" + std::to_string(::getpid()) + "-" + name);
        // Process ids are reused, so a directory of an earlier, interrupted run could still be
        // here.
        std::filesystem::remove_all(data);
    }
    ~GuidedTour() override { std::filesystem::remove_all(data); }

    Outcome Tour(const std::string& arguments) const {
        // The shell splits the arguments into words, so one string can hold several options.
        // Joining stderr to stdout puts warnings into the transcript too.
        const std::string command = std::string(CABIN_TOUR_EXE) + " --root " + CABIN_SOURCE_DIR + " --data-dir " +
                                    data.string() + " " + arguments + " 2>&1";
        Outcome outcome{-1, ""};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return outcome;
        // A line longer than the buffer arrives in pieces, which are appended in order, so nothing
        // is lost.
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) outcome.output += buffer.data();
        // Waits for the program to end, so its settings can be read once Tour() returns.
        const int status = pclose(pipe);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    /// The progress record the runs left in the data directory.
    std::shared_ptr<PlayerPointCount> StoredRecord() const {
        // Opened anew on each call, so the record comes from what the finished runs stored and not
        // from memory.
        FileSettings settings(data);
        const PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(settings.GetString("PlayerPointTemp"));
        EXPECT_TRUE(decoded.ok()) << decoded.error;
        // May be null when decoding failed, since the check above does not stop the test; callers
        // assert before using it.
        return decoded.record;
    }

    std::filesystem::path data;
};

// Where each key of the tour is counted: the cabin's own maps, and the map of the keys
// that both cabins share (seen once in each cabin on a full tour).
struct Counted {
    std::string map;
    std::vector<std::string> keys;
};
// The counts give the totals seen in the transcripts: Business has 4 + 2 keys and Economy 2 + 2,
// which with the 5 shared ones makes 15.
const std::vector<Counted> kTourKeys = {
    {"BusinessPoint.Down", {"Food", "TV", "Partition", "Pillow"}},
    {"BusinessPoint.Up", {"Locker", "Seat"}},
    {"EconomyPoint.Down", {"Food", "TV"}},
    {"EconomyPoint.Up", {"Locker", "Legroom"}},
    {"BothPoint", {"noise", "humidity", "Light", "SmartPhone", "Window"}},
};

const PointDictionary& MapOf(const PlayerPointCount& record, const std::string& name) {
    if (name == "BusinessPoint.Down") return *record.BusinessPoint.Down;
    if (name == "BusinessPoint.Up") return *record.BusinessPoint.Up;
    if (name == "EconomyPoint.Down") return *record.EconomyPoint.Down;
    if (name == "EconomyPoint.Up") return *record.EconomyPoint.Up;
    // Any other name ends here as well, so a misspelt map name in the table would be compared with
    // the shared map.
    return *record.BothPoint;
}

/// Every stored key with the number of sightings a full tour per earlier run gives.
void ExpectEveryKeyStored(const PlayerPointCount& record, int tours) {
    for (const Counted& counted : kTourKeys) {
        const PointDictionary& map = MapOf(record, counted.map);
        // Comparing the size catches extra keys, which the loop over the expected ones would miss.
        EXPECT_EQ(map.Count(), static_cast<int>(counted.keys.size())) << counted.map;
        // Shared keys are sighted in both cabins, so after two tours they stand at 4 and the
        // others at 2.
        const int each = counted.map == "BothPoint" ? 2 * tours : tours;
        for (const std::string& key : counted.keys) EXPECT_EQ(map.Get(key), each) << counted.map << " " << key;
    }
}

/// The part of the transcript about one cabin: from its load to the way back (or the end).
std::string CabinPart(const std::string& transcript, const std::string& cabin) {
    const size_t from = transcript.find("scene " + cabin + " loaded");
    if (from == std::string::npos) return "";
    // Without a way back, find() gives npos, and the huge length that results is cut by substr()
    // to the end of the text.
    return transcript.substr(from, transcript.find("took the way back", from) - from);
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Moves on by one character after a match, so overlapping matches count as well.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// The tour time between looking away and the last reaction's withdrawal in each cabin.
std::vector<double> WithdrawalSeconds(const std::string& transcript) {
    // The number must follow the marker directly: stod() reads up to the first character that is
    // not part of it and throws if there is none.
    const std::string marker = "every reaction withdrawn after ";
    std::vector<double> seconds;
    for (size_t at = transcript.find(marker); at != std::string::npos; at = transcript.find(marker, at + 1))
        seconds.push_back(std::stod(transcript.substr(at + marker.size())));
    return seconds;
}

void ExpectEveryHotSpotSeen(const std::string& transcript) {
    for (const std::string cabin : {"Business", "Economy"}) {
        const std::string part = CabinPart(transcript, cabin);
        // A failed ASSERT leaves this helper only, and the calling test continues with its own
        // checks.
        ASSERT_FALSE(part.empty()) << cabin << "\n" << transcript;
        EXPECT_NE(part.find("the Up registry is live, narration Up View"), std::string::npos) << cabin;
        for (const Counted& counted : kTourKeys) {
            // Searching backwards from position 0 tests the beginning of the name: "Business"
            // accepts "BusinessPoint.Up" and skips the Economy maps. Shared keys are checked in
            // both cabins.
            if (counted.map != "BothPoint" && counted.map.rfind(cabin, 0) != 0) continue;
            for (const std::string& key : counted.keys)
                EXPECT_NE(part.find("  seen " + key + " "), std::string::npos) << cabin << " " << key;
        }
    }
    EXPECT_EQ(transcript.find("NOT seen"), std::string::npos) << transcript;
}

class GuidedTourInMode : public GuidedTour, public testing::WithParamInterface<const char*> {};

TEST_P(GuidedTourInMode, AFreshRunToursBothCabinsAndCompletesOnce) {
    const std::string mode = GetParam();
    const Outcome run = Tour("--mode " + mode + " headless --guided");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(mode == "hand-held" ? "gaze ray off" : "gaze ray on"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene Overview loaded in"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("class panels shown"), std::string::npos) << "the model was spun\n" << run.output;
    // The line break in the pattern demands that nothing follows the total, so a list of keys
    // already seen would not match.
    EXPECT_NE(run.output.find("progress 0 / 15\n"), std::string::npos) << "a fresh directory has no record\n"
                                                                       << run.output;
    // Business leaves its 6 own keys and the 5 shared ones, so Economy begins at 11 and needs its
    // own 4 to finish.
    EXPECT_NE(run.output.find("progress 11 / 15; already seen: noise, humidity, Light, SmartPhone, Window\n"),
              std::string::npos)
        << "the economy cabin starts from what the business cabin stored\n"
        << run.output;
    ExpectEveryHotSpotSeen(run.output);
    // A single report, although the hot spots of two cabins contribute to the total.
    EXPECT_EQ(Occurrences(run.output, "completion: every hot spot of the tour seen (15 / 15)"), 1u) << run.output;
    EXPECT_NE(run.output.find("  seen Legroom     15 / 15"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("completion reported 1 time, showing assets/generated/sprites/en/complete.png\n"),
              std::string::npos)
        << "the completion picture in the chosen language\n"
        << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;

    // Each finish reached its cabin reaction once.
    EXPECT_NE(run.output.find("cabin Business: tray Stowed, screen covered, lighting scene 1, pillow fluffed, phone "
                              "Wifi, window tint level 1; narration Up View\n"),
              std::string::npos)
        << run.output;
    // Like the Business line but without a pillow, and the narration has moved on to Complete
    // because the last keys were found here.
    EXPECT_NE(run.output.find("cabin Economy: tray Stowed, screen covered, lighting scene 1, phone Wifi, window tint "
                              "level 1; narration Complete\n"),
              std::string::npos)
        << run.output;
    // Looking away withdraws the reactions: at once in the head-mounted view, after the
    // two-second grace in the hand-held one.
    const std::vector<double> withdrawals = WithdrawalSeconds(run.output);
    // One entry for each cabin; without this check the loop below would also pass on an empty
    // list.
    ASSERT_EQ(withdrawals.size(), 2u) << run.output;
    // The limits leave 0.1 seconds of room around an immediate withdrawal and around the
    // two-second grace.
    for (double seconds : withdrawals) {
        if (mode == "head-mounted")
            EXPECT_LT(seconds, 0.1) << run.output;
        else
            EXPECT_GT(seconds, 1.9) << run.output;
    }

    const auto record = StoredRecord();
    ASSERT_NE(record, nullptr);
    ExpectEveryKeyStored(*record, 1);
    FileSettings settings(data);
    EXPECT_EQ(settings.GetInt("LanguageID"), 1) << "English was tapped";
    // Compares two truth values: the head-mounted run must store "VR", and the hand-held one may
    // store anything else.
    EXPECT_EQ(settings.GetString("VRMode") == "VR", mode == "head-mounted");
}

INSTANTIATE_TEST_SUITE_P(Modes, GuidedTourInMode, testing::Values("head-mounted", "hand-held"));

TEST_F(GuidedTour, ARestartKeepsTheChoicesRestoresTheSeenHotSpotsAndCompletesAtOnce) {
    // Completes a whole tour first, so that the second run finds choices and a full record in the
    // same directory.
    ASSERT_EQ(Tour("--mode head-mounted headless --guided").exitCode, 0);
    const Outcome restart = Tour("--mode head-mounted run");
    ASSERT_EQ(restart.exitCode, 0) << restart.output;

    // English and the head-mounted view were chosen in the first run.
    EXPECT_NE(restart.output.find("stored choices: language English, VRMode \"VR\"; Menu/Start shows "
                                  "assets/generated/sprites/en/start.png\n"),
              std::string::npos)
        << restart.output;
    for (double seconds : WithdrawalSeconds(restart.output)) EXPECT_LT(seconds, 0.1) << restart.output;

    // Only the Down registries replay "Saw" on their hot spots (the shared keys hang there).
    const std::string business = CabinPart(restart.output, "Business");
    // Locker and Seat are stored too but belong to the Up map, so they must be missing from this
    // list.
    EXPECT_NE(business.find("shown as seen (\"Saw\"): Food, TV, Partition, Pillow, noise, humidity, Light, "
                            "SmartPhone, Window\n"),
              std::string::npos)
        << restart.output;
    EXPECT_NE(CabinPart(restart.output, "Economy")
                  .find("shown as seen (\"Saw\"): Food, TV, noise, humidity, Light, SmartPhone, Window\n"),
              std::string::npos)
        << restart.output;
    // The record is complete already: each cabin reports the completion in its first frame.
    EXPECT_NE(restart.output.find("completion: every hot spot of the tour seen (15 / 15), in frame 1 of Business\n"),
              std::string::npos)
        << restart.output;
    // The completion is reported again in the second cabin, unlike in a fresh run, because the
    // record is full when each cabin loads.
    EXPECT_NE(restart.output.find("completion: every hot spot of the tour seen (15 / 15), in frame 1 of Economy\n"),
              std::string::npos)
        << restart.output;

    const auto record = StoredRecord();
    ASSERT_NE(record, nullptr);
    // The restart counts its sightings on top of the stored ones, so own keys reach 2 and shared
    // keys 4.
    ExpectEveryKeyStored(*record, 2);
}

TEST_F(GuidedTour, AnUnreadableRecordIsKeptAsideAndTheTourStillRuns) {
    // Breaks off inside an array, so it cannot be decoded as JSON.
    const std::string garbage = "{\"BusinessPoint\": [1, 2";
    {
        // The block closes this store before the program starts, and flush() makes sure that the
        // text is on disk by then.
        FileSettings settings(data);
        settings.SetString("PlayerPointTemp", garbage);
        settings.flush();
    }
    const Outcome run = Tour("--mode hand-held headless --guided");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("progress 0 / 15\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("warning: "), std::string::npos) << "the transcript names the problem\n" << run.output;

    // The text survives unchanged under a second key, while the original key is free for the new
    // record.
    EXPECT_EQ(FileSettings(data).GetString("PlayerPointTemp.unreadable"), garbage);
    const auto record = StoredRecord();
    ASSERT_NE(record, nullptr);
    // The new record is complete in spite of the bad start: all 15 keys of the table.
    EXPECT_EQ(record->KeyCount(), 15);
}

TEST_F(GuidedTour, ValidateAcceptsEveryShippedScene) {
    // The scene list is loaded inside the test process with a relative path, so the root must be
    // set here; the program gets its own through --root.
    AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
    SceneErrors errors;
    const SceneList list = SceneList::Load("assets/scenes/scenes.json", errors);
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    std::vector<std::string> names;
    for (const SceneList::Entry& scene : list.scenes) names.push_back(scene.name);
    // The order is compared as well as the names.
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "Overview", "Business", "Economy"}))
        << "the first scene of the list is the one the tour starts with";

    const Outcome validate = Tour("validate");
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    for (const SceneList::Entry& scene : list.scenes)
        EXPECT_NE(validate.output.find(scene.path + ": ok"), std::string::npos) << scene.path << "\n"
                                                                                << validate.output;
}

}  // namespace
