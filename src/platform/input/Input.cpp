/*
 * Forwards static input queries to the current runtime's input service, which is looked up again
 * on every call. Service() returns null when there is no runtime, and each query turns that into
 * its neutral answer.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"

InputService* Input::Service() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<InputService>() : nullptr;
}

bool Input::GetMouseButtonDown(int button) {
    InputService* service = Service();
    // The null test comes first and short-circuits, so the service is not touched without a
    // runtime. The other button and key queries rely on the same order.
    return service && service->ButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    InputService* service = Service();
    return service && service->ButtonHeld(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputService* service = Service();
    return service && service->ButtonUp(button);
}

Vector3 Input::mousePosition() {
    InputService* service = Service();
    return service ? Vector3(service->pointerPosition()) : Vector3::zero();
}

int Input::touchCount() {
    InputService* service = Service();
    // Converted to a signed int so that GetTouch can compare it with an index that may be
    // negative.
    return service ? static_cast<int>(service->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const int count = touchCount();
    // Without a runtime the count is 0, so every index throws here and the Service() result below
    // can be used without a null test. With 2 touches, index 1 passes and index 2 throws.
    if (index < 0 || index >= count)
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(count) +
                                " touches");
    return Service()->touches()[static_cast<size_t>(index)];
}

Gyroscope& Input::gyro() {
    if (InputService* service = Service()) return service->gyro();
    // Without a runtime: a disabled gyroscope, fresh on every call.
    thread_local Gyroscope neutral;
    // Reset on each call, so enabling the gyroscope through an earlier reference does not last.
    // Being thread_local, the object outlives the call and is not shared between threads.
    neutral = Gyroscope{};
    return neutral;
}

bool Input::GetKey(KeyCode key) {
    InputService* service = Service();
    return service && service->KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputService* service = Service();
    return service && service->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputService* service = Service();
    return service && service->KeyUp(key);
}
