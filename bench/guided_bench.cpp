// The whole guided tour headless, in-process: wall time per simulated second and the
// process's peak resident memory. Its own program, so that the peak is the tour's.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <sstream>
#include <string>

#include "BenchSupport.h"
#include "GuidedRun.h"
#include "SceneList.h"

namespace {

/// The game time of the transcript's last line, "[  123.45 s] …".
double LastTranscriptTime(const std::string& transcript) {
    const size_t open = transcript.rfind('[');
    if (open == std::string::npos) return 0.0;
    return std::stod(transcript.substr(open + 1));
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_GuidedTour(benchmark::State& state) {
    bench::PrepareProcess();
    SceneErrors errors;
    const SceneList list = SceneList::Load("assets/scenes/scenes.json", errors);
    if (!errors.empty()) {
        state.SkipWithError("the scene list did not load");
        return;
    }
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::TempFolder folder("tour");  // a first visit each time
        bench::ScopedFileSettings settings(folder.path());
        std::ostringstream transcript;
        GuidedRun::Options options;
        options.scenes = list;
        options.mode = GuidedRun::ViewMode::HeadMounted;
        options.out = &transcript;
        const auto began = std::chrono::steady_clock::now();
        const int code = GuidedRun::Run(options);
        wall += bench::SecondsSince(began);
        if (code != 0) {
            state.SkipWithError("the guided tour missed a hot spot");
            return;
        }
        simulated += LastTranscriptTime(transcript.str());
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["ms_per_sim_s"] = simulated > 0 ? wall * 1e3 / simulated : 0.0;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BM_GuidedTour)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
