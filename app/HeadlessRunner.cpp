/*
 * Loads one scene on the manual clock and steps it a set number of frames, so the simulated length
 * follows from the frame count and not from the machine's speed.
 */
#include "HeadlessRunner.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"

int HeadlessRunner::Run(const Options& options) {
    Runtime runtime(std::make_unique<ManualClock>());
    SceneManager& scenes = runtime.Service<SceneManager>();
    std::vector<SceneManager::BuildEntry> buildList;
    for (const auto& entry : options.scenes.scenes) buildList.push_back({entry.name, entry.path});
    // Must precede LoadScene, which is given just a name.
    scenes.SetBuildList(std::move(buildList));

    Log::Info("Scene Name: " + options.startScene);
    if (!scenes.LoadScene(options.startScene)) return 1;
    runtime.Step(options.frames);
    Scene* active = runtime.activeScene();
    std::printf("ran %d frames (%.2f s); scene %s\n", options.frames, runtime.time(),
                active ? active->name().c_str() : "(none)");
    return 0;
}
