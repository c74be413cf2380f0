#pragma once
#include <string>
#include <vector>

/// The tour's short interface sounds, made from sines and shaped noise.
class SoundSynth {
public:
    static constexpr int kFrequency = 44100;

    /// A short tick (40 ms).
    static std::vector<float> Click();
    /// A rising two-note chime for a hot spot counted as seen (0.6 s).
    static std::vector<float> Seen();
    /// A breath of noise sweeping up and down, for moving between views (0.9 s).
    static std::vector<float> Whoosh();
    /// The sound of a name ("click", "seen", "whoosh"); throws std::invalid_argument.
    static std::vector<float> Named(const std::string& name);
};
