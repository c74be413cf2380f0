// The Business cabin drawn by the GL back end on the software renderer, offscreen at
// 1280 × 720, as one picture and as the head-mounted picture (two eyes and the lens
// pass): frames per second, and the CPU time of a frame split into the logic (every step
// before rendering) and the rendering (the render step, the end of the frame with the
// lens pass and the brightness, and the swap). CPU times are the whole process's, so
// they include the software renderer's own threads.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <ctime>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "platform/core/Runtime.h"
#include "platform/core/RuntimeService.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderService.h"
#include "platform/xr/XRService.h"
#include "viewer/GlFrameEnd.h"
#include "viewer/GlRenderBackend.h"
#include "viewer/ViewerWindow.h"

namespace {

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Notes when the render step of a frame begins. Made before every other service, it
/// hears each step first.
class RenderStepClock : public RuntimeService {
public:
    explicit RenderStepClock(Runtime&) {}
    void OnFrameStep(FrameStep step) override {
        if (step != FrameStep::Render) return;
        cpu = ProcessSeconds();
        wall = WallSeconds();
    }
    double cpu = 0;
    double wall = 0;
};

void RunBusiness(benchmark::State& state, bool headMounted) {
    bench::PrepareProcess();
    bench::TempFolder folder(headMounted ? "viewer-stereo" : "viewer-mono");
    bench::ScopedFileSettings settings(folder.path());
    std::string error;
    std::unique_ptr<ViewerWindow> window = ViewerWindow::Open({"bench", 1280, 720, true, false}, error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    {
        Runtime runtime(std::make_unique<ManualClock>(1.0 / 60.0));
        RenderStepClock& clock = runtime.Service<RenderStepClock>();
        Screen::SetSize(window->width(), window->height());
        auto backend = std::make_unique<GlRenderBackend>(window->gles());
        if (!backend->ready()) {
            state.SkipWithError(backend->error().c_str());
            return;
        }
        GlRenderBackend& gl = *backend;
        runtime.Service<RenderService>().SetBackend(std::move(backend));
        runtime.Service<GlFrameEnd>();
        if (!bench::LoadBusiness(runtime)) {
            state.SkipWithError("the Business scene did not load");
            return;
        }
        if (headMounted) runtime.Service<XRService>().RequestDevice("cardboard");
        runtime.Step();
        if (headMounted) runtime.Service<XRService>().SetEnabled(true);
        runtime.Step(120);  // past Start and the first tweens
        glFinish();
        if (gl.stereo() != headMounted) {
            state.SkipWithError("the head-mounted picture is not in the mode asked for");
            return;
        }

        double logicCpu = 0, renderCpu = 0, logicWall = 0, renderWall = 0;
        for (auto _ : state) {
            const double cpuBefore = ProcessSeconds(), wallBefore = WallSeconds();
            runtime.Step();
            window->Present();
            glFinish();
            const double cpuAfter = ProcessSeconds(), wallAfter = WallSeconds();
            logicCpu += clock.cpu - cpuBefore;
            renderCpu += cpuAfter - clock.cpu;
            logicWall += clock.wall - wallBefore;
            renderWall += wallAfter - clock.wall;
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["logic_cpu_ms"] = logicCpu / frames * 1e3;
        state.counters["render_cpu_ms"] = renderCpu / frames * 1e3;
        state.counters["logic_wall_ms"] = logicWall / frames * 1e3;
        state.counters["render_wall_ms"] = renderWall / frames * 1e3;
        state.counters["meshes"] = static_cast<double>(gl.meshesDrawn());
    }
    Screen::SetSize(1920, 1080);
}

void BM_ViewerBusinessMono(benchmark::State& state) { RunBusiness(state, false); }
void BM_ViewerBusinessHeadMounted(benchmark::State& state) { RunBusiness(state, true); }

BENCHMARK(BM_ViewerBusinessMono)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ViewerBusinessHeadMounted)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
