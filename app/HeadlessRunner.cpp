#include "HeadlessRunner.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"

int HeadlessRunner::Run(const Options& options) {
    Runtime runtime(std::make_unique<ManualClock>());
    SceneLoader::Result result = SceneLoader::LoadFile(options.scenePath);
    if (!result.ok()) {
        for (const auto& error : result.errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
        return 1;
    }
    Scene& scene = runtime.AddScene(std::move(result.scene));
    Log::Info("Scene Name: " + scene.name());
    runtime.Step(options.frames);
    std::printf("ran %d frames (%.2f s) of %s\n", options.frames, runtime.time(), scene.name().c_str());
    return 0;
}
