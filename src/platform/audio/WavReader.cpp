/*
 * Reads a WAV file into interleaved float samples, or reports one error with the byte offset where
 * it applies. Read opens the file and hands it to Parser, which checks the RIFF header, walks the
 * chunk table, validates the format and then decodes the data in blocks. Each step relies on the
 * checks before it: sizes are compared with the real file size before they are used, and the
 * sample code divides by a block size that the format step has verified. Any failure ends the
 * parse without audio.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxFormatBytes = 1024;  // real format chunks hold 16 to 40 bytes
constexpr uint32_t kMaxFrequency = 768000;

// WAV numbers are little-endian; building them from bytes works on any host. The bytes 0x44 0xAC
// give 0xAC44, which is 44100.
uint16_t U16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }
uint32_t U32(const uint8_t* bytes) {
    // Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more would
    // not fit a signed int.
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
// The length is given because the four characters have no terminating zero.
std::string FourCC(const uint8_t* bytes) { return std::string(reinterpret_cast<const char*>(bytes), 4); }

struct Format {
    uint16_t tag = 0;  // kFormatPcm or kFormatFloat after the extensible form is resolved
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

struct Chunk {
    uint64_t offset = 0;  // of the chunk header
    uint32_t size = 0;
    // The header is a 4-byte id followed by a 4-byte size.
    uint64_t body() const { return offset + 8; }
};

/// One pass over the file: its chunk table, then the format and the sample data.
class Parser {
public:
    // Holds references to the stream, the name and the error list, so all three must outlive the
    // parser.
    Parser(std::ifstream& in, uint64_t fileSize, const std::string& file, SceneErrors& errors)
        : in_(in), fileSize_(fileSize), file_(file), errors_(errors) {}

    std::optional<WavReader::Audio> Parse() {
        uint64_t riffEnd = 0;
        if (!ReadHeader(riffEnd)) return std::nullopt;
        std::optional<Chunk> formatChunk, dataChunk;
        // Both chunks are located before either is read, so their order in the file does not
        // matter.
        if (!FindChunks(riffEnd, formatChunk, dataChunk)) return std::nullopt;
        if (!formatChunk) return Fail(12, "the file has no \"fmt \" chunk");
        if (!dataChunk) return Fail(12, "the file has no \"data\" chunk");
        std::optional<Format> format = ReadFormat(*formatChunk);
        if (!format) return std::nullopt;
        return ReadSamples(*dataChunk, *format);
    }

private:
    // Returns nullopt so that functions with an optional result can report and leave in one
    // statement; the bool functions call it and return false themselves.
    std::nullopt_t Fail(uint64_t offset, const std::string& message) {
        errors_.push_back({file_, "byte " + std::to_string(offset), message});
        return std::nullopt;
    }

    bool ReadAt(uint64_t offset, uint8_t* out, size_t count) {
        // An earlier short read leaves the stream in a failed state, in which seeking would fail
        // too.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        // Only a full read counts; at the end of the file fewer bytes may arrive.
        return static_cast<size_t>(in_.gcount()) == count;
    }

    bool ReadHeader(uint64_t& riffEnd) {
        std::array<uint8_t, 12> header{};
        if (fileSize_ < header.size() || !ReadAt(0, header.data(), header.size())) {
            Fail(0, "the file ends inside the RIFF header (" + std::to_string(fileSize_) + " of 12 bytes)");
            return false;
        }
        if (FourCC(&header[0]) != "RIFF") {
            Fail(0, "not a RIFF file");
            return false;
        }
        if (FourCC(&header[8]) != "WAVE") {
            Fail(8, "a RIFF file of form \"" + FourCC(&header[8]) + "\", not WAVE");
            return false;
        }
        const uint64_t riffSize = U32(&header[4]);
        // The size counts what follows the first 8 bytes and must at least cover the 4-byte form
        // name. A 44-byte file may claim up to 36. The sum is done in 64 bits, so a size near the
        // 32-bit maximum does not wrap.
        if (riffSize < 4 || riffSize + 8 > fileSize_) {
            Fail(4, "the RIFF size claims " + std::to_string(riffSize) + " bytes but the file holds " +
                        std::to_string(fileSize_ - 8) + " after the size field");
            return false;
        }
        // Anything in the file after this point is ignored.
        riffEnd = riffSize + 8;
        return true;
    }

    bool FindChunks(uint64_t riffEnd, std::optional<Chunk>& formatChunk, std::optional<Chunk>& dataChunk) {
        uint64_t offset = 12;
        // Fewer than 8 bytes left cannot hold another header and are skipped without an error.
        while (offset + 8 <= riffEnd) {
            std::array<uint8_t, 8> header{};
            if (!ReadAt(offset, header.data(), header.size())) {
                Fail(offset, "the file ends inside a chunk header");
                return false;
            }
            Chunk chunk{offset, U32(&header[4])};
            const std::string id = FourCC(&header[0]);
            // The loop condition guarantees that body() is not beyond riffEnd, so the subtraction
            // cannot go below zero.
            if (chunk.size > riffEnd - chunk.body()) {
                Fail(offset, "chunk \"" + id + "\" claims " + std::to_string(chunk.size) + " bytes but only " +
                                 std::to_string(riffEnd - chunk.body()) + " remain in the file");
                return false;
            }
            // The first chunk of each kind wins; later duplicates and unknown chunks are passed
            // over.
            if (id == "fmt " && !formatChunk) formatChunk = chunk;
            if (id == "data" && !dataChunk) dataChunk = chunk;
            // A 3-byte chunk at 36 has its body at 44, so the next header is at 48. The offset
            // grows by at least 8 each time, so the loop ends.
            offset = chunk.body() + chunk.size + (chunk.size & 1);  // chunks are padded to even sizes
        }
        return true;
    }

    // Accepts only formats that ReadSamples and Decode can handle, so those two do not check
    // again. Errors about a single field point at that field's own offset.
    std::optional<Format> ReadFormat(const Chunk& chunk) {
        if (chunk.size < 16) return Fail(chunk.offset, "the \"fmt \" chunk holds " + std::to_string(chunk.size) +
                                                            " bytes, fewer than the 16 of a format");
        // Checked before the buffer is allocated, as the size comes from the file.
        if (chunk.size > kMaxFormatBytes)
            return Fail(chunk.offset, "the \"fmt \" chunk claims an implausible " + std::to_string(chunk.size) + " bytes");
        std::vector<uint8_t> body(chunk.size);
        if (!ReadAt(chunk.body(), body.data(), body.size())) return Fail(chunk.offset, "the \"fmt \" chunk is cut short");

        // Bytes 8 to 11, the average byte rate, are left out because decoding does not need them.
        Format format{U16(&body[0]), U16(&body[2]), U32(&body[4]), U16(&body[12]), U16(&body[14])};
        const uint64_t at = chunk.body();
        // The extensible form keeps the real encoding in its sub-format. After this block the tag
        // is a plain one, and the checks below treat both forms alike.
        if (format.tag == kFormatExtensible) {
            if (chunk.size < 40) return Fail(at, "an extensible format without its 40-byte extension");
            format.tag = U16(&body[24]);  // the first two bytes of the sub-format GUID
        }
        if (format.tag != kFormatPcm && format.tag != kFormatFloat)
            return Fail(at, "unsupported sample encoding " + std::to_string(format.tag) + " (PCM or float only)");
        if (format.channels != 1 && format.channels != 2)
            return Fail(at + 2, std::to_string(format.channels) + " channels (mono or stereo only)");
        if (format.frequency == 0 || format.frequency > kMaxFrequency)
            return Fail(at + 4, "a sample rate of " + std::to_string(format.frequency) + " Hz");
        const bool pcmBits = format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24 ||
                             format.bitsPerSample == 32;
        // Float is accepted at 32 bits only; PCM at 8, 16, 24 or 32.
        if ((format.tag == kFormatPcm && !pcmBits) || (format.tag == kFormatFloat && format.bitsPerSample != 32))
            return Fail(at + 14, std::to_string(format.bitsPerSample) + "-bit samples are not supported");
        // Stereo at 16 bits must give 2 × 2 = 4. This also rules out a block size of 0, by which
        // ReadSamples divides.
        if (format.blockAlign != format.channels * (format.bitsPerSample / 8))
            return Fail(at + 12, "a block size of " + std::to_string(format.blockAlign) + " bytes does not fit " +
                                     std::to_string(format.channels) + " channels of " +
                                     std::to_string(format.bitsPerSample) + " bits");
        return format;
    }

    std::optional<WavReader::Audio> ReadSamples(const Chunk& chunk, const Format& format) {
        // With 4-byte frames, 10 bytes of data yield 2 frames and leave 2 bytes over.
        const size_t bytesPerSample = format.bitsPerSample / 8;
        // A trailing partial sample frame carries no full sample for every channel; it is dropped.
        const size_t frames = chunk.size / format.blockAlign;
        // Limits the memory a file can request, so it must come before the resize below.
        if (frames * format.channels > WavReader::kMaxSamples)
            return Fail(chunk.offset, "the \"data\" chunk holds " + std::to_string(frames * format.channels) +
                                          " samples, more than the accepted " +
                                          std::to_string(WavReader::kMaxSamples));
        WavReader::Audio audio;
        audio.channels = format.channels;
        audio.frequency = static_cast<int>(format.frequency);
        audio.samples.resize(frames * format.channels);

        // Rounded down to whole frames so that no sample is split between two reads: 6-byte frames
        // give 65532 of the 65536 bytes.
        std::vector<uint8_t> block(64 * 1024 - (64 * 1024) % format.blockAlign);
        size_t done = 0;
        const size_t total = audio.samples.size();
        // `done` and `total` count samples, not frames or bytes. An empty data chunk skips the
        // loop and gives audio without samples.
        while (done < total) {
            const size_t count = std::min(block.size() / bytesPerSample, total - done);
            if (!ReadAt(chunk.body() + done * bytesPerSample, block.data(), count * bytesPerSample))
                return Fail(chunk.offset, "the \"data\" chunk is cut short");
            for (size_t i = 0; i < count; ++i) audio.samples[done + i] = Decode(&block[i * bytesPerSample], format);
            done += count;
        }
        return audio;
    }

    // Scales integers by half their range, so the lowest value becomes -1 and the highest stays
    // just below or rounds to 1.
    static float Decode(const uint8_t* bytes, const Format& format) {
        switch (format.bitsPerSample) {
            case 8:
                // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
                // 0.992.
                return (static_cast<float>(bytes[0]) - 128.0f) / 128.0f;
            case 16:
                // The cast to a signed type restores the sign: 0x8000 becomes -32768, which gives
                // -1.
                return static_cast<float>(static_cast<int16_t>(U16(bytes))) / 32768.0f;
            case 24: {
                // The three bytes go into the top of the word so that shifting back down copies
                // the sign bit. The bytes 00 00 80 become -8388608, which gives -1.
                int32_t value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) << 8 |
                                                     static_cast<uint32_t>(bytes[1]) << 16 |
                                                     static_cast<uint32_t>(bytes[2]) << 24) >>
                                8;
                return static_cast<float>(value) / 8388608.0f;
            }
            // ReadFormat lets no other width through, so this is 32 bits, either float or integer.
            default: {
                const uint32_t bits = U32(bytes);
                if (format.tag == kFormatFloat) {
                    float value;
                    // Copying the bytes reinterprets them as a float without breaking the aliasing
                    // rules.
                    std::memcpy(&value, &bits, sizeof value);
                    return value;
                }
                return static_cast<float>(static_cast<double>(static_cast<int32_t>(bits)) / 2147483648.0);
            }
        }
    }

    std::ifstream& in_;
    uint64_t fileSize_;
    const std::string& file_;
    SceneErrors& errors_;
};

}  // namespace

std::optional<WavReader::Audio> WavReader::Read(const std::filesystem::path& file, const std::string& assetPath,
                                                SceneErrors& errors) {
    std::error_code error;
    // The overload with an error code reports a missing file through `error` instead of throwing.
    // The value is used only after the check below.
    const uint64_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        // The location stays empty because no byte of the file was reached.
        errors.push_back({assetPath, "", "the file cannot be read"});
        return std::nullopt;
    }
    return Parser(in, size, assetPath, errors).Parse();
}
