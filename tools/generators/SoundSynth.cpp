/*
 * Builds each sound as float samples at kFrequency, starting from a silent buffer of the wanted
 * length. Named picks a sound by its text. Each sound that uses noise makes its own generator with
 * the same start state, so repeated calls give the same samples.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr float kPi = 3.14159265358979f;

/// Repeatable white noise in -1..1.
class Noise {
public:
    float Next() {
        // Unsigned arithmetic wraps by definition, which the generator relies on. The upper 24
        // bits fit a float exactly; divided by 2^23 they span 0 to just under 2.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t state_ = 12345u;
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * SoundSynth::kFrequency), 0.0f);
}

float TimeOf(size_t index) { return static_cast<float>(index) / SoundSynth::kFrequency; }

/// A bell-like note added from `start` seconds on: a sine with an overtone, decaying.
void AddNote(std::vector<float>& out, float start, float pitch, float decay, float level) {
    // Adds to what is there up to the end of the buffer, so notes can overlap.
    for (size_t i = static_cast<size_t>(start * SoundSynth::kFrequency); i < out.size(); ++i) {
        const float t = TimeOf(i) - start;
        // A 5 ms ramp avoids a click at the onset.
        const float attack = std::min(1.0f, t / 0.005f);
        const float tone = std::sin(2 * kPi * pitch * t) + 0.3f * std::sin(2 * kPi * pitch * 2.01f * t);
        out[i] += level * attack * std::exp(-t / decay) * tone;
    }
}

}  // namespace

std::vector<float> SoundSynth::Click() {
    std::vector<float> out = Silence(0.04f);
    Noise noise;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        out[i] = std::exp(-t / 0.006f) * (0.5f * std::sin(2 * kPi * 2200 * t) + 0.25f * noise.Next());
    }
    return out;
}

std::vector<float> SoundSynth::Seen() {
    std::vector<float> out = Silence(0.6f);
    AddNote(out, 0.0f, 880.0f, 0.12f, 0.35f);
    // Starts while the first note still rings at exp(-0.11 / 0.12), about 0.4 of its level.
    AddNote(out, 0.11f, 1318.5f, 0.2f, 0.35f);
    // Both notes fade to nothing before the end.
    for (size_t i = 0; i < out.size(); ++i) out[i] *= std::min(1.0f, (0.6f - TimeOf(i)) / 0.05f);
    return out;
}

std::vector<float> SoundSynth::Whoosh() {
    const float length = 0.9f;
    std::vector<float> out = Silence(length);
    Noise noise;
    float low = 0, band = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float phase = TimeOf(i) / length;
        const float envelope = std::sin(kPi * phase) * std::sin(kPi * phase);
        // A resonant filter whose centre sweeps from 300 Hz up to 2.4 kHz and back.
        const float centre = 300.0f + 2100.0f * std::sin(kPi * phase);
        // The coefficient runs from about 0.04 at 300 Hz to 0.34 at 2.4 kHz. The update order
        // below matters: band takes the new high, and low takes the new band. Much higher centres
        // can make this kind of filter unstable.
        const float f = 2 * std::sin(kPi * centre / kFrequency);
        const float high = noise.Next() - low - 0.6f * band;
        band += f * high;
        low += f * band;
        out[i] = 0.5f * envelope * band;
    }
    return out;
}

std::vector<float> SoundSynth::Named(const std::string& name) {
    if (name == "click") return Click();
    if (name == "seen") return Seen();
    if (name == "whoosh") return Whoosh();
    throw std::invalid_argument("unknown sound \"" + name + "\" (click, seen, whoosh)");
}
