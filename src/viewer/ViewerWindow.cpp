#include "viewer/ViewerWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "viewer/SdlInput.h"

#if defined(__SANITIZE_ADDRESS__)
#define CABIN_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CABIN_LEAK_CHECKED 1
#endif
#endif
#if defined(CABIN_LEAK_CHECKED)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <cstring>

// Mesa's GL driver keeps some memory for the life of the process. Its module stays
// loaded (see KeepDriverLoaded) so that leak reports can name it, and is not checked.
// Under an X server SDL also opens the session bus, whose library keeps its connection
// data for the process as well.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libdbus-1.so\n"; }
#endif

namespace {

/// Mesa's EGL keeps a few bytes per display for the process (it frees them at no point),
/// which leak checks would report on every run; what the driver allocates while the
/// window and context are made is therefore not leak-checked.
class DriverAllocations {
public:
#if defined(CABIN_LEAK_CHECKED)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() {}  // user-provided, so that an instance counts as used
#endif
};

/// Pins the loaded GL driver module so that it is never unloaded (leak-checked builds
/// only: what it keeps would else be reported from an unknown place).
void KeepDriverLoaded() {
#if defined(CABIN_LEAK_CHECKED)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

struct ContextVersion {
    int profile;
    int major;
    int minor;
};

}  // namespace

bool ViewerWindow::HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

std::unique_ptr<ViewerWindow> ViewerWindow::Open(const Options& options, std::string& error) {
    // Offscreen wins over any driver named in the environment; otherwise that one is used.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<ViewerWindow> window(new ViewerWindow());
    if (!window->CreateContext(options, error)) return nullptr;
    return window;
}

bool ViewerWindow::CreateContext(const Options& options, std::string& error) {
    DriverAllocations driver;
    const ContextVersion versions[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}};
    for (const ContextVersion& version : versions) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, version.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version.minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the outline's mask
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The attributes apply to windows made after them, so each attempt gets a new one.
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       (options.hidden ? SDL_WINDOW_HIDDEN : 0));
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = version.profile == SDL_GL_CONTEXT_PROFILE_ES;
            KeepDriverLoaded();
            SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
            return true;
        }
        error = std::string("cannot create a GL context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    return false;
}

ViewerWindow::~ViewerWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int ViewerWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int ViewerWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

std::string ViewerWindow::glDescription() const {
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

void ViewerWindow::Present() { SDL_GL_SwapWindow(window_); }

bool ViewerWindow::PumpEvents(SdlInput* input) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_f) ToggleFullscreen();
        if (input) input->Handle(event, width(), height());
    }
    return open;
}

void ViewerWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::vector<Color32> ViewerWindow::ReadPixels() const {
    const int w = width(), h = height();
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
