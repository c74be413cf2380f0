#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Color32.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "support/TestWorld.h"
#include "viewer/GlFrameEnd.h"
#include "viewer/GlRenderBackend.h"
#include "viewer/ViewerWindow.h"

/// Pictures drawn offscreen (SDL's offscreen driver, EGL on the software renderer): no
/// display is needed. The GL back end draws the world's frames and finishes each picture
/// at the end of the frame, as in the viewer. The window outlives the world, whose back
/// end frees its GL objects while the context is still there.
class GlPictureFixture : public ::testing::Test {
protected:
    GlPictureFixture(int width = 64, int height = 48) : width_(width), height_(height) {}

    void SetUp() override {
        std::string error;
        window_ = ViewerWindow::Open({"test", width_, height_, true, false}, error);
        if (!window_) GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
        world_ = std::make_unique<TestWorld>();
        Screen::SetSize(window_->width(), window_->height());
        auto backend = std::make_unique<GlRenderBackend>(window_->gles());
        ASSERT_TRUE(backend->ready()) << backend->error();
        backend_ = backend.get();
        Runtime& runtime = world_->runtime();
        runtime.Service<RenderService>().SetBackend(std::move(backend));
        runtime.Service<GlFrameEnd>();
    }

    void TearDown() override {
        RenderSettings::SetSkybox(nullptr);
        world_.reset();
        Screen::SetSize(1920, 1080);
        Screen::SetBrightness(1.0f);
    }

    int width() const { return window_->width(); }
    int height() const { return window_->height(); }

    Camera& AddCamera(CameraClearFlags clear, const Color& background = Color::black()) {
        Camera& camera = world_->create("Camera").AddComponent<Camera>();
        camera.clearFlags = clear;
        camera.backgroundColor = background;
        return camera;
    }

    Material& MaterialOf(const char* shader, const Color& colour) {
        auto& material = AssetStore::Global().Create<Material>(Shader::Find(shader));
        material.SetColor(colour);
        return material;
    }

    MeshRenderer& AddShape(PrimitiveType shape, const Vector3& position, Material& material) {
        SceneObject& object = world_->create("Shape");
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().primitive = shape;
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(&material);
        return renderer;
    }

    /// Renders one frame and reads the picture (bottom row first).
    std::vector<Color32> Frame() {
        world_->step();
        return window_->ReadPixels();
    }
    Color32 At(const std::vector<Color32>& pixels, int x, int y) const { return pixels[y * window_->width() + x]; }

    /// Whether the pixel is black within a little (the lens pass leaves uncovered parts black).
    static bool IsBlack(const Color32& pixel) { return pixel.r < 4 && pixel.g < 4 && pixel.b < 4; }

    static ::testing::AssertionResult Near(const Color32& actual, const Color& expected, int tolerance = 2) {
        const Color32 want = Color32::FromColor(expected);
        const int channels[3][2] = {{actual.r, want.r}, {actual.g, want.g}, {actual.b, want.b}};
        for (const auto& channel : channels)
            if (std::abs(channel[0] - channel[1]) > tolerance)
                return ::testing::AssertionFailure()
                       << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") where ("
                       << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ") was expected";
        return ::testing::AssertionSuccess();
    }

    int width_;
    int height_;
    std::unique_ptr<ViewerWindow> window_;
    std::unique_ptr<TestWorld> world_;
    GlRenderBackend* backend_ = nullptr;
};
