#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"
#include "platform/video/VideoBackend.h"

class Runtime;
class VideoPlayer;

/// The video service of a runtime: it owns the back end (headless unless another is
/// set) and, at the update step of every frame, after the components' updates, moves
/// each enabled player on by the frame's game time (deltaTime: video slows and stops
/// with the time scale).
class VideoService : public RuntimeService {
public:
    explicit VideoService(Runtime& runtime);

    /// The service of the current runtime, created on first use; nullptr without a runtime.
    static VideoService* Current();
    static VideoService* Find();

    VideoBackend& backend() { return *backend_; }
    /// Replaces the back end; every player stops first (its media belongs to the old one).
    void SetBackend(std::unique_ptr<VideoBackend> backend);

    void OnFrameStep(FrameStep step) override;
    void OnShutdown() override;

private:
    friend class VideoPlayer;
    void Add(VideoPlayer& player);
    void Remove(VideoPlayer& player);
    void StopAll();

    Runtime& runtime_;
    std::unique_ptr<VideoBackend> backend_;
    std::vector<Ref<VideoPlayer>> players_;
};
