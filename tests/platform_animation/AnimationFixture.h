#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/animation/StateMachineBehaviourFactory.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector2.h"
#include "support/TestWorld.h"

/// What the journal behaviours saw, in order: "a1 enter Idle L0".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

/// Writes every call it receives to the journal under its label.
class JournalBehaviour : public StateMachineBehaviour {
public:
    std::string label;
    bool recordUpdates = false;
    int enabledNotices = 0;  // run-time state, not scene data

    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layer) override { note("enter", state, layer); }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int layer) override { note("exit", state, layer); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& state, int layer) override {
        if (recordUpdates) note("update", state, layer);
    }
    void OnAnimatorEnabled(Animator&) override { ++enabledNotices; }

    static void Reflect(TypeBuilder<JournalBehaviour>& type) {
        type.field("label", &JournalBehaviour::label).field("recordUpdates", &JournalBehaviour::recordUpdates);
    }

private:
    void note(const char* what, const AnimatorStateInfo& state, int layer) {
        Journal().push_back(label + " " + what + " " + state.name + " L" + std::to_string(layer));
    }
};

/// A record held in a list by DataBehaviour.
struct CueEntry {
    std::string parameterName;
    AnimatorControllerParameterType kind = AnimatorControllerParameterType::Bool;
    float value = 0.1f;

    static void Reflect(TypeBuilder<CueEntry>& type) {
        type.field("parameterName", &CueEntry::parameterName)
            .field("kind", &CueEntry::kind)
            .field("value", &CueEntry::value);
    }
};

/// A behaviour with one field of every kind that controller files set.
class DataBehaviour : public StateMachineBehaviour {
public:
    std::string targetName;
    float delay = 0.5f;
    int repeats = 0;
    bool oneShot = false;
    AnimatorControllerParameterType kind = AnimatorControllerParameterType::Bool;
    Vector2 range{1, 1};
    std::vector<CueEntry> cues;
    std::vector<std::string> ignored;
    Ref<AnimatorController> controller;

    static void Reflect(TypeBuilder<DataBehaviour>& type) {
        type.field("targetName", &DataBehaviour::targetName)
            .field("delay", &DataBehaviour::delay)
            .field("repeats", &DataBehaviour::repeats)
            .field("oneShot", &DataBehaviour::oneShot)
            .field("kind", &DataBehaviour::kind)
            .field("range", &DataBehaviour::range)
            .field("cues", &DataBehaviour::cues)
            .field("ignored", &DataBehaviour::ignored)
            .field("controller", &DataBehaviour::controller);
    }
};

/// A world with the animation types registered, a journal, and controllers read from
/// text (owned here) or written to files in a directory of this test.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        RegisterAnimationTypes();
        RegisterBehaviour<JournalBehaviour>("Test::JournalBehaviour");
        TypeRegistry::Global().Add<CueEntry>("CueEntry");
        RegisterBehaviour<DataBehaviour>("DataBehaviour");
        Journal().clear();
        static std::atomic<int> counter{0};
        directory_ = std::filesystem::temp_directory_path() /
                     ("cabin-animation-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(directory_);
    }
    ~AnimationTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    /// A controller read from text; the test fails with its errors when it has any.
    AnimatorController& controller(const std::string& json) {
        SceneErrors errors;
        std::unique_ptr<AnimatorController> read = AnimatorControllerReader::Read(json, "test.controller.json", errors);
        for (const SceneError& error : errors) ADD_FAILURE() << error.ToString();
        if (!read) throw std::runtime_error("controller did not load");
        controllers_.push_back(std::move(read));
        return *controllers_.back();
    }

    /// An animator on a new object, running the controller.
    Animator& animatorWith(AnimatorController& controller, const std::string& name = "animated") {
        Animator& animator = world.create(name).AddComponent<Animator>();
        animator.runtimeAnimatorController = &controller;
        return animator;
    }

    /// The absolute path of a file in this test's directory.
    std::string pathOf(const std::string& name) const { return (directory_ / name).string(); }
    /// Writes a file into this test's directory; returns its absolute path.
    std::string writeFile(const std::string& name, const std::string& text) {
        std::ofstream(pathOf(name)) << text;
        return pathOf(name);
    }

    static std::string state(Animator& animator, int layer = 0) {
        return animator.GetCurrentAnimatorStateInfo(layer).name;
    }

    static size_t warningsContaining(const std::string& fragment) {
        size_t count = 0;
        for (const std::string& line : Log::Texts(Log::Level::Warning))
            count += line.find(fragment) != std::string::npos;
        return count;
    }

private:
    std::vector<std::unique_ptr<AnimatorController>> controllers_;  // outlive the world's animators
    std::filesystem::path directory_;

protected:
    TestWorld world;
};
