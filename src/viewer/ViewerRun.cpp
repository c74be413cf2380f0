#include "viewer/ViewerRun.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/InputService.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderService.h"
#include "platform/video/VideoService.h"
#include "viewer/FfmpegVideoBackend.h"
#include "viewer/GlFrameEnd.h"
#include "viewer/GlRenderBackend.h"
#include "viewer/SdlAudioBackend.h"
#include "viewer/SdlInput.h"
#include "viewer/SdlSensorGyro.h"
#include "viewer/ViewerWindow.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kMaxSide = 8192;

bool LoadStart(Runtime& runtime, const ViewerRun::Options& options) {
    SceneManager& scenes = runtime.Service<SceneManager>();
    scenes.SetBuildList(options.buildList);
    Log::Info("Scene Name: " + options.startScene);
    return scenes.LoadScene(options.startScene);
}

/// Puts the window's GL back end behind the runtime's rendering; false (reported) when
/// its programs could not be built.
bool UseWindow(Runtime& runtime, const ViewerWindow& window) {
    Screen::SetSize(window.width(), window.height());
    auto backend = std::make_unique<GlRenderBackend>(window.gles());
    if (!backend->ready()) {
        std::fprintf(stderr, "cabin-tour: %s\n", backend->error().c_str());
        return false;
    }
    runtime.Service<RenderService>().SetBackend(std::move(backend));
    runtime.Service<GlFrameEnd>();
    return true;
}

/// Video players decode their media files (also in screenshot runs, so that a panel shows
/// its picture).
void UseVideoDecoder(Runtime& runtime) {
    runtime.Service<VideoService>().SetBackend(std::make_unique<FfmpegVideoBackend>());
}

/// The devices of a run on the real clock: the sound output, and the phone's gyroscope
/// where there is one (nullptr otherwise: the desktop stand-in of SdlInput stays).
std::unique_ptr<SdlSensorGyro> UseMediaDevices(Runtime& runtime) {
    std::string error;
    if (std::unique_ptr<SdlAudioBackend> audio = SdlAudioBackend::Open(error))
        runtime.Service<AudioMixer>().SetBackend(std::move(audio));
    else
        Log::Warning("viewer: " + error + "; the tour runs without sound");
    auto* device = dynamic_cast<DeviceInput*>(&runtime.Service<InputService>().source());
    return device ? SdlSensorGyro::Open(*device) : nullptr;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

bool ViewerRun::ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2) return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

int ViewerRun::FramesUntil(double seconds) {
    // A hair under a whole frame still counts as that frame (decimal seconds are inexact).
    return std::max(1, static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6)));
}

int ViewerRun::Windowed(const Options& options) {
    std::string error;
    // The window outlives the runtime, whose back end frees its GL objects in the context.
    std::unique_ptr<ViewerWindow> window = ViewerWindow::Open({"Cabin tour", options.width, options.height}, error);
    if (!window) {
        std::fprintf(stderr, "cabin-tour: %s\n", error.c_str());
        return 1;
    }
    Runtime runtime(std::make_unique<SteadyClock>());
    runtime.targetFrameRate = 60;
    if (!UseWindow(runtime, *window)) return 1;
    SdlInput input(runtime.Service<InputService>().Use<DeviceInput>());
    UseVideoDecoder(runtime);
    const std::unique_ptr<SdlSensorGyro> gyro = UseMediaDevices(runtime);
    if (!LoadStart(runtime, options)) return 1;
    std::printf("viewer: %s\n", window->glDescription().c_str());

    while (window->PumpEvents(&input)) {
        const uint64_t started = SDL_GetTicks64();
        Screen::SetSize(window->width(), window->height());
        runtime.Step();
        window->Present();
        // Without vsync the frame rate is held at the target by waiting out the frame.
        const uint64_t spent = SDL_GetTicks64() - started;
        if (SDL_GL_GetSwapInterval() == 0 && spent < 1000 / 60) SDL_Delay(static_cast<uint32_t>(1000 / 60 - spent));
    }
    return 0;
}

int ViewerRun::Screenshot(const Options& options) {
    std::string error;
    // On a display the picture comes from its GL (GLX or EGL on X); without one, offscreen.
    const bool onDisplay = ViewerWindow::HasDisplay();
    ViewerWindow::Options windowOptions{"Cabin tour", options.width, options.height, !onDisplay, false, onDisplay};
    std::unique_ptr<ViewerWindow> window = ViewerWindow::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "cabin-tour: %s\n", error.c_str());
        return 1;
    }
    Runtime runtime(std::make_unique<ManualClock>(kFrameTime));
    Screen::SetSize(window->width(), window->height());
    UseVideoDecoder(runtime);
    if (!LoadStart(runtime, options)) return 1;
    if (options.prelude)
        if (const int code = options.prelude(runtime)) return code;
    // Only the captured frame is drawn: the frames before it run on the headless back end.
    const int frames = std::max(FramesUntil(options.at), static_cast<int>(runtime.frameCount()) + 1);
    runtime.Step(frames - 1 - static_cast<int>(runtime.frameCount()));
    if (!UseWindow(runtime, *window)) return 1;
    runtime.Step();

    const std::vector<uint8_t> png = ImageCodec::EncodePng(window->ReadPixels(), window->width(), window->height());
    if (png.empty() || !WriteFile(options.screenshot, png)) {
        std::fprintf(stderr, "cabin-tour: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d, frame %d, %.2f s)\n", options.screenshot.c_str(), window->width(), window->height(),
                frames, runtime.realtimeSinceStartup());
    return 0;
}
