/*
 * Translates one SDL event per Handle call into pointer, touch, key and attitude calls on the
 * device input. Mouse and finger positions are first scaled to picture pixels and flipped so that
 * y grows upward. State carried between events is the held right button, the accumulated yaw and
 * pitch, and the table of fingers on the screen. Drags and look keys both end in Look, which turns
 * the accumulated angles into an attitude.
 */
#include "viewer/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "platform/input/DeviceAttitude.h"
#include "platform/input/DeviceInput.h"
#include "platform/math/Mathf.h"

namespace {

constexpr float kDegreesPerPixel = 0.2f;
constexpr float kDegreesPerKeyStep = 5.0f;
constexpr float kMaxPitch = 89.0f;  // looking straight up or down would lose the yaw

std::optional<int> EngineButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

KeyCode EngineKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_r: return KeyCode::R;
        case SDLK_f: return KeyCode::F;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event, int pixelWidth, int pixelHeight) {
    // SDL gives finger positions as fractions from the top-left corner. In a 1280x720 picture,
    // (0.25, 0.25) becomes pixel (320, 540).
    auto touchPixel = [&](const SDL_TouchFingerEvent& finger) {
        return Vector2{finger.x * pixelWidth, (1.0f - finger.y) * pixelHeight};
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Mouse y grows downward and positive pitch looks down, so neither axis needs a sign
            // change; 50 pixels of drag turn the view by 10 degrees.
            if (looking_) Look(event.motion.xrel * kDegreesPerPixel, event.motion.yrel * kDegreesPerPixel);
            device_.PointerMove(MousePixel(event.motion.windowID, event.motion.x, event.motion.y, pixelWidth, pixelHeight));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            if (event.button.button == SDL_BUTTON_RIGHT) looking_ = event.type == SDL_MOUSEBUTTONDOWN;
            if (auto button = EngineButton(event.button.button)) {
                // The pointer moves first so that the press or release takes effect at the event's
                // own position, not at that of the last motion event.
                device_.PointerMove(MousePixel(event.button.windowID, event.button.x, event.button.y, pixelWidth, pixelHeight));
                device_.PointerButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            return;
        case SDL_FINGERDOWN:
            device_.TouchDown(FingerId(event.tfinger.fingerId, false), touchPixel(event.tfinger));
            return;
        case SDL_FINGERMOTION:
            device_.TouchMove(FingerId(event.tfinger.fingerId, false), touchPixel(event.tfinger));
            return;
        case SDL_FINGERUP:
            device_.TouchUp(FingerId(event.tfinger.fingerId, true), touchPixel(event.tfinger));
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // This runs before the repeat check, so a held arrow keeps turning the view while the
            // engine gets a single key-down for it.
            if (event.type == SDL_KEYDOWN) LookWithKey(event.key.keysym.sym);
            if (event.key.repeat) return;
            if (KeyCode key = EngineKey(event.key.keysym.sym); key != KeyCode::None)
                device_.Key(key, event.type == SDL_KEYDOWN);
            return;
        default: return;
    }
}

void SdlInput::Look(float yawDegrees, float pitchDegrees) {
    yaw_ += yawDegrees;
    // Yaw grows without bound, while pitch stops at the limit: 87 plus a step of 5 gives 89, and
    // the next step back starts from there.
    pitch_ = Mathf::Clamp(pitch_ + pitchDegrees, -kMaxPitch, kMaxPitch);
    device_.GyroAttitude(DeviceAttitude::FromViewRotation(Quaternion::Euler(pitch_, yaw_, 0.0f)));
}

void SdlInput::LookWithKey(int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_LEFT: Look(-kDegreesPerKeyStep, 0); break;
        case SDLK_RIGHT: Look(kDegreesPerKeyStep, 0); break;
        case SDLK_UP: Look(0, -kDegreesPerKeyStep); break;
        case SDLK_DOWN: Look(0, kDegreesPerKeyStep); break;
        case SDLK_r:
            yaw_ = pitch_ = 0.0f;
            // A turn by nothing still sends the attitude, which is how the zeroed angles reach the
            // device.
            Look(0, 0);
            break;
        default: break;
    }
}

Vector2 SdlInput::MousePixel(uint32_t windowId, int x, int y, int pixelWidth, int pixelHeight) const {
    // Window coordinates differ from pixels on high-density screens.
    float scaleX = 1.0f, scaleY = 1.0f;
    // If the window no longer exists or reports an empty size, the scale stays 1 and the division
    // by zero is avoided.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(pixelWidth) / w;
            scaleY = static_cast<float>(pixelHeight) / h;
        }
    }
    // Half a unit is added to aim at the middle of the window pixel. With a 640x360 window and a
    // 1280x720 picture, (0, 0) becomes (1, 719).
    return Vector2{(x + 0.5f) * scaleX, pixelHeight - (y + 0.5f) * scaleY};
}

// Looks up the small id of a finger, assigning one at first sight. With ids 0 and 1 held, lifting
// 0 frees it, and the next finger down gets 0 again while the other keeps 1.
int SdlInput::FingerId(int64_t sdlFinger, bool lifting) {
    auto found = fingers_.find(sdlFinger);
    int id;
    if (found != fingers_.end()) {
        id = found->second;
    } else {
        // The smallest id no finger on the screen holds, as phones number their touches.
        auto taken = [this](int candidate) {
            for (const auto& entry : fingers_)
                if (entry.second == candidate) return true;
            return false;
        };
        id = 0;
        while (taken(id)) ++id;
        fingers_[sdlFinger] = id;
    }
    // Erased after the id was read, so the lift is reported under the same id as the touch; a lift
    // of an unknown finger leaves no entry behind.
    if (lifting) fingers_.erase(sdlFinger);
    return id;
}
