/*
 * Turns a visitor's actions into scripted touches, rig rotations and frame steps on the runtime.
 * Aiming and tapping share one world point per target, which is either turned toward or projected
 * to the screen and touched there. The waiting methods step the runtime themselves and give up
 * after a number of frames, while taps, turns and choices return without running a frame. Scene
 * loads are recorded by a callback that the constructor registers, and waiting for a scene reads
 * that record.
 */
#include "Visitor.h"

#include <chrono>
#include <thread>

#include "camera/CameraModeSwitch.h"
#include "camera/NerverDieCam.h"
#include "camera/VRModeSelect.h"
#include "gaze/FocusPoint.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/settings/Settings.h"
#include "sceneflow/LoadSceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGeometry.h"
#include "sceneflow/LocalManager.h"

namespace {
// Taps and drags share this one finger, so each touch has to end before the next begins.
constexpr int kFingerId = 0;
// What the start menu's mode buttons pass on.
constexpr const char* kHandHeldChoice = "Normal";

// Fills both outputs even when it returns false. TapButton relies on that to tell a screen
// element, with both set, from an object lacking a rect or a canvas.
bool OnWorldSpaceCanvas(const SceneObject& object, const RectTransform*& rect, Canvas*& canvas) {
    rect = dynamic_cast<const RectTransform*>(&object.transform());
    canvas = Canvas::Of(object);
    return rect && canvas && canvas->rootCanvas().effectiveRenderMode() == RenderMode::WorldSpace;
}

/// Where an object stands in the world: for an element laid out on a world-space canvas
/// the centre of its rect, for anything else its transform's position.
Vector3 WorldPointOf(const SceneObject& object) {
    const RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    if (!OnWorldSpaceCanvas(object, rect, canvas)) return object.transform().position();
    const RectTransform::Rect local = CanvasGeometry::LocalRect(*rect);
    // Takes the centre in the element's local space and then transforms it: a rect with x -50 and
    // width 100 has its centre at x 0.
    return CanvasGeometry::ElementToTarget(*rect, canvas->rootCanvas())
        .MultiplyPoint3x4({local.x + local.width / 2, local.y + local.height / 2, 0.0f});
}
}  // namespace

Visitor::Visitor(Runtime& runtime)
    : runtime_(runtime), input_(runtime.Service<InputService>().Use<ScriptedInput>()) {
    // The callback holds its own reference to the list instead of this object, so a load reported
    // after the visitor is gone still writes to live memory.
    runtime_.Service<SceneManager>().sceneLoaded.push_back(
        [loaded = loadedScenes_](Scene& scene) { loaded->push_back(scene.name()); });
}

Camera* Visitor::TourCamera() { return NerverDieCam::immortalCam.get(); }

bool Visitor::TapButton(const std::string& path) {
    Scene* scene = runtime_.activeScene();
    SceneObject* button = scene ? scene->FindByPath(path) : nullptr;
    if (!button) return false;
    const RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    // An element on a world-space canvas is where the camera sees it: TapObject taps it.
    if (OnWorldSpaceCanvas(*button, rect, canvas) || !rect || !canvas) return false;
    const RectTransform::Rect area = rect->CanvasRect();
    const float scale = canvas->rootCanvas().scaleFactor;
    // The rect is in canvas units and touches are in pixels. With x 100, width 200 and a scale
    // factor of 1.5 the touch lands at pixel 300.
    TouchAt({(area.x + area.width / 2) * scale, (area.y + area.height / 2) * scale});
    return true;
}

void Visitor::TouchAt(Vector2 screen) {
    input_.AddTouch(kFingerId, screen);
    input_.EndTouch(kFingerId);
}

// Runs one frame with the finger resting at the start and then one for each step, so 4 frames step
// the runtime 5 times, at 0, 1/4, 1/2, 3/4 and the full way. With 0 frames the loop and its
// division are skipped.
void Visitor::Drag(Vector2 from, Vector2 to, int frames) {
    input_.AddTouch(kFingerId, from);
    runtime_.Step();
    for (int frame = 1; frame <= frames; ++frame) {
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        input_.MoveTouch(kFingerId, from + (to - from) * t);
        runtime_.Step();
    }
    // Lifted after the last step, so the release is left for the caller's next frame.
    input_.EndTouch(kFingerId);
}

bool Visitor::TurnToward(const SceneObject& target) {
    Camera* camera = TourCamera();
    if (!camera) return false;
    return TurnTo(WorldPointOf(target) - camera->transform().position());
}

bool Visitor::TurnTo(const Vector3& direction) {
    Camera* camera = TourCamera();
    Transform* rig = camera ? camera->transform().parent() : nullptr;
    if (!rig) return false;
    // The camera's world rotation is the rig's times its local one. Multiplying by the inverse of
    // the local rotation cancels it, so the product is exactly the wanted look rotation.
    rig->SetRotation(Quaternion::LookRotation(direction) * Quaternion::Inverse(camera->transform().localRotation()));
    return true;
}

bool Visitor::TapObject(const SceneObject& target) {
    Camera* camera = TourCamera();
    if (!camera) return false;
    const Vector3 screen = camera->WorldToScreenPoint(WorldPointOf(target));
    // Points behind the camera still project to screen coordinates, so the depth has to be tested
    // before x and y are used.
    if (screen.z <= 0) return false;  // behind the camera
    TouchAt({screen.x, screen.y});
    return true;
}

bool Visitor::StepUntilSceneLoaded(const std::string& name, int maxFrames) {
    // Loads that finished before this call do not count. A caller has to start waiting before the
    // scene arrives, or the wait runs to its limit.
    const size_t earlier = loadedScenes_->size();
    for (int frame = 0; frame < maxFrames; ++frame) {
        runtime_.Step();
        // Looks at every load since the start of the wait, because more than one scene may finish
        // within a frame.
        for (size_t i = earlier; i < loadedScenes_->size(); ++i)
            if ((*loadedScenes_)[i] == name) return true;
        // The background reader runs on its own thread in real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool Visitor::ChooseViewMode(bool headMounted) {
    const std::string choice = headMounted ? VRModeSelect::kHeadMounted : kHandHeldChoice;
    const std::vector<VRModeSelect*> choosers = runtime_.FindObjectsOfType<VRModeSelect>();
    if (choosers.empty()) {
        // With no chooser alive the choice is written here under the chooser's own key, and the
        // loop below has nothing to do.
        Settings::Current().SetString(VRModeSelect::kModeKey, choice);
        Settings::Current().Save();
    }
    for (VRModeSelect* chooser : choosers) chooser->setMode(choice);
    Camera* camera = TourCamera();
    auto* modeSwitch = camera ? camera->GetComponent<CameraModeSwitch>() : nullptr;
    if (!modeSwitch) return false;
    modeSwitch->SwitchMode(static_cast<int>(headMounted ? CameraModeSwitch::CameraMode::VR
                                                        : CameraModeSwitch::CameraMode::none));
    return true;
}

void Visitor::ChooseLanguage(bool english) {
    const std::vector<LocalManager*> holders = runtime_.FindObjectsOfType<LocalManager>();
    // Without a holder to switch, the setting is written directly as the number of the language.
    if (holders.empty()) {
        const auto language = english ? LocalManager::LanguageType::English : LocalManager::LanguageType::Chinese;
        Settings::Current().SetInt(LocalManager::kLanguageKey, static_cast<int>(language));
        Settings::Current().Save();
    }
    for (LocalManager* holder : holders) {
        if (english) holder->SwitchToEN();
        else holder->SwitchToCH();
    }
}

bool Visitor::StepUntilFinished(SceneObject& target, int maxFrames) {
    auto* point = target.GetComponent<FocusPoint>();
    if (!point) return false;
    // A second handle on the same list, so that the listener can go also when the
    // target does not outlive the frames.
    EventList finishes = point->OnFinished;
    bool finished = false;
    // The listener refers to a local variable, so it must be removed before this method returns,
    // on a timeout too.
    const int listener = finishes.AddListener([&finished] { finished = true; });
    for (int frame = 0; frame < maxFrames && !finished; ++frame) runtime_.Step();
    finishes.RemoveListener(listener);
    return finished;
}

bool Visitor::LoadScene(const std::string& name) {
    SceneManager& scenes = runtime_.Service<SceneManager>();
    // Looked up first, so that an unknown name gets its answer here and no background load is
    // requested for it.
    if (scenes.PathOf(name).empty()) return false;
    if (LoadSceneManager* loader = LoadSceneManager::instance.get()) loader->LoadScene(name);
    else scenes.LoadSceneAsync(name);
    return true;
}
