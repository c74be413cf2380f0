#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/RuntimeService.h"

class Runtime;

/// The audio service of a runtime: it owns the back end that audio sources play their
/// voices on (headless unless another is set) and moves it on at the start of every
/// frame. Audio runs on real time: the time scale neither slows nor pauses it.
class AudioMixer : public RuntimeService {
public:
    explicit AudioMixer(Runtime& runtime);

    /// The mixer of the current runtime, created on first use; nullptr without a runtime.
    static AudioMixer* Current();
    /// The mixer of the current runtime when one exists (nothing plays without one).
    static AudioMixer* Find();

    AudioBackend& backend() { return *backend_; }
    /// Replaces the back end; voices of the old one stop.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// Counts back-end replacements, so that sources can tell that their voices belong
    /// to a back end that is gone.
    uint64_t backendGeneration() const { return generation_; }

    void OnFrameStep(FrameStep step) override;
    void OnShutdown() override;

private:
    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    uint64_t generation_ = 0;
};
