/*
 * Checks the generated sound files and the parsing of the speech program's output. The narration
 * and sound tests load clips through LoadGenerated, which resolves a path in the global AssetStore
 * and turns each reader error into a test failure, then measure them with Seconds and Peak. The
 * files must therefore be generated before these tests run. The stream test needs no files: it
 * encodes three samples in memory, overwrites the sizes in the header and parses the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "generators/SpeechSynth.h"
#include "generators/TextFile.h"
#include "generators/WavFile.h"
#include "platform/audio/WavReader.h"
#include "platform/core/AssetStore.h"

namespace {

std::optional<WavReader::Audio> LoadGenerated(const std::string& path) {
    SceneErrors errors;
    auto audio = WavReader::Read(AssetStore::Global().Resolve(path), path, errors);
    // ADD_FAILURE does not stop the test, so callers still have to check the optional before using
    // it.
    for (const auto& error : errors) ADD_FAILURE() << error.ToString();
    return audio;
}

double Seconds(const WavReader::Audio& audio) {
    // The samples of all channels share one vector, so 44100 samples in 2 channels at 22050 Hz
    // last 1 s. The cast comes first to keep both divisions in floating point.
    return static_cast<double>(audio.samples.size()) / audio.channels / audio.frequency;
}

float Peak(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0;
    // The end is cut to the vector's size, and an empty range gives 0.
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

}  // namespace

// Every narration key is spoken in both languages: mono clips the engine reads, of a
// length that fits their text, with sound in them.
TEST(Narration, EveryClipLoadsWithAPlausibleLength) {
    const auto list = nlohmann::json::parse(TextFile::Read(std::string(CABIN_SOURCE_DIR) + "/tools/narration.json"));
    // Every hot-spot key of both cabins and the tour's own moments have their words.
    for (const char* key : {"Food", "TV", "Partition", "Pillow", "Locker", "Seat", "Legroom", "noise", "humidity",
                            "Light", "SmartPhone", "Window", "welcome", "overview", "complete"})
        EXPECT_TRUE(list.contains(key)) << key;
    for (const auto& [key, texts] : list.items())
        for (const char* language : {"en", "zh"}) {
            const std::string path = "assets/generated/voice/" + std::string(language) + "/" + key + ".wav";
            auto audio = LoadGenerated(path);
            ASSERT_TRUE(audio) << path;
            EXPECT_EQ(audio->channels, 1) << path;
            // About 2 to 25 letters a second, whatever the language.
            const double letters = static_cast<double>(texts[language].get<std::string>().size()) /
                                   (std::string(language) == "zh" ? 3.0 : 1.0);
            // The text's size counts UTF-8 bytes, three for a common Chinese character, hence the
            // division for zh. Ten letters must last between 0.4 s and 6 s; the extra second above
            // leaves room for very short words.
            EXPECT_GT(Seconds(*audio), letters / 25) << path;
            EXPECT_LT(Seconds(*audio), letters / 2 + 1) << path;
            EXPECT_GT(Peak(audio->samples, 0, audio->samples.size()), 0.05f) << path;
        }
}

TEST(Sounds, EachSoundHasItsLengthAndFadesOut) {
    struct Case {
        const char* name;
        double low, high;
    };
    for (const Case& c : {Case{"click", 0.01, 0.1}, Case{"seen", 0.3, 1.0}, Case{"whoosh", 0.5, 1.5}}) {
        auto audio = LoadGenerated(std::string("assets/generated/sounds/") + c.name + ".wav");
        ASSERT_TRUE(audio) << c.name;
        EXPECT_GE(Seconds(*audio), c.low) << c.name;
        EXPECT_LE(Seconds(*audio), c.high) << c.name;
        const size_t n = audio->samples.size();
        const float peak = Peak(audio->samples, 0, n);
        EXPECT_GT(peak, 0.1f) << c.name;
        EXPECT_LT(peak, 0.99f) << c.name;  // not clipped
        // The last fiftieth of the clip, 200 samples of 10000, must stay below a tenth of the
        // peak.
        EXPECT_LT(Peak(audio->samples, n - n / 50, n), peak / 10) << c.name;  // no click at the end
    }
}

// The speech program's stream on a pipe carries placeholder sizes; the samples are what
// follows the data header.
TEST(SpeechStream, SamplesAfterThePlaceholderHeaderAreRead) {
    std::vector<uint8_t> bytes = WavFile::Encode({100, -200, 300}, 22050);
    // Offsets 4 and 40 hold the RIFF and data sizes. Stored low byte first, the four bytes read
    // 0x7FFFF000, far more than the 6 bytes of samples present.
    for (size_t at : {size_t{4}, size_t{40}}) {
        bytes[at] = 0x00;
        bytes[at + 1] = 0xF0;
        bytes[at + 2] = 0xFF;
        bytes[at + 3] = 0x7F;
    }
    const SpeechSynth::Speech speech = SpeechSynth::ParseStream(bytes);
    EXPECT_EQ(speech.frequency, 22050);
    EXPECT_EQ(speech.samples, (std::vector<int16_t>{100, -200, 300}));

    EXPECT_THROW(SpeechSynth::ParseStream({'R', 'I', 'F', 'F'}), std::runtime_error);
    EXPECT_THROW(SpeechSynth::VoiceFor("fr"), std::invalid_argument);
    EXPECT_THROW(SpeechSynth("/nonexistent/speech-program").Speak("en", "hello"), std::runtime_error);
}
