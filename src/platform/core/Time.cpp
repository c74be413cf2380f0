/*
 * Forwards each static call to the current runtime, which holds the clock values and settings; the
 * runtime is looked up on every call and nothing is cached here.
 */
#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

namespace {
// Throws when no runtime is current, so the callers below need no null check.
Runtime& Now() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("time is read outside a running runtime");
    return *runtime;
}
}  // namespace

float Time::time() { return static_cast<float>(Now().time()); }
float Time::deltaTime() { return static_cast<float>(Now().deltaTime()); }
float Time::unscaledDeltaTime() { return static_cast<float>(Now().unscaledDeltaTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Now().realtimeSinceStartup()); }
float Time::timeScale() { return Now().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { Now().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { Now().fixedDeltaTime = step; }
uint64_t Time::frameCount() { return Now().frameCount(); }
