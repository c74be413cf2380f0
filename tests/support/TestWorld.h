#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"

/// A world for tests: a runtime on the manual clock (1/60 s frames), the log captured
/// and quiet, and helpers to step frames and to load scenes from JSON.
class TestWorld {
public:
    explicit TestWorld(double frameTime = 1.0 / 60.0) {
        Log::SetEcho(false);
        Log::Clear();
        auto clock = std::make_unique<ManualClock>(frameTime);
        clock_ = clock.get();
        runtime_ = std::make_unique<Runtime>(std::move(clock));
        scene_ = &runtime_->CreateScene("Test");
    }

    Runtime& runtime() { return *runtime_; }
    Scene& scene() { return *scene_; }
    ManualClock& clock() { return *clock_; }

    void step(int frames = 1) { runtime_->Step(frames); }
    /// Steps whole frames until at least `seconds` of game time have passed.
    void stepSeconds(double seconds) {
        double end = runtime_->time() + seconds - 1e-9;
        while (runtime_->time() < end) runtime_->Step();
    }

    SceneObject& create(const std::string& name,
                        SceneObject::TransformKind kind = SceneObject::TransformKind::Plain) {
        return scene_->Adopt(std::make_unique<SceneObject>(name, kind));
    }

    /// Loads a scene from JSON text and adds it; fails the test with every error.
    Scene& load(const std::string& json, const std::string& fileName = "test.json") {
        SceneLoader::Result result = SceneLoader::LoadText(json, fileName);
        if (!result.ok()) {
            std::string all;
            for (const auto& error : result.errors) all += error.ToString() + "\n";
            ADD_FAILURE() << "scene did not load:\n" << all;
            throw std::runtime_error("scene did not load");
        }
        return runtime_->AddScene(std::move(result.scene));
    }

    /// The errors of a scene that must not load.
    static SceneErrors errorsOf(const std::string& json, const std::string& fileName = "test.json") {
        return SceneLoader::LoadText(json, fileName).errors;
    }

private:
    ManualClock* clock_ = nullptr;
    std::unique_ptr<Runtime> runtime_;
    Scene* scene_ = nullptr;
};
