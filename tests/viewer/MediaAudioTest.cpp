/*
 * Checks audio mixing at two levels: SdlAudioMixer alone, and SdlAudioBackend opened on an SDL
 * device. The mixer tests start voices on tiny clips, pull a few interleaved stereo frames and
 * compare them with values worked out by hand, so time there moves only when Mix is called. The
 * device tests move time with Advance or by stepping the world. Each test sets up a TestWorld
 * before it makes a clip or scene object.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"
#include "viewer/SdlAudioBackend.h"
#include "viewer/SdlAudioMixer.h"

namespace {

constexpr int kRate = 1000;  // output frames per second in the mixer tests

// Clips default to mono at the mixer's own rate, so one clip frame gives one output frame and the
// expected samples can be read straight from `data`. Stereo data is interleaved, left first.
Ref<AudioClip> Clip(std::vector<float> data, int channels = 1, int frequency = kRate) {
    return Ref<AudioClip>(AudioClip::Create("clip", std::move(data), channels, frequency));
}

AudioBackend::VoiceStart VoiceOf(const Ref<AudioClip>& clip, bool loop = false) {
    AudioBackend::VoiceStart voice;
    voice.sourceName = "speaker";
    voice.clip = clip;
    voice.loop = loop;
    return voice;
}

/// The left and right samples of `frames` output frames.
struct Stereo {
    std::vector<float> left, right;
};

Stereo MixFrames(SdlAudioMixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2, 99.0f);  // Mix must overwrite, not add to, what is there
    mixer.Mix(out);
    Stereo result;
    for (size_t i = 0; i < frames; ++i) {
        result.left.push_back(out[2 * i]);
        result.right.push_back(out[2 * i + 1]);
    }
    return result;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
    // A fatal assertion leaves only this helper, not the calling test. It has to come first,
    // because the loop indexes `expected` by the size of `actual`.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ", frame " << i;
}

TEST(MediaAudioMixer, ScalesAndBalancesEachVoice) {
    TestWorld world;
    const Ref<AudioClip> mono = Clip(std::vector<float>(8, 0.5f));
    std::vector<float> pairs;
    for (int i = 0; i < 8; ++i) pairs.insert(pairs.end(), {0.4f, -0.2f});
    const Ref<AudioClip> stereo = Clip(pairs, 2);
    struct Case {
        const char* name;
        Ref<AudioClip> clip;
        float volume, scale;
        bool mute;
        float spatialBlend, pan;
        float left, right;
    };
    // Pan only lowers the far side, by pan times spatial blend. Half spatial and hard right leaves
    // 0.5 * (1 - 0.5) = 0.25 on the left and the full 0.5 on the right; a quarter left keeps the
    // stereo clip's 0.4 and turns -0.2 into -0.2 * 0.75 = -0.15. The one-shot row is 0.5 * 0.5 *
    // 0.5 = 0.125.
    const Case cases[] = {
        {"plain mono on both sides", mono, 1, 1, false, 0, 0, 0.5f, 0.5f},
        {"volume times one-shot scale", mono, 0.5f, 0.5f, false, 0, 0, 0.125f, 0.125f},
        {"muted", mono, 1, 1, true, 0, 0, 0, 0},
        {"stereo keeps its sides", stereo, 1, 1, false, 0, 0, 0.4f, -0.2f},
        {"a pan without spatial blend does nothing", mono, 1, 1, false, 0, 1, 0.5f, 0.5f},
        {"fully spatial, hard right", mono, 1, 1, false, 1, 1, 0, 0.5f},
        {"fully spatial, hard left", mono, 1, 1, false, 1, -1, 0.5f, 0},
        {"half spatial, hard right", mono, 1, 1, false, 0.5f, 1, 0.25f, 0.5f},
        {"fully spatial, a quarter left", stereo, 1, 1, false, 1, -0.25f, 0.4f, -0.15f},
    };
    for (const Case& c : cases) {
        // A new mixer for each case, since voices of an earlier case would be summed into this
        // one's samples.
        SdlAudioMixer mixer(kRate);
        AudioBackend::VoiceStart voice = VoiceOf(c.clip);
        voice.volume = c.volume;
        voice.volumeScale = c.scale;
        voice.mute = c.mute;
        voice.spatialBlend = c.spatialBlend;
        const auto id = mixer.Start(voice);
        mixer.SetPan(id, c.pan);
        const Stereo out = MixFrames(mixer, 4);
        ExpectSamples(out.left, std::vector<float>(4, c.left), std::string(c.name) + " (left)");
        ExpectSamples(out.right, std::vector<float>(4, c.right), std::string(c.name) + " (right)");
        EXPECT_NEAR(mixer.Position(id), 4.0 / kRate, 1e-9) << c.name << ": a muted voice moves on too";
    }
}

TEST(MediaAudioMixer, LoopingVoiceWrapsAroundAndOneThatDoesNotEndsWhereItsClipDoes) {
    TestWorld world;
    const Ref<AudioClip> clip = Clip({0.1f, 0.2f, 0.3f, 0.4f});
    SdlAudioMixer mixer(kRate);
    const auto looping = mixer.Start(VoiceOf(clip, true));
    // Ten frames from a four-frame clip are two whole passes and two frames more, which is why the
    // position below is 2 frames and not 10.
    Stereo out = MixFrames(mixer, 10);
    ExpectSamples(out.left, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}, "loop");
    EXPECT_TRUE(mixer.IsActive(looping));
    EXPECT_NEAR(mixer.Position(looping), 2.0 / kRate, 1e-9);

    // The voice keeps its place when the loop flag changes: clip frames 2 and 3 are still heard,
    // then it ends inside the buffer and the rest is silence.
    mixer.SetLoop(looping, false);
    out = MixFrames(mixer, 4);
    ExpectSamples(out.left, {0.3f, 0.4f, 0.0f, 0.0f}, "the rest after looping was switched off");
    EXPECT_FALSE(mixer.IsActive(looping));
    // The id of an ended voice may still be asked about; its position then reads 0.
    EXPECT_EQ(mixer.Position(looping), 0.0);

    // A clip that runs out exactly with the buffer is over at once.
    const auto once = mixer.Start(VoiceOf(clip));
    MixFrames(mixer, 4);
    EXPECT_FALSE(mixer.IsActive(once));
    EXPECT_EQ(mixer.activeVoices(), 0u);
}

TEST(MediaAudioMixer, ResamplesByClipRateAndPitch) {
    TestWorld world;
    // Each output frame moves half a clip frame, with linear interpolation in between: output
    // frame 1 reads at 0.5 and gives (0.0 + 0.2) / 2 = 0.1. Six output frames use up only 3 of the
    // 5 clip frames, so the clip's end plays no part.
    const Ref<AudioClip> ramp = Clip({0.0f, 0.2f, 0.4f, 0.6f, 0.8f}, 1, kRate / 2);
    SdlAudioMixer mixer(kRate);
    mixer.Start(VoiceOf(ramp));
    ExpectSamples(MixFrames(mixer, 6).left, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, "a clip at half the output rate");

    SdlAudioMixer fast(kRate);
    AudioBackend::VoiceStart voice = VoiceOf(Clip({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
    voice.pitch = 2;
    const auto id = fast.Start(voice);
    // Reads clip frames 0, 2 and 4. The next would be 6, past the last frame 5, so the fourth
    // output is silent and the voice is over.
    ExpectSamples(MixFrames(fast, 4).left, {0.0f, 0.2f, 0.4f, 0.0f}, "pitch 2 skips every other frame");
    EXPECT_FALSE(fast.IsActive(id));
}

TEST(MediaAudioMixer, PausedVoiceHoldsItsPlaceAndSeeksMoveIt) {
    TestWorld world;
    const Ref<AudioClip> clip = Clip({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    SdlAudioMixer mixer(kRate);
    AudioBackend::VoiceStart voice = VoiceOf(clip);
    // Offsets, seeks and positions are in seconds, written here as clip frames over the rate: this
    // voice starts at frame 2, the sample 0.3.
    voice.offset = 2.0 / kRate;
    const auto id = mixer.Start(voice);
    ExpectSamples(MixFrames(mixer, 1).left, {0.3f}, "started at its offset");
    mixer.SetPaused(id, true);
    ExpectSamples(MixFrames(mixer, 3).left, {0, 0, 0}, "paused");
    // One frame played from frame 2 leaves the voice at 3; the three paused frames add nothing.
    EXPECT_NEAR(mixer.Position(id), 3.0 / kRate, 1e-9);
    mixer.SetPaused(id, false);
    mixer.Seek(id, 1.0 / kRate);
    ExpectSamples(MixFrames(mixer, 2).left, {0.2f, 0.3f}, "after the seek");
    mixer.Seek(id, 1.0);  // past the end
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsActive(id));
}

TEST(MediaAudioMixer, SumsVoicesAndClipsTheSum) {
    TestWorld world;
    SdlAudioMixer mixer(kRate);
    mixer.Start(VoiceOf(Clip({0.25f, 0.7f, -0.9f})));
    mixer.Start(VoiceOf(Clip({0.25f, 0.7f, -0.9f, 0.3f})));
    // 0.7 + 0.7 = 1.4 and -0.9 - 0.9 = -1.8 are held to 1 and -1. In frame 3 the shorter voice has
    // ended, so 0.3 comes from the longer one alone.
    ExpectSamples(MixFrames(mixer, 5).left, {0.5f, 1.0f, -1.0f, 0.3f, 0.0f}, "two voices");
    EXPECT_EQ(mixer.activeVoices(), 0u);
}

TEST(MediaAudioMixer, DroppedClipEndsItsVoice) {
    TestWorld world;
    AudioClip& clip = AudioClip::Create("gone", std::vector<float>(100, 0.5f), 1, kRate);
    SdlAudioMixer mixer(kRate);
    const auto id = mixer.Start(VoiceOf(Ref<AudioClip>(clip)));
    // Destroyed while a voice still refers to it. The clip has 100 frames, so silence in the first
    // two cannot come from running out.
    Object::DestroyImmediate(&clip);
    ExpectSamples(MixFrames(mixer, 2).left, {0, 0}, "nothing of a destroyed clip");
    EXPECT_FALSE(mixer.IsActive(id));
}

TEST(MediaAudioBackend, PansBySideOfTheListener) {
    TestWorld world;
    SceneObject& listener = world.create("listener");
    listener.transform().SetPosition({1, 0, 1});
    listener.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x: its right is -z
    struct Case {
        Vector3 position;
        float pan;
    };
    // Height is left out and distance does not count. For (2, 7, 0) the offset is (1, 7, -1);
    // flattened and normalised, its share along the right (-z) is 1 / sqrt(2) = sqrt(0.5).
    // Straight ahead and straight behind both give 0, and so does a source right overhead, where
    // the flattened offset has no length to divide by.
    for (const Case& c : {Case{{1, 0, 0}, 1.0f}, Case{{1, 0, 3}, -1.0f}, Case{{5, 0, 1}, 0.0f}, Case{{-3, 0, 1}, 0.0f},
                          Case{{2, 7, 0}, std::sqrt(0.5f)}, Case{{1, 4, 1}, 0.0f}})
        EXPECT_NEAR(SdlAudioBackend::PanFor(listener.transform(), c.position), c.pan, 1e-5f)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
}

/// The device back end on SDL's dummy driver: no sound card, the same mixing.
class MediaAudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint has to come before the device is opened, as SDL picks its audio driver when
        // audio is initialised.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string error;
        backend_ = SdlAudioBackend::Open(error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use backend_
        // without checking it.
        ASSERT_TRUE(backend_) << error;
    }
    std::unique_ptr<SdlAudioBackend> backend_;
};

TEST_F(MediaAudioDevice, VoicesEndByTheClockItIsGiven) {
    TestWorld world;
    const int rate = backend_->sampleRate();
    const Ref<AudioClip> clip = Clip(std::vector<float>(static_cast<size_t>(rate) / 2, 0.25f), 1, rate);  // 0.5 s
    backend_->Advance(10.0);  // the clock starts here; no time has passed yet
    const auto once = backend_->Start(VoiceOf(clip));
    const auto looping = backend_->Start(VoiceOf(clip, true));
    backend_->Advance(10.3);
    EXPECT_TRUE(backend_->IsActive(once));
    EXPECT_NEAR(backend_->Position(once), 0.3, 1e-3);
    backend_->Advance(10.6);
    EXPECT_FALSE(backend_->IsActive(once)) << "ran out 0.5 s after it started";
    EXPECT_TRUE(backend_->IsActive(looping));
    // The looping voice has run 0.6 s through a 0.5 s clip, so it is 0.1 s into its second pass.
    EXPECT_NEAR(backend_->Position(looping), 0.1, 1e-3);
    EXPECT_NEAR(static_cast<double>(backend_->framesMixed()), 0.6 * rate, 1.0);
    backend_->Advance(10.5);  // a clock that goes back plays nothing
    EXPECT_NEAR(backend_->Position(looping), 0.1, 1e-3);
}

TEST_F(MediaAudioDevice, PlaysAudioSourcesBehindTheMixerAndPansSpatialOnesByTheirObjects) {
    TestWorld world;
    std::vector<std::string> located;
    backend_->SetLocate([&](const std::string& source) -> std::optional<float> {
        located.push_back(source);
        return 1.0f;
    });
    // Ownership passes to the AudioMixer service, so backend_ must not be used from here on. The
    // cast below holds because this very back end was just installed.
    world.runtime().Service<AudioMixer>().SetBackend(std::move(backend_));
    SdlAudioBackend& device = static_cast<SdlAudioBackend&>(world.runtime().Service<AudioMixer>().backend());

    SceneObject& speaker = world.create("speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    source.SetSpatialBlend(1);
    source.SetClip(Clip(std::vector<float>(static_cast<size_t>(device.sampleRate()) / 4, 0.5f), 1, device.sampleRate()));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    world.stepSeconds(0.1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1, 0.02);
    world.stepSeconds(0.2);
    EXPECT_FALSE(source.isPlaying()) << "a quarter-second clip is over after 0.3 s";
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(located.empty());
    EXPECT_EQ(located.front(), "speaker");
}

}  // namespace
