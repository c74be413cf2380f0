#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Speaks text with the espeak-ng program: it runs with an argument vector (no shell),
/// reads the text on its standard input and hands back 16-bit mono samples.
class SpeechSynth {
public:
    struct Speech {
        std::vector<int16_t> samples;
        int frequency = 0;
    };

    explicit SpeechSynth(std::string program = "espeak-ng") : program_(std::move(program)) {}

    /// The voice of a language folder: "en" → "en", "zh" → "cmn" (Mandarin); throws
    /// std::invalid_argument for others.
    static std::string VoiceFor(const std::string& language);
    /// Throws std::runtime_error when the program is missing, fails or says nothing.
    Speech Speak(const std::string& voice, const std::string& text) const;
    /// Samples of the WAV stream the program writes; the sizes in its header are not
    /// final on a pipe, so everything after the "data" header counts.
    static Speech ParseStream(const std::vector<uint8_t>& bytes);

private:
    std::string program_;
};
