#include "GuidedRun.h"

#include <chrono>
#include <iomanip>
#include <iostream>

#include "camera/VRModeSelect.h"
#include "gaze/FocusRay.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "reactions/ReactionLight.h"
#include "reactions/WindowColorController.h"
#include "sceneflow/LocalManager.h"
#include "tour/PointCountManager.h"
#include "tour/PointManager.h"
#include "tour/PointObj.h"

namespace {

constexpr const char* kCabin = "Business";
constexpr const char* kProgressObject = "Progress";
// Names the shipped scene data gives.
constexpr const char* kSeenState = "Seen";           // assets/animations/hotspot.controller.json
constexpr const char* kReactionObject = "Reaction";  // each hot spot's child in the cabin scenes
constexpr const char* kReactionCalled = "Called";    // assets/animations/reaction.controller.json
// Generous bounds in frames: a dwell takes about 100, a mode switch at most 2, a
// reaction that holds the stage about 300, the hand-held withdrawal 120.
constexpr int kModeSwitchFrames = 4;
constexpr int kSettleFrames = 3;
constexpr int kDwellFrames = 600;
constexpr int kTapFrames = 30;
constexpr int kSceneLoadFrames = 3000;
constexpr int kWithdrawFrames = 300;
constexpr int kReactionFrames = 1200;

/// The dictionary in which a hot spot's key is counted.
PointDictionary* SeenSetOf(const PointObj& point) {
    if (PointManager::IsSharedKey(point.Key)) return PointManager::BothSawPoints.get();
    return point.pointManager ? point.pointManager->SawPoints.get() : nullptr;
}

int SightingsOf(const PointObj& point) {
    const PointDictionary* seen = SeenSetOf(point);
    return seen ? seen->Get(point.Key) : 0;
}

/// The state of the reaction that the hot spot calls ("" without one).
std::string ReactionState(PointObj& point) {
    Transform* reaction = point.transform().Find(kReactionObject);
    auto* animator = reaction ? reaction->sceneObject().GetComponent<Animator>() : nullptr;
    return animator ? animator->GetCurrentAnimatorStateInfo(0).name : "";
}

/// Whether the hot spot's animator went over to its seen look.
bool ShowsSeen(PointObj& point) {
    auto* animator = point.GetComponent<Animator>();
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(kSeenState);
}

const char* ModeName(GuidedRun::ViewMode mode) {
    return mode == GuidedRun::ViewMode::HeadMounted ? "head-mounted" : "hand-held";
}

}  // namespace

int GuidedRun::Run(const Options& options) {
    if (options.scenes.scenes.empty()) return 1;
    Runtime runtime(std::make_unique<ManualClock>());
    Log::SetEcho(false);
    Log::Clear();
    GuidedRun run(options, runtime);

    bool ok = run.EnterStartScene() && run.ChooseLanguageAndMode() && run.EnterCabin(kCabin);
    if (ok) {
        Scene& cabin = *runtime.activeScene();
        run.ReportRestoredKeys(cabin);
        for (const char* registry : {"Down", "Up"}) run.VisitRegistry(cabin, registry);
        run.LookAwayAndWaitForReactions();
        run.ReportCabin(cabin);
        run.ReportCompletion(cabin);
        ok = run.missed_ == 0;
    }
    run.ReportLogProblems();
    return ok ? 0 : 1;
}

GuidedRun::GuidedRun(const Options& options, Runtime& runtime)
    : options_(options),
      runtime_(runtime),
      visitor_(runtime),
      out_(options.out ? *options.out : std::cout) {
    SceneManager& scenes = runtime_.Service<SceneManager>();
    std::vector<SceneManager::BuildEntry> buildList;
    for (const auto& entry : options_.scenes.scenes) buildList.push_back({entry.name, entry.path});
    scenes.SetBuildList(std::move(buildList));
}

std::ostream& GuidedRun::Line() {
    return out_ << "[" << std::fixed << std::setprecision(2) << std::setw(7) << runtime_.time() << " s] ";
}

bool GuidedRun::EnterStartScene() {
    const std::string& start = options_.scenes.scenes.front().name;
    Line() << "guided tour, " << ModeName(options_.mode) << " mode\n";
    const auto began = std::chrono::steady_clock::now();
    if (!runtime_.Service<SceneManager>().LoadScene(start) || !visitor_.StepUntilSceneLoaded(start, kSettleFrames)) {
        Line() << "the start scene " << start << " did not load\n";
        return false;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Line() << "scene " << start << " loaded in " << std::setprecision(3) << seconds << " s\n";
    runtime_.Step(kSettleFrames);
    return true;
}

bool GuidedRun::ChooseLanguageAndMode() {
    if (!TapButton("Menu/English")) return false;
    runtime_.Step(kSettleFrames);
    const int language = Settings::Current().GetInt(LocalManager::kLanguageKey);
    Line() << "tapped English: language " << (language == 1 ? "English" : "Chinese") << "\n";

    const bool headMounted = options_.mode == ViewMode::HeadMounted;
    if (!TapButton(headMounted ? "Menu/Head-mounted" : "Menu/Hand-held")) return false;
    runtime_.Step(kModeSwitchFrames);
    const std::string stored = Settings::Current().GetString(VRModeSelect::kModeKey);
    SceneObject* camera = Visitor::TourCamera() ? &Visitor::TourCamera()->gameObject() : nullptr;
    const FocusRay* ray = camera ? camera->GetComponent<FocusRay>() : nullptr;
    Line() << "tapped " << (headMounted ? "Head-mounted" : "Hand-held") << ": VRMode \"" << stored << "\", gaze ray "
           << (ray && ray->enabled() ? "on" : "off") << "\n";
    return true;
}

bool GuidedRun::EnterCabin(const std::string& cabin) {
    // In the head-mounted mode the tap is the viewer's trigger: the gaze pointer at the
    // centre of the view presses the Start button there.
    if (!TapButton("Menu/Start")) return false;
    const double requested = runtime_.time();
    const auto began = std::chrono::steady_clock::now();
    if (!visitor_.StepUntilSceneLoaded(cabin, kSceneLoadFrames)) {
        Line() << "the scene " << cabin << " did not load\n";
        return false;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Line() << "scene " << cabin << " loaded in " << std::setprecision(3) << seconds << " s (" << std::setprecision(2)
           << runtime_.time() - requested << " s of tour time, in the background)\n";
    runtime_.Step(kSettleFrames);
    return true;
}

void GuidedRun::ReportRestoredKeys(Scene& cabin) {
    std::string restored, shownSeen;
    for (const char* registry : {"Down", "Up"}) {
        SceneObject* object = cabin.FindByPath(registry);
        PointManager* manager = object ? object->GetComponent<PointManager>() : nullptr;
        if (!manager) continue;
        for (const Ref<PointObj>& point : manager->PointList) {
            if (!point) continue;
            if (SightingsOf(*point) > 0) restored += (restored.empty() ? "" : ", ") + point->Key;
            if (ShowsSeen(*point)) shownSeen += (shownSeen.empty() ? "" : ", ") + point->Key;
        }
    }
    Line() << "progress " << ProgressText(cabin) << (restored.empty() ? "" : "; already seen: " + restored) << "\n";
    if (!shownSeen.empty()) Line() << "shown as seen (\"Saw\"): " << shownSeen << "\n";
}

int GuidedRun::VisitRegistry(Scene& cabin, const std::string& registry) {
    SceneObject* object = cabin.FindByPath(registry);
    PointManager* manager = object ? object->GetComponent<PointManager>() : nullptr;
    if (!manager) {
        Line() << "no " << registry << " registry in " << cabin.name() << "\n";
        ++missed_;
        return 0;
    }
    Line() << registry << " registry: " << manager->PointList.size() << " hot spots\n";
    int visited = 0;
    for (const Ref<PointObj>& point : manager->PointList) {
        if (!point) continue;
        if (Visit(*point)) {
            ++visited;
            ++seen_;
            const std::string reaction = ReactionState(*point);
            Line() << "  seen " << std::left << std::setw(11) << point->Key << std::right << " " << ProgressText(cabin)
                   << (reaction.empty() ? "" : ", reaction " + reaction) << "\n";
            visitedPoints_.push_back(point);
        } else {
            ++missed_;
            Line() << "  NOT seen " << point->Key << "\n";
        }
    }
    return visited;
}

bool GuidedRun::Visit(PointObj& point) {
    WaitUntilShown(point);
    const int before = SightingsOf(point);
    if (!visitor_.TurnToward(point.sceneObject())) return false;
    int frames = kDwellFrames;
    if (options_.mode == ViewMode::HandHeld) {
        runtime_.Step();  // the camera takes its new heading before the tap is aimed
        if (!visitor_.TapObject(point.sceneObject())) return false;
        frames = kTapFrames;
    }
    for (int i = 0; i < frames && SightingsOf(point) == before; ++i) runtime_.Step();
    // The counter reads the record in its own per-frame step, possibly before the finish.
    runtime_.Step();
    return SightingsOf(point) > before;
}

void GuidedRun::WaitUntilShown(PointObj& point) {
    // A reaction that holds the stage switches its registry's hot spots off until it ends.
    auto* collider = point.GetComponent<Collider>();
    for (int frame = 0; frame < kReactionFrames && collider && !collider->enabled(); ++frame) runtime_.Step();
}

void GuidedRun::LookAwayAndWaitForReactions() {
    if (!visitor_.TurnTo(Vector3::down())) return;
    const double leftAt = runtime_.time();
    auto stillOut = [this] {
        int out = 0;
        for (const Ref<PointObj>& point : visitedPoints_)
            if (point && ReactionState(*point) == kReactionCalled) ++out;
        return out;
    };
    for (int frame = 0; frame < kWithdrawFrames && stillOut() > 0; ++frame) runtime_.Step();
    if (stillOut() > 0)
        Line() << "looked away: " << stillOut() << " reactions still out\n";
    else
        Line() << "looked away: every reaction withdrawn after " << std::setprecision(2) << runtime_.time() - leftAt
               << " s\n";
}

void GuidedRun::ReportCabin(Scene& cabin) {
    auto object = [&cabin](const char* path) { return cabin.FindByPath(std::string("Cabin/") + path); };
    auto animatorState = [&](const char* path) -> std::string {
        SceneObject* found = object(path);
        auto* animator = found ? found->GetComponent<Animator>() : nullptr;
        return animator ? animator->GetCurrentAnimatorStateInfo(0).name : "?";
    };
    SceneObject* fluffed = object("Pillow/Fluffed");
    SceneObject* tint = object("Window Tint");
    auto* window = tint ? tint->GetComponent<WindowColorController>() : nullptr;
    ReactionLight* lighting = nullptr;
    if (SceneObject* light = cabin.FindByPath("Down/Light/Reaction")) lighting = light->GetComponent<ReactionLight>();
    Line() << "cabin: tray " << animatorState("Meal Tray") << ", lighting scene "
           << (lighting ? std::to_string(lighting->id) : "?") << ", pillow "
           << (fluffed ? (fluffed->activeSelf() ? "fluffed" : "flat") : "?") << ", phone " << animatorState("Phone")
           << ", window tint level " << (window ? std::to_string(window->Level) : "?") << "\n";
}

void GuidedRun::ReportCompletion(Scene& cabin) {
    SceneObject* progress = cabin.FindByPath(kProgressObject);
    const PointCountManager* counter = progress ? progress->GetComponent<PointCountManager>() : nullptr;
    if (counter && counter->done)
        Line() << "completion: every hot spot of the tour seen (" << ProgressText(cabin) << ")\n";
    else
        Line() << "completion not reached: " << ProgressText(cabin) << "\n";
    Line() << seen_ << " hot spots seen in " << cabin.name()
           << (missed_ ? ", " + std::to_string(missed_) + " missed" : "") << "\n";
}

void GuidedRun::ReportLogProblems() {
    for (const Log::Line& line : Log::Lines())
        if (line.level != Log::Level::Info)
            Line() << (line.level == Log::Level::Error ? "error: " : "warning: ") << line.text << "\n";
}

bool GuidedRun::TapButton(const std::string& path) {
    if (visitor_.TapButton(path)) return true;
    Line() << "no button " << path << " to tap\n";
    return false;
}

std::string GuidedRun::ProgressText(Scene& cabin) const {
    SceneObject* progress = cabin.FindByPath(kProgressObject);
    const PointCountManager* counter = progress ? progress->GetComponent<PointCountManager>() : nullptr;
    if (!counter || !counter->ProgressText) return "(no progress counter)";
    return counter->ProgressText->text;
}
