#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "narration/NarrationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

/// A world with the narration types registered, a directory of this test for WAV and
/// controller files, and helpers for objects, sources and what the headless mixer heard.
class NarrationTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    NarrationTest() {
        RegisterNarrationTypes();
        static std::atomic<int> counter{0};
        directory_ = std::filesystem::temp_directory_path() /
                     ("cabin-narration-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(directory_);
    }
    ~NarrationTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    /// Writes a silent mono WAV file of `seconds` (at 1 kHz); returns its absolute path.
    /// The clip loaded from it is named `name`.
    std::string wav(const std::string& name, double seconds) {
        const auto samples = static_cast<uint32_t>(seconds * 1000.0 + 0.5);
        std::vector<char> bytes;
        auto put = [&](uint32_t value, int size) {
            for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
        tag("RIFF");
        put(36 + samples * 2, 4);
        tag("WAVE");
        tag("fmt ");
        put(16, 4);
        put(1, 2);     // PCM
        put(1, 2);     // mono
        put(1000, 4);  // frames per second
        put(2000, 4);  // bytes per second
        put(2, 2);     // bytes per frame
        put(16, 2);    // bits per sample
        tag("data");
        put(samples * 2, 4);
        bytes.resize(bytes.size() + samples * 2, 0);
        const std::string path = pathOf(name + ".wav");
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    /// Writes a controller file and loads it through the asset store; the test fails
    /// with the file's errors when it has any.
    AnimatorController& controllerFile(const std::string& name, const std::string& json) {
        const std::string path = controllerPath(name);
        std::ofstream(path) << json;
        SceneErrors errors;
        AnimatorController* asset = AssetStore::Global().Load<AnimatorController>(path, errors);
        for (const SceneError& error : errors) ADD_FAILURE() << error.ToString();
        if (!asset) throw std::runtime_error("controller did not load: " + path);
        return *asset;
    }
    std::string controllerPath(const std::string& name) const { return pathOf(name + ".controller.json"); }

    /// An animator on `object` running `controller`, set up at once.
    static Animator& animate(SceneObject& object, AnimatorController& controller) {
        Animator& animator = object.AddComponent<Animator>();
        animator.runtimeAnimatorController = &controller;
        animator.parameterCount();  // binds the controller: behaviours are made and enabled
        return animator;
    }

    SceneObject& childOf(SceneObject& parent, const std::string& name) {
        SceneObject& child = world.create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    /// A run-time clip of `seconds` (1 kHz mono).
    static AudioClip& clip(const std::string& name, double seconds) {
        return AudioClip::Create(name, static_cast<uint64_t>(seconds * 1000.0 + 0.5), 1, 1000);
    }

    /// Starts `clip` looping on `source`, as an earlier narration would.
    static void keepBusy(AudioSource& source, AudioClip& clip) {
        source.SetClip(&clip);
        source.SetLoop(true);
        source.Play();
    }

    HeadlessAudioBackend& heard() {
        return dynamic_cast<HeadlessAudioBackend&>(world.runtime().Service<AudioMixer>().backend());
    }
    /// Every record of one clip, oldest first.
    std::vector<const PlaybackRecord*> recordsOfClip(const std::string& clipName) {
        std::vector<const PlaybackRecord*> found;
        for (const PlaybackRecord& record : heard().records())
            if (record.clip == clipName) found.push_back(&record);
        return found;
    }

    static bool logged(Log::Level level, const std::string& fragment) {
        for (const std::string& line : Log::Texts(level))
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::string pathOf(const std::string& name) const { return (directory_ / name).string(); }

private:
    std::filesystem::path directory_;

protected:
    TestWorld world;
};
