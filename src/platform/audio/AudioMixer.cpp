/*
 * Connects the runtime's clock to the back end, starting with a headless one.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/Runtime.h"

AudioMixer::AudioMixer(Runtime& runtime) : runtime_(runtime) {
    SetBackend(std::make_unique<HeadlessAudioBackend>());
}

AudioMixer* AudioMixer::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<AudioMixer>() : nullptr;
}

AudioMixer* AudioMixer::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindService<AudioMixer>() : nullptr;
}

// The old back end is silenced before it is destroyed. Raising the generation makes sources drop
// their voice ids, which would mean nothing, or name a different voice, on the new one.
void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) backend_->StopAll();
    backend_ = std::move(backend);
    ++generation_;
    // The back end's clock starts now, so that a mixer made mid-run plays no past time.
    backend_->Advance(runtime_.realtimeSinceStartup());
}

void AudioMixer::OnFrameStep(FrameStep step) {
    // Other frame steps are ignored, so voices move once per clock step.
    if (step == FrameStep::Clock) backend_->Advance(runtime_.realtimeSinceStartup());
}

void AudioMixer::OnShutdown() { backend_->StopAll(); }
