/*
 * Checks the loading of WAV files into AudioClip objects, both good ones and broken ones. Tests
 * build the bytes with WavBytes, write them to a temporary directory and load them by path through
 * the global AssetStore. Good files are compared sample by sample with the expected floats, while
 * broken files must yield no clip and a single error that gives the file, the byte and the cause.
 * The store caches by path, so every table case is written under its own file name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/AssetStore.h"

namespace {

using Bytes = WavBytes::Bytes;

class WavLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAudioTypes(); }
    void TearDown() override { AssetStore::Global().Clear(); }

    // Writes the bytes to a file and loads it by path. The full path stays in the member so that a
    // test can load it again or compare it with the one in an error; each call overwrites it.
    AudioClip* Load(const std::string& name, const Bytes& bytes, SceneErrors& errors) {
        path = directory.file(name);
        WavBytes::Write(path, bytes);
        return AssetStore::Global().Load<AudioClip>(path, errors);
    }

    TempDirectory directory;
    std::string path;
};

Bytes Samples8(std::vector<uint8_t> samples) { return samples; }

// Writes the low three bytes of each value, lowest first: -8388608 becomes 00 00 80 and -1 becomes
// FF FF FF.
Bytes Samples24(const std::vector<int32_t>& samples) {
    Bytes out;
    for (int32_t sample : samples)
        for (int shift = 0; shift < 24; shift += 8) out.push_back(static_cast<uint8_t>(sample >> shift));
    return out;
}

// Takes raw bit patterns, so it serves both integer samples and floats passed through FloatBits().
Bytes Samples32(const std::vector<uint32_t>& samples) {
    Bytes out;
    for (uint32_t sample : samples) WavBytes::Put32(out, sample);
    return out;
}

uint32_t FloatBits(float value) {
    uint32_t bits;
    // Copying the bytes keeps the bit pattern; a cast would convert the value, turning 0.25 into
    // 0.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

/// An extensible format chunk (tag 0xFFFE) whose sub-format names `tag`.
Bytes ExtensibleFormat(uint16_t tag, uint16_t channels, uint32_t frequency, uint16_t bits) {
    Bytes body = WavBytes::Format(0xFFFE, channels, frequency, bits);
    // Counts what follows it: 2 bytes of valid bits, 4 of channel mask and 16 of GUID. The GUID
    // begins with the tag, hence the 14 bytes added at the end.
    WavBytes::Put16(body, 22);    // extension size
    WavBytes::Put16(body, bits);  // valid bits
    WavBytes::Put32(body, 0);     // channel mask
    WavBytes::Put16(body, tag);
    body.resize(body.size() + 14, 0);  // the rest of the GUID
    return body;
}

// A complete file and what it must decode to.
struct DecodeCase {
    const char* name;
    Bytes file;
    int channels;
    int frequency;
    // Interleaved by channel, so four values in a stereo case are two samples per channel.
    std::vector<float> samples;
};

TEST_F(WavLoadingTest, DecodesEachSampleEncodingToTheSameScale) {
    using W = WavBytes;
    // Eight-bit samples are unsigned around 128, so 0 gives -1 and 255 gives 127/128. Wider
    // integers are signed and divided by half their range, which is why 32767 stays just below 1.
    // In the last case the three-byte LIST body is followed by a padding byte that the reader must
    // skip to find the format chunk; its data bytes 00 C0 are -16384, or -0.5.
    const std::vector<DecodeCase> cases = {
        {"8-bit mono", W::Riff({W::Chunk("fmt ", W::Format(1, 1, 8000, 8)), W::Chunk("data", Samples8({0, 128, 255}))}),
         1, 8000, {-1.0f, 0.0f, 127.0f / 128.0f}},
        {"16-bit stereo", W::Pcm16(2, 44100, {-32768, 16384, 0, 32767}), 2, 44100,
         {-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}},
        {"24-bit mono", W::Riff({W::Chunk("fmt ", W::Format(1, 1, 48000, 24)),
                                 W::Chunk("data", Samples24({-8388608, 4194304, -1}))}),
         1, 48000, {-1.0f, 0.5f, -1.0f / 8388608.0f}},
        {"32-bit integer mono", W::Riff({W::Chunk("fmt ", W::Format(1, 1, 22050, 32)),
                                         W::Chunk("data", Samples32({0x80000000u, 0x40000000u}))}),
         1, 22050, {-1.0f, 0.5f}},
        {"32-bit float stereo", W::Riff({W::Chunk("fmt ", W::Format(3, 2, 16000, 32)),
                                         W::Chunk("data", Samples32({FloatBits(0.25f), FloatBits(-0.75f)}))}),
         2, 16000, {0.25f, -0.75f}},
        {"extensible 16-bit after an odd-sized chunk",
         W::Riff({W::Chunk("LIST", Bytes{1, 2, 3}), W::Chunk("fmt ", ExtensibleFormat(1, 1, 8000, 16)),
                  W::Chunk("data", Bytes{0x00, 0xC0})}),
         1, 8000, {-0.5f}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneErrors errors;
        // The distance from the start of the table is the case's index, which gives each file its
        // own name; with a shared name the cache could hand back an earlier clip.
        AudioClip* clip = Load(std::string("clip ") + std::to_string(&c - cases.data()) + ".wav", c.file, errors);
        ASSERT_NE(clip, nullptr) << (errors.empty() ? "" : errors[0].ToString());
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->samples(), c.samples.size() / c.channels);
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.samples.size() / c.channels) / c.frequency);
        // Asserted before the loop, which indexes the decoded data by the expected count.
        ASSERT_EQ(clip->data().size(), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(clip->data()[i], c.samples[i]) << "sample " << i;
    }
}

TEST_F(WavLoadingTest, ClipIsNamedAfterItsFileAndCachedByPath) {
    SceneErrors errors;
    AudioClip* first = Load("door chime.wav", WavBytes::Pcm16(1, 8000, std::vector<int16_t>(8000)), errors);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "door chime");
    EXPECT_DOUBLE_EQ(first->length(), 1.0);
    // Getting the same pointer back shows that the second load reuses the clip and does not decode
    // the file again.
    EXPECT_EQ(AssetStore::Global().Load<AudioClip>(path, errors), first);
}

// Cuts the file but leaves its RIFF size as it was, so the header then claims more than is there.
Bytes Truncated(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// The size field takes bytes 4 to 7, lowest byte first, and counts everything after itself.
Bytes WithRiffSize(Bytes bytes, uint32_t size) {
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return bytes;
}

// Replaces bytes without growing the file, so `at` plus the length of `with` must stay within it.
Bytes Overwritten(Bytes bytes, size_t at, const Bytes& with) {
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// A broken file with the one error it must cause. The place has to match in full, the message only
// in part.
struct MalformedCase {
    const char* name;
    Bytes file;
    const char* place;
    const char* message;
};

TEST_F(WavLoadingTest, MalformedFilesAreRejectedNamingTheByteAtFault) {
    using W = WavBytes;
    // The file has 52 bytes: a 44-byte header and 8 bytes of samples, so its RIFF size is 44.
    const Bytes good = W::Pcm16(1, 8000, {1, 2, 3, 4});  // "fmt " at 12, its body at 20, "data" at 36
    const Bytes format = W::Chunk("fmt ", W::Format(1, 1, 8000, 16));
    // A file cut to 30 bytes already fails on its RIFF size. To reach the chunk check, the next
    // case sets that size to 22 (30 - 8); the format body then starts at byte 20 with 10 of its 16
    // bytes left. Faults in a format field are placed at the field itself: 20 for the encoding, 22
    // channels, 24 sample rate, 32 block size, 34 bits.
    const std::vector<MalformedCase> cases = {
        {"shorter than a RIFF header", Truncated(good, 6), "byte 0", "ends inside the RIFF header"},
        {"not RIFF", Overwritten(good, 0, {'R', 'I', 'F', 'X'}), "byte 0", "not a RIFF file"},
        {"not WAVE", Overwritten(good, 8, {'A', 'V', 'I', ' '}), "byte 8", "not WAVE"},
        {"header cut inside the format", Truncated(good, 30), "byte 4", "RIFF size claims 44 bytes"},
        {"format chunk larger than the file", WithRiffSize(Truncated(good, 30), 22), "byte 12",
         "chunk \"fmt \" claims 16 bytes but only 10 remain"},
        {"data chunk claiming 4 GB", W::Riff({format, W::Chunk("data", Bytes(8, 0), 0xFFFFFFFFu)}), "byte 36",
         "chunk \"data\" claims 4294967295 bytes but only 8 remain"},
        {"no format chunk", W::Riff({W::Chunk("data", Bytes(4, 0))}), "byte 12", "no \"fmt \" chunk"},
        {"no data chunk", W::Riff({format}), "byte 12", "no \"data\" chunk"},
        {"compressed encoding", W::Riff({W::Chunk("fmt ", W::Format(2, 1, 8000, 16)), W::Chunk("data", Bytes(4, 0))}),
         "byte 20", "unsupported sample encoding 2"},
        {"three channels", W::Riff({W::Chunk("fmt ", W::Format(1, 3, 8000, 16)), W::Chunk("data", Bytes(6, 0))}),
         "byte 22", "3 channels"},
        {"zero sample rate", W::Riff({W::Chunk("fmt ", W::Format(1, 1, 0, 16)), W::Chunk("data", Bytes(2, 0))}),
         "byte 24", "sample rate of 0"},
        {"12-bit samples", W::Riff({W::Chunk("fmt ", W::Format(1, 1, 8000, 12)), W::Chunk("data", Bytes(2, 0))}),
         "byte 34", "12-bit samples"},
        {"block size not fitting the samples", Overwritten(good, 32, {4, 0}), "byte 32", "block size of 4 bytes"},
        {"format chunk too short", W::Riff({W::Chunk("fmt ", Bytes(8, 0)), W::Chunk("data", Bytes(2, 0))}), "byte 12",
         "fewer than the 16"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneErrors errors;
        AudioClip* clip = Load(std::string("bad ") + std::to_string(&c - cases.data()) + ".wav", c.file, errors);
        EXPECT_EQ(clip, nullptr);
        // Loading must stop at the first fault and not pile up errors that follow from it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, path);
        EXPECT_EQ(errors[0].place, c.place);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

}  // namespace
