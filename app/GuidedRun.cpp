/*
 * Plays the whole tour through the engine as scripted steps and turns the outcome into an exit
 * code. Run chains steps that return false to stop the tour, while a miss inside a cabin raises
 * missed_ and lets it go on. Each step acts through visitor_, advances frames, then reads the
 * result back from components, settings or the seen dictionaries. Steps that ask for a scene set
 * requestedAt_, from which AwaitScene measures. Completion arrives on a second path: a listener
 * attached as a scene loads writes to notes_, which Run reads at the end.
 */
#include "GuidedRun.h"

#include <chrono>
#include <iomanip>
#include <iostream>

#include "camera/VRModeSelect.h"
#include "gaze/FocusRay.h"
#include "overview/AirplaneBigPointManager.h"
#include "overview/AirplaneRotation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reactions/ReactionLight.h"
#include "reactions/WindowColorController.h"
#include "sceneflow/CabinViews.h"
#include "sceneflow/LocalManager.h"
#include "tour/PointCountManager.h"
#include "tour/PointManager.h"
#include "tour/PointObj.h"

namespace {

constexpr const char* kOverview = "Overview";
constexpr const char* kCabins[] = {"Business", "Economy"};
// Names the shipped scene data gives.
constexpr const char* kProgressObject = "Progress";
constexpr const char* kSeenState = "Seen";           // assets/animations/hotspot.controller.json
constexpr const char* kReactionObject = "Reaction";  // each hot spot's child in the cabin scenes
constexpr const char* kReactionCalled = "Called";    // assets/animations/reaction.controller.json
constexpr const char* kModel = "Holder/Model";       // assets/scenes/overview.json
constexpr const char* kPanelManagers = "Screen/Points";
// Generous bounds in frames: a dwell takes about 100, a mode switch at most 2, a
// reaction that holds the stage about 300, the hand-held withdrawal 120, a walk 90.
constexpr int kModeSwitchFrames = 4;
constexpr int kSettleFrames = 3;
// At 1/60 s a frame these limits come to 10 s for a dwell, 0.5 s for a tap, 50 s for a scene load,
// 5 s for a withdrawal, 20 s for a reaction and 15 s for a walk.
constexpr int kDwellFrames = 600;
constexpr int kTapFrames = 30;
constexpr int kSceneLoadFrames = 3000;
constexpr int kWithdrawFrames = 300;
constexpr int kReactionFrames = 1200;
constexpr int kWalkFrames = 900;
// A spin: a sideways drag of this many pixels over this many frames, then the glide.
constexpr float kSpinPixels = 400.0f;
constexpr int kSpinFrames = 20;
constexpr int kGlideFrames = 40;
// With 20 drag frames and 40 glide frames an attempt, eight attempts end the search for a panel
// after about 480 frames, or 8 s.
constexpr int kSpinAttempts = 8;
constexpr int kPanelFadeFrames = 40;

// The fixed format and the precision stay set on the stream after this call, so a later number on
// the line prints with two decimals unless the caller sets another precision; the next call sets
// two again. The width applies to the time alone: 3.5 prints as "[   3.50 s] ".
std::ostream& LineAt(std::ostream& out, double time) {
    return out << "[" << std::fixed << std::setprecision(2) << std::setw(7) << time << " s] ";
}

/// The dictionary in which a hot spot's key is counted.
PointDictionary* SeenSetOf(const PointObj& point) {
    // Shared keys are tested first because their counts live in a static dictionary, whichever
    // manager the hot spot belongs to. The pointer is borrowed; the dictionary keeps its owner.
    if (PointManager::IsSharedKey(point.Key)) return PointManager::BothSawPoints.get();
    return point.pointManager ? point.pointManager->SawPoints.get() : nullptr;
}

int SightingsOf(const PointObj& point) {
    const PointDictionary* seen = SeenSetOf(point);
    return seen ? seen->Get(point.Key) : 0;
}

// Takes null so that callers can pass a lookup result straight in; a missing object and a missing
// animator both give an empty string.
std::string StateOf(SceneObject* object) {
    auto* animator = object ? object->GetComponent<Animator>() : nullptr;
    return animator ? animator->GetCurrentAnimatorStateInfo(0).name : "";
}

/// The state of the reaction that the hot spot calls ("" without one).
std::string ReactionState(PointObj& point) {
    Transform* reaction = point.transform().Find(kReactionObject);
    return StateOf(reaction ? &reaction->sceneObject() : nullptr);
}

/// Whether the hot spot's animator went over to its seen look.
bool ShowsSeen(PointObj& point) {
    auto* animator = point.GetComponent<Animator>();
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(kSeenState);
}

PointCountManager* CounterOf(Scene& scene) {
    SceneObject* progress = scene.FindByPath(kProgressObject);
    return progress ? progress->GetComponent<PointCountManager>() : nullptr;
}

const char* ModeName(GuidedRun::ViewMode mode) {
    return mode == GuidedRun::ViewMode::HeadMounted ? "head-mounted" : "hand-held";
}

}  // namespace

// The way back is taken between cabins but not after the last one: the run leaves Business through
// the overview and ends inside Economy, where the counter is still there to be read.
int GuidedRun::Run(const Options& options) {
    // EnterStartScene takes the front entry of the list, which must therefore exist.
    if (options.scenes.scenes.empty()) return 1;
    Runtime runtime(std::make_unique<ManualClock>());
    // Without the echo the log does not mix with the transcript. Clearing it first keeps lines
    // from before this run out of ReportLogProblems.
    Log::SetEcho(false);
    Log::Clear();
    // Declared after the runtime, so it is destroyed first; it holds a reference to it.
    GuidedRun run(options, runtime);

    bool ok = run.EnterStartScene() && run.ChooseLanguageAndMode() && run.EnterOverview();
    for (size_t i = 0; ok && i < std::size(kCabins); ++i) {
        const std::string cabin = kCabins[i];
        ok = run.PickCabin(cabin) && run.AwaitScene(cabin);
        if (!ok) break;
        run.TourCabin(*runtime.activeScene());
        if (i + 1 < std::size(kCabins))
            ok = run.LeaveCabin(*runtime.activeScene()) && run.AwaitScene(kOverview);
    }
    // Both reports also run after a failed step, so a broken-off tour still ends with its totals
    // and log problems.
    run.ReportEnd();
    run.ReportLogProblems();
    Scene* last = runtime.activeScene();
    const PointCountManager* counter = last ? CounterOf(*last) : nullptr;
    // The counter's flag and the listener's call must agree. A tour that completes but missed one
    // hot spot still returns 1 below, because missed_ has to be zero as well.
    const bool complete = counter && counter->done && run.notes_->completions > 0;
    return ok && complete && run.missed_ == 0 ? 0 : 1;
}

// The options and the output stream are kept as references, so both must outlive the run.
GuidedRun::GuidedRun(const Options& options, Runtime& runtime)
    : options_(options),
      runtime_(runtime),
      visitor_(runtime),
      out_(options.out ? *options.out : std::cout) {
    SceneManager& scenes = runtime_.Service<SceneManager>();
    std::vector<SceneManager::BuildEntry> buildList;
    for (const auto& entry : options_.scenes.scenes) buildList.push_back({entry.name, entry.path});
    scenes.SetBuildList(std::move(buildList));
    notes_->out = &out_;
    // A cabin whose record is already complete reports it in its first frame, before the
    // run regains control: the counter is watched from the moment its scene switches in.
    scenes.sceneLoaded.push_back([notes = notes_](Scene& scene) {
        notes->loadFrame = Time::frameCount();
        PointCountManager* counter = CounterOf(scene);
        if (!counter) return;
        // The listener captures the shared notes and a copy of the scene's name instead of this
        // run, and tests its counter reference before reading the text, so it does not depend on
        // how long the run or the scene lives.
        counter->OnFinished.AddListener([notes, counter = Ref<PointCountManager>(counter), name = scene.name()] {
            ++notes->completions;
            const std::string text = counter && counter->ProgressText ? counter->ProgressText->text : "?";
            // Adding one makes the load frame count as frame 1: a completion with the same frame
            // count as the load prints "in frame 1".
            LineAt(*notes->out, Time::time()) << "completion: every hot spot of the tour seen (" << text << "), in frame "
                                              << Time::frameCount() - notes->loadFrame + 1 << " of " << name << "\n";
        });
    });
}

std::ostream& GuidedRun::Line() { return LineAt(out_, runtime_.time()); }

bool GuidedRun::EnterStartScene() {
    const std::string& start = options_.scenes.scenes.front().name;
    Line() << "guided tour, " << ModeName(options_.mode) << " mode\n";
    requestedAt_ = runtime_.time();
    if (!runtime_.Service<SceneManager>().LoadScene(start)) {
        Line() << "the start scene " << start << " did not load\n";
        return false;
    }
    if (!AwaitScene(start)) return false;
    ReportStoredChoices();
    return true;
}

// Has to come before ChooseLanguageAndMode, whose taps replace the stored values. A gap anywhere
// from the button to its texture ends as "no picture" and does not stop the tour.
void GuidedRun::ReportStoredChoices() {
    Scene* start = runtime_.activeScene();
    SceneObject* button = start ? start->FindByPath("Menu/Start") : nullptr;
    const Image* image = button ? button->GetComponent<Image>() : nullptr;
    const Texture2D* picture = image && image->sprite ? image->sprite->texture() : nullptr;
    const int language = Settings::Current().GetInt(LocalManager::kLanguageKey);
    Line() << "stored choices: language " << (language == 1 ? "English" : "Chinese") << ", VRMode \""
           << Settings::Current().GetString(VRModeSelect::kModeKey) << "\"; Menu/Start shows "
           << (picture ? picture->path() : std::string("no picture")) << "\n";
}

// A missing button fails this step. The language, mode and ray state read back after the taps go
// to the transcript and do not affect the result.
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

bool GuidedRun::EnterOverview() {
    // In the head-mounted mode the tap is the viewer's trigger: the gaze pointer at the
    // centre of the view presses the Start button there.
    if (!TapButton("Menu/Start")) return false;
    // Taken after the tap has returned, so that frames spent on tapping stay out of the reported
    // load time.
    requestedAt_ = runtime_.time();
    return AwaitScene(kOverview);
}

// Two clocks are reported because the manual clock advances a fixed amount per frame, however long
// that frame really takes. The steady clock gives the real duration, the runtime's clock the tour
// time since requestedAt_.
bool GuidedRun::AwaitScene(const std::string& name) {
    const auto began = std::chrono::steady_clock::now();
    if (!visitor_.StepUntilSceneLoaded(name, kSceneLoadFrames)) {
        Line() << "the scene " << name << " did not load\n";
        return false;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Line() << "scene " << name << " loaded in " << std::setprecision(3) << seconds << " s (" << std::setprecision(2)
           << runtime_.time() - requestedAt_ << " s of tour time, in the background)\n";
    runtime_.Step(kSettleFrames);
    return true;
}

bool GuidedRun::PickCabin(const std::string& cabin) {
    // Run gets here after AwaitScene has succeeded for the overview, so there is an active scene
    // to dereference.
    Scene& overview = *runtime_.activeScene();
    SceneObject* modelObject = overview.FindByPath(kModel);
    SceneObject* managers = overview.FindByPath(kPanelManagers);
    auto* model = modelObject ? modelObject->GetComponent<AirplaneRotation>() : nullptr;
    const std::vector<AirplaneBigPointManager*> pairs =
        managers ? managers->GetComponents<AirplaneBigPointManager>() : std::vector<AirplaneBigPointManager*>{};
    if (!model || pairs.empty()) {
        Line() << "the overview has no model or class panels\n";
        return false;
    }
    // Each pair of class panels shows over its own range of headings.
    auto shownPair = [&pairs]() -> const AirplaneBigPointManager* {
        for (const AirplaneBigPointManager* pair : pairs)
            if (!pair->isHide) return pair;
        return nullptr;
    };
    // Starting right of the centre leaves room for a drag to the left: on a screen 1920 pixels
    // wide it runs from x = 1152 to x = 752 at half height.
    const Vector2 from{static_cast<float>(Screen::width()) * 0.6f, static_cast<float>(Screen::height()) * 0.5f};
    // The test precedes each drag, so a pair that already shows is left as it is, and the glide
    // frames pass before the next test, so it sees the heading the model has drifted to.
    for (int attempt = 0; attempt < kSpinAttempts && !shownPair(); ++attempt) {
        visitor_.Drag(from, from - Vector2{kSpinPixels, 0.0f}, kSpinFrames);
        runtime_.Step(kGlideFrames);
    }
    const float heading = modelObject->transform().eulerAngles().y;
    const AirplaneBigPointManager* pair = shownPair();
    // Any name other than "Economy" selects the Business group. With no pair showing, the empty
    // reference leaves the button null and leads to the report below.
    const Ref<CanvasGroup>& group = pair ? (cabin == "Economy" ? pair->Economy : pair->Business) : Ref<CanvasGroup>();
    Transform* button = group ? group->transform().Find("Button") : nullptr;
    if (!button) {
        Line() << "spun the model to heading " << std::setprecision(0) << heading << "°: no " << cabin
               << " panel shows\n";
        return false;
    }
    // Lets the panel's fade proceed before its alpha is reported and the button is tapped.
    runtime_.Step(kPanelFadeFrames);
    Line() << "spun the model to heading " << std::setprecision(0) << heading << "° (t " << std::setprecision(3)
           << model->t << "): class panels shown, " << group->gameObject().name() << " alpha "
           << std::setprecision(2) << group->alpha << "\n";
    // The panels stand beside the model on a world-space canvas: the visitor turns to the
    // panel and taps it (in the head-mounted view the tap is the viewer's trigger, and the
    // gaze pointer at the centre of the view presses it).
    if (!visitor_.TurnToward(button->sceneObject())) return false;
    runtime_.Step();  // the camera takes its new heading before the tap is aimed
    if (!visitor_.TapObject(button->sceneObject())) return false;
    requestedAt_ = runtime_.time();
    Line() << "tapped the " << cabin << " panel\n";
    return true;
}

// The order matters: the points of the previous cabin are dropped first, and restored keys are
// reported before visits add to the same dictionaries. If the walk fails, the Up hot spots are
// skipped and count as one miss together, not one each.
void GuidedRun::TourCabin(Scene& cabin) {
    visitedPoints_.clear();
    cabinsToured_.push_back(cabin.name());
    ReportRestoredKeys(cabin);
    VisitRegistry(cabin, "Down");
    if (WalkUp(cabin)) VisitRegistry(cabin, "Up");
    LookAwayAndWaitForReactions();
    ReportCabin(cabin);
}

bool GuidedRun::WalkUp(Scene& cabin) {
    SceneObject* walk = cabin.FindByPath("Down/Walk");
    SceneObject* viewsObject = cabin.FindByPath("Views");
    auto* views = viewsObject ? viewsObject->GetComponent<CabinViews>() : nullptr;
    if (!walk || !views) {
        Line() << "no walking hot spot in " << cabin.name() << "\n";
        ++missed_;
        return false;
    }
    // Started before the hot spot is used, so the reported seconds include waiting for it and any
    // dwell, not just the walk.
    const double began = runtime_.time();
    UseHotSpot(*walk);
    // Reaching the Up view is not enough to go on: the loop also waits for walking to end, so that
    // the visits to the Up registry do not start in mid-walk.
    for (int frame = 0; frame < kWalkFrames && (views->view != CabinViews::View::Up || views->walking); ++frame)
        runtime_.Step();
    if (views->view != CabinViews::View::Up) {
        Line() << "the walk up did not happen\n";
        ++missed_;
        return false;
    }
    Line() << "walked up in " << std::setprecision(2) << runtime_.time() - began
           << " s: the Up registry is live, narration " << StateOf(cabin.FindByPath("Narrator")) << "\n";
    return true;
}

bool GuidedRun::LeaveCabin(Scene& cabin) {
    SceneObject* back = cabin.FindByPath("Back Spot");
    if (!back) {
        Line() << "no way back in " << cabin.name() << "\n";
        return false;
    }
    UseHotSpot(*back);
    // In head-mounted mode UseHotSpot returns once the gaze is turned, so the rest of the dwell
    // passes inside AwaitScene and counts as load time. The true returned here says the spot was
    // found; whether it worked shows when the overview loads.
    requestedAt_ = runtime_.time();
    Line() << "took the way back to the overview\n";
    return true;
}

// Lists two things separately: keys with a count in the record, and hot spots whose animator is in
// the seen state. A shared key is looked up in the static dictionary, so a sighting made in the
// other cabin can appear here.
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
            // Counts successful visits over the whole run, not distinct keys: a shared key visited
            // in both cabins adds two here, so this total can exceed the progress counter's.
            ++seen_;
            const std::string reaction = ReactionState(*point);
            // The alignment stays set on the stream, so it must go back to right after the key;
            // otherwise the next timestamp would be padded on the wrong side.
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

// Success means the count rose, not that it is above zero, since a restored key may start with
// sightings: from 2 it must reach 3. The count is read before the hot spot is used because a tap
// may register at once. A tap then gets 30 frames, a gaze 600 for its dwell.
bool GuidedRun::Visit(PointObj& point) {
    const int before = SightingsOf(point);
    UseHotSpot(point.sceneObject());
    const int frames = options_.mode == ViewMode::HandHeld ? kTapFrames : kDwellFrames;
    for (int i = 0; i < frames && SightingsOf(point) == before; ++i) runtime_.Step();
    // The counter reads the record in its own per-frame step, possibly before the finish.
    runtime_.Step();
    return SightingsOf(point) > before;
}

// Returns no result, so callers judge by the effect. In hand-held mode the tap is done on return;
// in head-mounted mode the gaze is merely resting on the spot, and the caller must step frames
// until the dwell completes.
void GuidedRun::UseHotSpot(SceneObject& spot) {
    WaitUntilShown(spot);
    if (!visitor_.TurnToward(spot)) return;
    if (options_.mode == ViewMode::HandHeld) {
        runtime_.Step();  // the camera takes its new heading before the tap is aimed
        visitor_.TapObject(spot);
    }
}

void GuidedRun::WaitUntilShown(SceneObject& spot) {
    // A reaction that holds the stage (or a walk) switches the hot spots off until it ends.
    auto* collider = spot.GetComponent<Collider>();
    // Both conditions are needed: a collider can be enabled while its object is inactive through a
    // parent. A spot without a collider is not waited for, and after 1200 frames the wait ends
    // without a report.
    for (int frame = 0; frame < kReactionFrames && collider && !(collider->enabled() && spot.activeInHierarchy());
         ++frame)
        runtime_.Step();
}

void GuidedRun::LookAwayAndWaitForReactions() {
    if (!visitor_.TurnTo(Vector3::down())) return;
    const double leftAt = runtime_.time();
    // Recounts on each call because states change with each step. Points whose visit failed are
    // not in the list and are not waited for.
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

// A part whose object or component is missing is left out of the line, except the tray and the
// phone, which then print with an empty state. Plain names are looked up under "Cabin/", while the
// light's reaction belongs to its hot spot under "Down".
void GuidedRun::ReportCabin(Scene& cabin) {
    auto object = [&cabin](const std::string& path) { return cabin.FindByPath("Cabin/" + path); };
    std::string parts = "tray " + StateOf(object("Meal Tray"));
    if (SceneObject* cover = object("Seatback Screen/Cover"))
        parts += std::string(", screen ") + (cover->activeSelf() ? "covered" : "uncovered");
    if (SceneObject* light = cabin.FindByPath("Down/Light/Reaction"))
        if (auto* lighting = light->GetComponent<ReactionLight>()) parts += ", lighting scene " + std::to_string(lighting->id);
    if (SceneObject* fluffed = object("Pillow/Fluffed"))
        parts += std::string(", pillow ") + (fluffed->activeSelf() ? "fluffed" : "flat");
    parts += ", phone " + StateOf(object("Phone"));
    SceneObject* tint = object("Window Tint");
    if (auto* window = tint ? tint->GetComponent<WindowColorController>() : nullptr)
        parts += ", window tint level " + std::to_string(window->Level);
    Line() << "cabin " << cabin.name() << ": " << parts << "; narration " << StateOf(cabin.FindByPath("Narrator"))
           << "\n";
}

void GuidedRun::ReportEnd() {
    Scene* last = runtime_.activeScene();
    const PointCountManager* counter = last ? CounterOf(*last) : nullptr;
    std::string cabins;
    for (const std::string& cabin : cabinsToured_) cabins += (cabins.empty() ? "" : " and ") + cabin;
    if (counter && counter->done) {
        SceneObject* panel = last->FindByPath("Overlay/Complete");
        // A panel that exists but is hidden counts as no completion picture, so the line tells
        // what is on show.
        const Image* image = panel && panel->activeInHierarchy() ? panel->GetComponent<Image>() : nullptr;
        const Texture2D* picture = image && image->sprite ? image->sprite->texture() : nullptr;
        Line() << "the tour is complete: " << ProgressText(*last) << ", completion reported " << notes_->completions
               << (notes_->completions == 1 ? " time" : " times") << ", showing "
               << (picture ? picture->path() : std::string("no completion picture")) << "\n";
    }
    else
        Line() << "completion not reached: " << (last ? ProgressText(*last) : "(no scene)") << "\n";
    Line() << seen_ << " hot spots seen in " << (cabins.empty() ? "no cabin" : cabins)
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

// Reads the text on display rather than the counter's numbers, so the transcript shows the
// progress as a visitor sees it.
std::string GuidedRun::ProgressText(Scene& cabin) const {
    const PointCountManager* counter = CounterOf(cabin);
    if (!counter || !counter->ProgressText) return "(no progress counter)";
    return counter->ProgressText->text;
}
