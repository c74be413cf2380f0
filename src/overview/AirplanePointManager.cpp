/*
 * Swaps the sprites of the map points and passes the on/off flag to the class-panel managers.
 * SetActive only stores the flag; the next Update notices that it differs from `last_active` and
 * hands it on. ChangeSp and AllUnSelect share the timer in `coro`, and both draw through
 * ShowSprites, which rewrites every point, so no record of the earlier selection is needed.
 */
#include "overview/AirplanePointManager.h"

#include "overview/AirplaneBigPointManager.h"
#include "overview/ClassLineDraw.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kSelectionTime = 4.5f;
constexpr const char* kShowingClip = "PointShowing";
constexpr const char* kOutTrigger = "Out";
}  // namespace

// Counts the starting value as already handed on, so only a later change reaches the panel
// managers.
void AirplanePointManager::Start() { last_active = Active; }

void AirplanePointManager::Update() {
    if (std::optional<std::string> clip = PlayingClip()) currentState = *clip;
    if (Active != last_active) {
        last_active = Active;
        HandOnActive();
    }
}

std::optional<std::string> AirplanePointManager::PlayingClip() {
    if (!animator) {
        faults_.Report(*this, "no animator; the playing clip is not known");
        return std::nullopt;
    }
    const std::vector<AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    if (clips.empty()) {
        faults_.Report(*this, "no clip plays on layer 0 of the animator; the playing clip is not known");
        return std::nullopt;
    }
    return clips.front().clip.name;
}

void AirplanePointManager::HandOnActive() {
    const std::vector<AirplaneBigPointManager*> panels = sceneObject().GetComponents<AirplaneBigPointManager>();
    if (panels.size() < 2)
        faults_.Report(*this, "expects two AirplaneBigPointManager components on its object, found " +
                                  std::to_string(panels.size()));
    // Both limits matter: a single manager still gets the flag, and a third one is left alone.
    for (size_t i = 0; i < panels.size() && i < 2; ++i) panels[i]->Active_AirplaneBig = Active;
}

void AirplanePointManager::ChangeSp(int id) {
    // A timer left running would cut the new selection short: with one point chosen at 0 s and
    // another at 3 s, it would clear the second at 4.5 s instead of 7.5 s.
    if (coro) StopRoutine(coro);
    coro = StartRoutine(Wait(kSelectionTime));
    ShowSprites(id);
}

Routine AirplanePointManager::Wait(float time) {
    co_await Seconds{time};
    ShowSprites(-1);
}

void AirplanePointManager::AllUnSelect() {
    if (coro) StopRoutine(coro);
    ShowSprites(-1);
    // Asks the animator afresh, since `currentState` dates from the last Update. An empty result
    // never equals the clip name, so `animator` is known to be set when the trigger is reached.
    if (PlayingClip() == kShowingClip) animator->SetTrigger(kOutTrigger);
}

void AirplanePointManager::ShowSprites(int selected) {
    for (size_t i = 0; i < Points.size(); ++i) {
        if (!Points[i]) {
            faults_.Report(*this, "Points[" + std::to_string(i) + "] is empty");
            continue;
        }
        // Indices start at 0, so -1 matches none and every point gets the unselected sprite.
        Points[i]->sprite = static_cast<int>(i) == selected ? SelectedSp : UnselectedSp;
    }
}

void AirplanePointManager::Reflect(TypeBuilder<AirplanePointManager>& type) {
    type.field("Points", &AirplanePointManager::Points)
        .field("SelectedSp", &AirplanePointManager::SelectedSp)
        .field("UnselectedSp", &AirplanePointManager::UnselectedSp)
        .field("SeenSp", &AirplanePointManager::SeenSp)
        .field("OnClick", &AirplanePointManager::OnClick)
        .privateField("coro", &AirplanePointManager::coro)
        .field("animator", &AirplanePointManager::animator)
        .field("currentState", &AirplanePointManager::currentState)
        .field("Active", &AirplanePointManager::Active)
        .privateField("last_active", &AirplanePointManager::last_active)
        .field("classLines", &AirplanePointManager::classLines)
        .method("ChangeSp", &AirplanePointManager::ChangeSp)
        .method("AllUnSelect", &AirplanePointManager::AllUnSelect)
        .method("SetActive", &AirplanePointManager::SetActive);
}
