/*
 * Asks the current runtime afresh on each call; without one, playing reads true, editor false and
 * the frame rate -1, and a new rate is dropped.
 */
#include "platform/core/Application.h"

#include "platform/core/Runtime.h"

bool Application::isPlaying() {
    Runtime* runtime = Runtime::Current();
    return !runtime || runtime->playing;
}
bool Application::isEditor() {
    Runtime* runtime = Runtime::Current();
    return runtime && runtime->inEditor;
}
int Application::targetFrameRate() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->targetFrameRate : -1;
}
void Application::SetTargetFrameRate(int rate) {
    if (Runtime* runtime = Runtime::Current()) runtime->targetFrameRate = rate;
}
