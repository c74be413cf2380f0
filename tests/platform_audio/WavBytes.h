#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// Builds WAV files byte by byte, so that tests can write good ones and break them.
class WavBytes {
public:
    using Bytes = std::vector<uint8_t>;

    static void Put16(Bytes& out, uint16_t value) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
    static void Put32(Bytes& out, uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
    }
    static void PutTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

    /// A 16-byte PCM (tag 1) or float (tag 3) format chunk body.
    static Bytes Format(uint16_t tag, uint16_t channels, uint32_t frequency, uint16_t bits) {
        Bytes body;
        Put16(body, tag);
        Put16(body, channels);
        Put32(body, frequency);
        Put32(body, frequency * channels * (bits / 8));
        Put16(body, static_cast<uint16_t>(channels * (bits / 8)));
        Put16(body, bits);
        return body;
    }

    static Bytes Chunk(const char* tag, const Bytes& body, uint32_t claimedSize) {
        Bytes out;
        PutTag(out, tag);
        Put32(out, claimedSize);
        out.insert(out.end(), body.begin(), body.end());
        if (body.size() % 2) out.push_back(0);
        return out;
    }
    static Bytes Chunk(const char* tag, const Bytes& body) {
        return Chunk(tag, body, static_cast<uint32_t>(body.size()));
    }

    /// "RIFF" <size of the rest> "WAVE" followed by the chunks.
    static Bytes Riff(const std::vector<Bytes>& chunks) {
        Bytes out;
        PutTag(out, "RIFF");
        uint32_t size = 4;
        for (const Bytes& chunk : chunks) size += static_cast<uint32_t>(chunk.size());
        Put32(out, size);
        PutTag(out, "WAVE");
        for (const Bytes& chunk : chunks) out.insert(out.end(), chunk.begin(), chunk.end());
        return out;
    }

    /// A canonical 16-bit file: header, "fmt " at byte 12, "data" at byte 36.
    static Bytes Pcm16(uint16_t channels, uint32_t frequency, const std::vector<int16_t>& samples) {
        Bytes data;
        for (int16_t sample : samples) Put16(data, static_cast<uint16_t>(sample));
        return Riff({Chunk("fmt ", Format(1, channels, frequency, 16)), Chunk("data", data)});
    }

    static void Write(const std::filesystem::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};
