#pragma once
#include <atomic>
#include <string>

/// A background scene load as its requester sees it. `progress` runs from 0 to 0.9 while
/// the scene is read and built; 0.9 means it is ready and waits for activation, which
/// happens at step 3 of a frame once `allowSceneActivation` is set. `isDone` (progress 1)
/// follows the activation. A load that failed is done without a switch and `failed`.
class AsyncOperation {
public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    bool failed() const { return failed_.load(); }
    bool allowSceneActivation() const { return allow_.load(); }
    void SetAllowSceneActivation(bool allow) { allow_.store(allow); }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> allow_{true};
};
