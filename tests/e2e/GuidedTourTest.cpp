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
        for (char& c : name)
            if (c == '/') c = '-';
        data = std::filesystem::temp_directory_path() / ("cabin-e2e-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(data);
    }
    ~GuidedTour() override { std::filesystem::remove_all(data); }

    Outcome Tour(const std::string& arguments) const {
        const std::string command = std::string(CABIN_TOUR_EXE) + " --root " + CABIN_SOURCE_DIR + " --data-dir " +
                                    data.string() + " " + arguments + " 2>&1";
        Outcome outcome{-1, ""};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return outcome;
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) outcome.output += buffer.data();
        const int status = pclose(pipe);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    /// The progress record the runs left in the data directory.
    std::shared_ptr<PlayerPointCount> StoredRecord() const {
        FileSettings settings(data);
        const PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(settings.GetString("PlayerPointTemp"));
        EXPECT_TRUE(decoded.ok()) << decoded.error;
        return decoded.record;
    }

    std::filesystem::path data;
};

// Where each key of the business cabin is counted.
const std::map<std::string, std::vector<std::string>> kBusinessKeys = {
    {"Down", {"Food", "TV", "Partition", "Pillow"}},
    {"Up", {"Locker", "Seat"}},
    {"Both", {"noise", "humidity", "Light", "SmartPhone", "Window"}},
};

const PointDictionary& MapOf(const PlayerPointCount& record, const std::string& name) {
    if (name == "Down") return *record.BusinessPoint.Down;
    if (name == "Up") return *record.BusinessPoint.Up;
    return *record.BothPoint;
}

bool SawLine(const std::string& transcript, const std::string& key) {
    return transcript.find("  seen " + key + " ") != std::string::npos;
}

/// The tour time between looking away and the last reaction's withdrawal; -1 when the
/// transcript does not report one.
double WithdrawalSeconds(const std::string& transcript) {
    const std::string marker = "every reaction withdrawn after ";
    const size_t at = transcript.find(marker);
    return at == std::string::npos ? -1.0 : std::stod(transcript.substr(at + marker.size()));
}

class GuidedTourInMode : public GuidedTour, public testing::WithParamInterface<const char*> {};

TEST_P(GuidedTourInMode, AFreshRunSeesEveryBusinessHotSpotAndStoresThemAll) {
    const std::string mode = GetParam();
    const Outcome run = Tour("--mode " + mode + " headless --guided");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene Business loaded in"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(mode == "hand-held" ? "gaze ray off" : "gaze ray on"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("progress 0 / 15\n"), std::string::npos) << "a fresh directory has no record\n"
                                                                       << run.output;
    EXPECT_EQ(run.output.find("shown as seen"), std::string::npos) << run.output;
    for (const auto& [map, keys] : kBusinessKeys)
        for (const std::string& key : keys) EXPECT_TRUE(SawLine(run.output, key)) << key << "\n" << run.output;
    EXPECT_NE(run.output.find("11 / 15, reaction Called"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;

    // Each finish reached its cabin reaction once.
    EXPECT_NE(
        run.output.find("cabin: tray Stowed, lighting scene 1, pillow fluffed, phone Wifi, window tint level 1\n"),
        std::string::npos)
        << run.output;
    // Looking away withdraws the reactions: at once in the head-mounted view, after the
    // two-second grace in the hand-held one.
    const double withdrawal = WithdrawalSeconds(run.output);
    ASSERT_GE(withdrawal, 0.0) << run.output;
    if (mode == "head-mounted")
        EXPECT_LT(withdrawal, 0.1) << run.output;
    else
        EXPECT_GT(withdrawal, 1.9) << run.output;

    const auto record = StoredRecord();
    ASSERT_NE(record, nullptr);
    for (const auto& [map, keys] : kBusinessKeys) {
        EXPECT_EQ(MapOf(*record, map).Count(), static_cast<int>(keys.size())) << map;
        for (const std::string& key : keys) EXPECT_EQ(MapOf(*record, map).Get(key), 1) << map << " " << key;
    }
    EXPECT_TRUE(record->EconomyPoint.Down->empty() && record->EconomyPoint.Up->empty());

    FileSettings settings(data);
    EXPECT_EQ(settings.GetInt("LanguageID"), 1) << "English was tapped";
    EXPECT_EQ(settings.GetString("VRMode") == "VR", mode == "head-mounted");
}

INSTANTIATE_TEST_SUITE_P(Modes, GuidedTourInMode, testing::Values("head-mounted", "hand-held"));

TEST_F(GuidedTour, ARestartOnTheSameDirectoryRestoresTheSeenHotSpots) {
    ASSERT_EQ(Tour("--mode hand-held headless --guided").exitCode, 0);
    const Outcome restart = Tour("--mode head-mounted run");
    ASSERT_EQ(restart.exitCode, 0) << restart.output;

    const size_t entry = restart.output.find("progress 11 / 15; already seen: ");
    ASSERT_NE(entry, std::string::npos) << restart.output;
    const std::string restored = restart.output.substr(entry, restart.output.find('\n', entry) - entry);
    for (const auto& [map, keys] : kBusinessKeys)
        for (const std::string& key : keys) EXPECT_NE(restored.find(key), std::string::npos) << key << ": " << restored;

    const double withdrawal = WithdrawalSeconds(restart.output);
    EXPECT_TRUE(withdrawal >= 0.0 && withdrawal < 0.1) << "head-mounted after a hand-held run\n" << restart.output;
    // Only the Down registry replays "Saw" on its hot spots (the shared keys hang there).
    EXPECT_NE(restart.output.find("shown as seen (\"Saw\"): Food, TV, Partition, Pillow, noise, humidity, Light, "
                                  "SmartPhone, Window\n"),
              std::string::npos)
        << restart.output;

    const auto record = StoredRecord();
    ASSERT_NE(record, nullptr);
    for (const auto& [map, keys] : kBusinessKeys)
        for (const std::string& key : keys)
            EXPECT_EQ(MapOf(*record, map).Get(key), 2) << "the second visit counts on top of the restored one: " << key;
}

TEST_F(GuidedTour, AnUnreadableRecordIsKeptAsideAndTheTourStillRuns) {
    const std::string garbage = "{\"BusinessPoint\": [1, 2";
    {
        FileSettings settings(data);
        settings.SetString("PlayerPointTemp", garbage);
        settings.flush();
    }
    const Outcome run = Tour("--mode hand-held headless --guided");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("progress 0 / 15\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("warning: "), std::string::npos) << "the transcript names the problem\n" << run.output;

    EXPECT_EQ(FileSettings(data).GetString("PlayerPointTemp.unreadable"), garbage);
    const auto record = StoredRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->KeyCount(), 11);
}

TEST_F(GuidedTour, ValidateAcceptsEveryShippedScene) {
    AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
    SceneErrors errors;
    const SceneList list = SceneList::Load("assets/scenes/scenes.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    ASSERT_GE(list.scenes.size(), 2u);
    EXPECT_EQ(list.scenes.front().name, "Start") << "the first scene of the list is the one the tour starts with";

    const Outcome validate = Tour("validate");
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    for (const SceneList::Entry& scene : list.scenes)
        EXPECT_NE(validate.output.find(scene.path + ": ok"), std::string::npos) << scene.path << "\n"
                                                                                << validate.output;
}

}  // namespace
