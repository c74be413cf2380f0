#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

/// A scene reader that the test drives: the loader's worker reports exactly the progress
/// values the test hands it, and returns the given scene once released.
class GatedSceneReader {
public:
    GatedSceneReader(std::string sceneText, std::string fileName)
        : sceneText_(std::move(sceneText)), fileName_(std::move(fileName)) {}

    SceneManager::Reader reader() {
        return [this](const std::string&, const SceneLoader::Progress& progress) {
            std::unique_lock lock(mutex_);
            for (;;) {
                changed_.wait(lock, [&] { return pending_ >= 0 || released_; });
                if (released_) break;
                progress(pending_);
                pending_ = -1;
                changed_.notify_all();
            }
            return SceneLoader::LoadText(sceneText_, fileName_);
        };
    }
    /// Returns once the worker has reported `value`. A load that never started fails the
    /// test instead of hanging it.
    void report(float value) {
        std::unique_lock lock(mutex_);
        pending_ = value;
        changed_.notify_all();
        if (!changed_.wait_for(lock, std::chrono::seconds(10), [&] { return pending_ < 0; })) {
            pending_ = -1;
            ADD_FAILURE() << "no load is reading";
        }
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::string sceneText_;
    std::string fileName_;
    std::mutex mutex_;
    std::condition_variable changed_;
    float pending_ = -1;
    bool released_ = false;
};
