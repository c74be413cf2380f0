#pragma once

/// Registers the audio source with its settings, and the loader of WAV clips.
void RegisterAudioTypes();
