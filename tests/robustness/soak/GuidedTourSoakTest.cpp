#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AllTypes.h"
#include "GuidedRun.h"
#include "SceneList.h"
#include "platform/core/AssetStore.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/Settings.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Freed memory waits in the sanitizer's quarantine (256 MiB by default) before it is
// reused, which would look like growth; a small quarantine still catches use after free
// within a run.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace {

// How many tours one process takes (CABIN_SOAK_RUNS overrides): a few under the
// sanitizers of `make test`, a hundred in the optimised build of `make soak`.
constexpr int kDefaultRuns = 20;
// The first tours fill the asset cache, the type registry and the allocator's pools.
constexpr int kWarmUpRuns = 3;
// Resident memory may move by this much after the warm-up: a tour that kept one cabin
// scene alive would pass it within a few runs.
constexpr long kResidentMarginBytes = 16L << 20;

int RunCount() {
    const char* text = std::getenv("CABIN_SOAK_RUNS");
    const int runs = text ? std::atoi(text) : kDefaultRuns;
    return runs > kWarmUpRuns ? runs : kWarmUpRuns + 1;
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0, residentPages = 0;
    statm >> sizePages >> residentPages;
    return residentPages * ::sysconf(_SC_PAGESIZE);
}

/// The transcript without what depends on the machine's speed: the game time of each
/// line (a background load takes a varying number of frames) and the load durations.
std::vector<std::string> Steps(const std::string& transcript) {
    std::vector<std::string> steps;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        if (auto stamp = line.find("] "); line.rfind("[", 0) == 0 && stamp != std::string::npos) line.erase(0, stamp + 2);
        if (auto duration = line.find(" loaded in "); duration != std::string::npos) line.erase(duration + 7);
        steps.push_back(line);
    }
    return steps;
}

/// A data directory of its own for one tour, removed afterwards.
class DataDir {
public:
    explicit DataDir(int run)
        : path_(std::filesystem::temp_directory_path() /
                ("cabin-soak-" + std::to_string(::getpid()) + "-" + std::to_string(run))) {
        std::filesystem::remove_all(path_);
    }
    ~DataDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(GuidedTourSoak, EveryTourCompletesTheSameWayWithoutGrowingOrLeaking) {
    AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
    RegisterAllTypes();
    SceneErrors errors;
    GuidedRun::Options options;
    options.scenes = SceneList::Load("assets/scenes/scenes.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();

    const int runs = RunCount();
    const GuidedRun::ViewMode modes[] = {GuidedRun::ViewMode::HeadMounted, GuidedRun::ViewMode::HandHeld};
    std::vector<std::string> firstSteps[2];
    long residentAfterWarmUp = 0;
    long largestGrowth = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("tour " + std::to_string(run + 1) + " of " + std::to_string(runs));
        const int mode = run % 2;
        {
            // Each tour is a first visit with a store of its own, so every tour of a mode
            // must tell the same steps; the store's writer thread comes and goes with it.
            DataDir data(run);
            Settings::SetCurrent(std::make_shared<FileSettings>(data.path()));
            std::ostringstream transcript;
            options.mode = modes[mode];
            options.out = &transcript;
            ASSERT_EQ(GuidedRun::Run(options), 0) << transcript.str();
            Settings::SetCurrent(nullptr);

            const std::vector<std::string> steps = Steps(transcript.str());
            if (firstSteps[mode].empty()) firstSteps[mode] = steps;
            else ASSERT_EQ(steps, firstSteps[mode]) << transcript.str();
        }
        if (run + 1 == kWarmUpRuns) residentAfterWarmUp = ResidentBytes();
        if (run + 1 > kWarmUpRuns) largestGrowth = std::max(largestGrowth, ResidentBytes() - residentAfterWarmUp);
    }
    std::printf("soak: %d tours, resident memory %.1f MiB after the warm-up, largest growth after it %.2f MiB\n", runs,
                residentAfterWarmUp / 1048576.0, largestGrowth / 1048576.0);
    EXPECT_LT(largestGrowth, kResidentMarginBytes);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak report is above";
#endif
}

}  // namespace
