/*
 * Drives audio sources through a TestWorld frame by frame and checks the playback records that the
 * headless backend keeps for them. Most tests put a source on a named object, give it a silent
 * clip, step the world, and then look up the records by the object's name. Sound lengths are
 * compared with stepped frames, so a test can say exactly in which frame a clip runs out. Records
 * cover the whole world, so a test that counts them gives each source a name of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

using Outcome = PlaybackRecord::Outcome;
// Seconds of real time that one world.step() adds; three steps after a start at t0 is t0 + 0.05.
constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAudioTypes(); }
    // The store is global and outlives the fixture, so it is emptied after each test. The world is
    // a member and still exists at this point, since it is destroyed only after TearDown().
    void TearDown() override { AssetStore::Global().Clear(); }

    /// A silent clip; lengths are chosen off the frame grid so that no end falls on a frame.
    AudioClip& Clip(const std::string& name, double seconds) {
        // One channel at 1000 samples per second makes one sample one millisecond. Adding 0.5
        // rounds to the nearest sample before the cast cuts the fraction: 0.504 s becomes 504
        // samples even if the product falls just below 504.
        return AudioClip::Create(name, static_cast<uint64_t>(seconds * 1000.0 + 0.5), 1, 1000);
    }

    // The object's name is also the key under which recordsOf() finds what this source played.
    AudioSource& Source(const std::string& name) {
        AudioSource& source = world.create(name).AddComponent<AudioSource>();
        return source;
    }

    HeadlessAudioBackend& heard() {
        // The cast to a reference throws std::bad_cast if the mixer runs on another backend, so a
        // wrong setup fails here and not in a later check.
        return dynamic_cast<HeadlessAudioBackend&>(world.runtime().Service<AudioMixer>().backend());
    }
    std::vector<const PlaybackRecord*> recordsOf(const std::string& source) { return heard().RecordsOf(source); }

    TestWorld world;
};

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
    AudioSource& source = Source("speaker");
    AudioClip& music = Clip("music", 2.004);
    AudioClip& chime = Clip("chime", 0.504);
    AudioClip& knock = Clip("knock", 0.304);
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    // Six frames are 0.1 s, so the chime starts at 0.1 s and the knock at 0.2 s after the music.
    // At 0.3 s, when the records are read, all three still sound.
    world.step(6);
    source.PlayOneShot(chime);
    world.step(6);
    source.PlayOneShot(knock, 0.5f);
    const double knockStart = world.runtime().realtimeSinceStartup();
    world.step(6);

    // One-shots must leave the source's own clip in place.
    EXPECT_EQ(source.clip(), &music);
    EXPECT_TRUE(source.isPlaying());
    std::vector<const PlaybackRecord*> records = recordsOf("speaker");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->clip, "music");
    EXPECT_FALSE(records[0]->oneShot);
    EXPECT_TRUE(records[0]->loop);
    EXPECT_EQ(records[1]->clip, "chime");
    EXPECT_TRUE(records[1]->oneShot);
    EXPECT_EQ(records[2]->clip, "knock");
    EXPECT_FLOAT_EQ(records[2]->volumeScale, 0.5f);
    for (const PlaybackRecord* record : records) EXPECT_TRUE(record->playing()) << record->clip;

    // The clock reaches 0.7 s: the chime ended at 0.604 s and the knock at 0.504 s, while the
    // music has not even reached its first wrap at 2.004 s.
    world.step(24);  // both one-shots run out; the looping clip goes on
    EXPECT_EQ(records[1]->outcome, Outcome::Ended);
    EXPECT_NEAR(records[1]->endTime, records[1]->startTime + 0.504, 1e-9);
    EXPECT_EQ(records[2]->outcome, Outcome::Ended);
    EXPECT_NEAR(records[2]->endTime, knockStart + 0.304, 1e-9);
    EXPECT_TRUE(records[0]->playing());
    EXPECT_TRUE(source.isPlaying());
}

// One combination of pitch and game time scale, with the frame in which the clip must be over.
struct EndCase {
    const char* name;
    float pitch;
    float timeScale;
    // The length in frames, rounded up: 1.008 s is 60.48 frames, so 61; at double pitch 0.504 s is
    // 30.24 frames, so 31. The time scale has no part in it.
    int framesToEnd;  // frames after Play() until the clip has run out
};

TEST_F(AudioSourceTest, ClipThatDoesNotLoopEndsByItsLengthInRealTime) {
    // 1.008 s of clip: at 60 frames per second it is still playing after 60 frames.
    const std::vector<EndCase> cases = {
        {"normal pitch", 1.0f, 1.0f, 61},
        {"double pitch", 2.0f, 1.0f, 31},
        {"game time stopped", 1.0f, 0.0f, 61},
        {"game time slowed", 1.0f, 0.25f, 61},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("source ") + c.name;
        AudioSource& source = Source(name);
        source.SetClip(Clip("line", 1.008));
        source.SetPitch(c.pitch);
        Time::SetTimeScale(c.timeScale);
        source.Play();
        const double start = world.runtime().realtimeSinceStartup();
        // Stopping one frame short checks the end from both sides: still playing here, finished
        // after one more step.
        world.step(c.framesToEnd - 1);
        EXPECT_TRUE(source.isPlaying());
        world.step();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_FLOAT_EQ(source.time(), 0.0f);
        std::vector<const PlaybackRecord*> records = recordsOf(name);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]->outcome, Outcome::Ended);
        // The record holds the moment the samples ran out, not the frame that noticed it. At
        // double pitch that is 0.504 s after the start, though frame 31 falls at about 0.517 s.
        EXPECT_NEAR(records[0]->endTime, start + 1.008 / c.pitch, 1e-9);
        // The scale is set through Time and not through this world, so it is put back after each
        // case and the last value of 0.25 does not stay behind.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(AudioSourceTest, LoopingClipWrapsUntilStopped) {
    AudioSource& source = Source("hum");
    source.SetClip(Clip("hum", 0.404));
    source.SetLoop(true);
    source.Play();
    world.step(60);
    ASSERT_TRUE(source.isPlaying());
    const PlaybackRecord& record = *recordsOf("hum").at(0);
    // In 1.0 s a clip of 0.404 s wraps at 0.404 s and 0.808 s, which leaves it 0.192 s into its
    // third pass.
    EXPECT_EQ(record.loops, 2);
    EXPECT_NEAR(source.time(), 1.0 - 2 * 0.404, 1e-4);
    source.Stop();
    // The record is read again through the same reference, so the backend must update it in place
    // when the source stops.
    EXPECT_EQ(record.outcome, Outcome::Stopped);
    EXPECT_NEAR(record.endTime, world.runtime().realtimeSinceStartup(), 1e-12);
}

TEST_F(AudioSourceTest, EveryWayOfStoppingEndsTheClipAndItsOneShots) {
    // Each entry pairs a label, also used in the object's name, with an action that must silence
    // the source.
    const std::vector<std::pair<const char*, std::function<void(AudioSource&)>>> ways = {
        {"Stop", [](AudioSource& source) { source.Stop(); }},
        {"disable", [](AudioSource& source) { source.SetEnabled(false); }},
        {"deactivate", [](AudioSource& source) { source.sceneObject().SetActive(false); }},
        {"destroy", [](AudioSource& source) { Object::DestroyImmediate(&source.sceneObject()); }},
    };
    for (const auto& [way, stop] : ways) {
        SCOPED_TRACE(way);
        const std::string name = std::string("source ") + way;
        AudioSource& source = Source(name);
        // All three sounds last far longer than the nine frames of a case, so an Ended outcome
        // cannot come about by itself.
        source.SetClip(Clip("long", 5.004));
        source.Play();
        source.PlayOneShot(Clip("first", 3.004));
        world.step(3);
        source.PlayOneShot(Clip("second", 3.004));
        world.step(3);
        // Taken before the stop and compared after three more frames, so an end time noted only in
        // a later frame would be at least 1/60 s off and fail.
        const double stoppedAt = world.runtime().realtimeSinceStartup();
        stop(source);
        world.step(3);

        // Looked up by name, because after the "destroy" case the source reference no longer
        // refers to a live object.
        std::vector<const PlaybackRecord*> records = recordsOf(name);
        ASSERT_EQ(records.size(), 3u);
        for (const PlaybackRecord* record : records) {
            EXPECT_EQ(record->outcome, Outcome::Stopped) << record->clip;
            EXPECT_NEAR(record->endTime, stoppedAt, 1e-12) << record->clip;
        }
    }
    // Covers all four cases together, as they share one world.
    EXPECT_EQ(heard().activeVoices(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseResumesIt) {
    AudioSource& source = Source("narrator");
    source.SetClip(Clip("story", 1.008));
    source.Play();
    world.step(30);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    world.step(120);
    // The two seconds spent paused do not count: the position is still that of the 30 frames
    // played before.
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
    source.UnPause();
    // Thirty more frames bring the position to 1.0 s, just short of the 1.008 s length, so the
    // next frame must end it.
    world.step(30);
    EXPECT_TRUE(source.isPlaying());
    world.step(1);
    EXPECT_FALSE(source.isPlaying());

    // A time set while stopped is where the next Play() starts; Play() after that starts over.
    source.SetTime(0.9f);
    source.Play();
    world.step(6);
    EXPECT_TRUE(source.isPlaying());
    world.step(1);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    world.step(6);
    // Six frames from the beginning give 0.1 s; had the earlier start time been kept, the position
    // would be 1.0 s.
    EXPECT_NEAR(source.time(), 0.1, 1e-6);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndItsChangesAreRecorded) {
    AudioSource& source = Source("fader");
    source.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetClip(Clip("loop", 4.004));
    source.Play();
    source.SetVolume(0.0f);  // in the frame it started: the start volume stays in the history
    world.step();
    source.SetVolume(0.25f);
    source.SetVolume(0.5f);  // two changes in one frame: the last counts
    world.step();
    source.SetVolume(0.5f);  // no change
    world.step();
    source.SetVolume(-3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    world.step();
    // Muting is recorded as a change of its own although the volume stays at 0.
    source.SetMute(true);

    const PlaybackRecord& record = *recordsOf("fader").at(0);
    ASSERT_EQ(record.volumes.size(), 5u);
    const double t0 = record.startTime;
    // The times follow the steps: 0.25 is replaced by 0.5 one frame in, the repeated 0.5 two
    // frames in adds no entry, -3 is clamped to 0 three frames in, and the mute comes four frames
    // in.
    const std::vector<std::pair<double, float>> expected = {
        {t0, 1.0f}, {t0, 0.0f}, {t0 + kFrame, 0.5f}, {t0 + 3 * kFrame, 0.0f}, {t0 + 4 * kFrame, 0.0f}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(record.volumes[i].time, expected[i].first, 1e-9) << i;
        EXPECT_FLOAT_EQ(record.volumes[i].volume, expected[i].second) << i;
    }
    // The last two entries have the same volume, so only the mute flag tells them apart.
    EXPECT_FALSE(record.volumes[3].mute);
    EXPECT_TRUE(record.volumes[4].mute);
    EXPECT_FLOAT_EQ(record.startVolume(), 1.0f);
}

TEST_F(AudioSourceTest, LongFadesKeepABoundedHistoryWithTheStartAndTheLatest) {
    AudioSource& source = Source("fade");
    source.SetClip(Clip("bed", 60.004));
    source.Play();
    // Every pass changes the volume in a frame of its own, so twice the limit of changes is
    // offered and entries have to be dropped.
    const int steps = 2 * static_cast<int>(HeadlessAudioBackend::kVolumeHistoryLimit);
    for (int i = 1; i <= steps; ++i) {
        source.SetVolume(1.0f - static_cast<float>(i) / static_cast<float>(steps));
        world.step();
    }
    const PlaybackRecord& record = *recordsOf("fade").at(0);
    EXPECT_EQ(record.volumes.size(), HeadlessAudioBackend::kVolumeHistoryLimit);
    // Whatever is dropped in between, the first entry (1.0) and the newest (1 - steps/steps = 0)
    // must survive.
    EXPECT_FLOAT_EQ(record.startVolume(), 1.0f);
    EXPECT_FLOAT_EQ(record.lastVolume(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAClipFromSceneDataWhenEnabled) {
    TempDirectory directory;
    const std::string wav = directory.file("welcome.wav");
    // 2004 samples at 1000 per second last 2.004 s.
    WavBytes::Write(wav, WavBytes::Pcm16(1, 1000, std::vector<int16_t>(2004)));
    // The raw string is closed and reopened around the path to splice it into the JSON. The first
    // object leaves playOnAwake out and must play, so on is the default. Its volume of 3 shows
    // that scene data is clamped like SetVolume().
    world.load(R"({"name": "cabin", "objects": [
        {"name": "greeter", "components": [{"type": "AudioSource", "clip": ")" + wav + R"(", "volume": 3}]},
        {"name": "quiet", "components": [{"type": "AudioSource", "clip": ")" + wav + R"(", "playOnAwake": false}]}
    ]})");
    AudioSource* greeter = SceneObject::Find("greeter")->GetComponent<AudioSource>();
    ASSERT_NE(greeter, nullptr);
    EXPECT_TRUE(greeter->isPlaying());
    EXPECT_FLOAT_EQ(greeter->volume(), 1.0f);
    ASSERT_EQ(recordsOf("greeter").size(), 1u);
    EXPECT_EQ(recordsOf("greeter")[0]->clip, "welcome");
    EXPECT_TRUE(recordsOf("quiet").empty());

    // Enabling again plays again; a source without a clip plays nothing.
    greeter->SetEnabled(false);
    greeter->SetEnabled(true);
    // A new enable opens a second record; it does not continue the first.
    EXPECT_EQ(recordsOf("greeter").size(), 2u);
    Source("empty");
    world.step();
    EXPECT_TRUE(recordsOf("empty").empty());
}

TEST_F(AudioSourceTest, SceneWithABrokenClipReportsTheClipFileAndByte) {
    TempDirectory directory;
    const std::string wav = directory.file("broken.wav");
    // Six bytes end before the RIFF header is complete, a fault reported at byte 0.
    WavBytes::Write(wav, std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0});
    SceneErrors errors = TestWorld::errorsOf(R"({"name": "cabin", "objects": [
        {"name": "greeter", "components": [{"type": "AudioSource", "clip": ")" + wav + R"("}]}]})");
    // Must come before the message below, which reads errors[0].
    ASSERT_FALSE(errors.empty());
    bool named = false;
    // One error has to carry both the file path and the byte; the two spread over separate errors
    // would not pass.
    for (const SceneError& error : errors)
        named = named || (error.ToString().find(wav) != std::string::npos &&
                          error.ToString().find("byte 0") != std::string::npos);
    EXPECT_TRUE(named) << errors[0].ToString();
}

TEST_F(AudioSourceTest, DisabledSourceAndMissingClipPlayNothing) {
    AudioSource& source = Source("off");
    // Without this, enabling the source again below would play "ping" and leave a record, which
    // the last check forbids.
    source.SetPlayOnAwake(false);
    source.SetClip(Clip("ping", 0.504));
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(Clip("pong", 0.504));
    EXPECT_TRUE(Log::Contains("a disabled audio source cannot play"));
    source.SetEnabled(true);
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(Log::Contains("PlayOneShot without a clip"));
    // The source is enabled by now, so only the missing clip keeps Play() silent.
    source.SetClip(nullptr);
    source.Play();
    world.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(recordsOf("off").empty());
}

}  // namespace
