#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color32.h"

struct SDL_Window;
class SdlInput;

/// The viewer's window with its GL context: OpenGL ES 3.0 where the driver has it, else
/// desktop OpenGL 3.3 core. Offscreen, it runs on SDL's offscreen video driver (a
/// surface in memory, EGL on a software renderer), with no display at all.
class ViewerWindow {
public:
    struct Options {
        std::string title = "Cabin tour";
        int width = 1280;
        int height = 720;
        bool offscreen = false;
        bool vsync = true;
        /// A window on the display that is never shown (pictures for files only).
        bool hidden = false;
    };

    /// The window, or nullptr with the reason in `error`.
    static std::unique_ptr<ViewerWindow> Open(const Options& options, std::string& error);
    /// True when a display is there to open a visible window on.
    static bool HasDisplay();

    ~ViewerWindow();
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    /// The size of the picture in pixels.
    int width() const;
    int height() const;
    bool gles() const { return gles_; }
    /// The driver's version and renderer strings.
    std::string glDescription() const;

    /// Shows what was drawn.
    void Present();
    /// Handles the pending window events, handing input to `input` (may be null);
    /// false once the window was asked to close.
    bool PumpEvents(SdlInput* input);
    void ToggleFullscreen();
    /// The pixels drawn so far into the window, bottom row first.
    std::vector<Color32> ReadPixels() const;

private:
    ViewerWindow() = default;
    bool CreateContext(const Options& options, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = true;
    bool fullscreen_ = false;
};
