/*
 * Turns float samples into a WAV file: Quantise makes 16-bit integers, Encode puts a 44-byte
 * header before them in memory, and Write saves that result. The header's sizes come from the
 * sample count, so no field needs patching afterwards.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {
// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> WavFile::Encode(const std::vector<int16_t>& samples, int frequency) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field, the file less its first 8 bytes: 100 samples give 236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(frequency));
    // Bytes per second, at 2 bytes a sample.
    Put32(out, static_cast<uint32_t>(frequency) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t sample : samples) Put16(out, static_cast<uint16_t>(sample));
    return out;
}

void WavFile::Write(const std::filesystem::path& file, const std::vector<int16_t>& samples, int frequency) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const std::vector<uint8_t> bytes = Encode(samples, frequency);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<int16_t> WavFile::Quantise(const std::vector<float>& samples) {
    std::vector<int16_t> out;
    out.reserve(samples.size());
    // Scaling by 32767 keeps +1 within int16_t; 0.5 gives 16383.5, rounded to 16384, and -1 gives
    // -32767.
    for (float sample : samples)
        out.push_back(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    return out;
}
