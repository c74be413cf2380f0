/*
 * Drives a runtime frame by frame through the steps of a script. RunHeadless sets up a runtime and
 * asks for the start scene; Run waits for that scene, then passes the steps one by one to Do,
 * which acts through the visitor and steps the frames the tour needs to respond. A helper that
 * cannot go on stores the reason with Fail and returns false, and Run prints that reason and
 * stops. Three counters mark how much of the growing load list and log has been reported or waited
 * for, so nothing is used twice.
 */
#include "ScriptRunner.h"

#include <iomanip>
#include <iostream>
#include <memory>

#include "gaze/FocusPoint.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "tour/PlayerPointJson.h"
#include "tour/PlayerReadPoint.h"

namespace {

// Frames each action leaves the tour to answer it: a tap is pressed in one frame and
// released in the next, a mode switch takes up to two frames, the progress counter
// reads a finish in its own per-frame step.
constexpr int kStartFrames = 3;
constexpr int kTapFrames = 2;
constexpr int kModeSwitchFrames = 4;
constexpr int kAfterFinishFrames = 1;
constexpr int kAfterLoadFrames = 1;
// Generous bounds: a dwell takes about 2 s, a reaction holds the hot spots off for
// about 5 s, the cabin loads in well under a minute.
constexpr int kDwellFrames = 1200;
// At kFrameTime this is 60 s and kDwellFrames is 20 s. The failure messages divide the counts by
// 60, so they depend on the frame rate staying the same.
constexpr int kSceneLoadFrames = 3600;
constexpr double kFrameTime = 1.0 / 60.0;

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

/// The keys of the stored progress record, or why there are none.
bool StoredKeys(std::vector<std::string>& keys, std::string& problem) {
    // The sentinel is also the default value, so a key that was never written and a stored "no
    // record" are handled alike.
    const std::string stored = Settings::Current().GetString(PlayerReadPoint::kStoreKey, PlayerReadPoint::kNoRecord);
    if (stored == PlayerReadPoint::kNoRecord) {
        problem = "no progress record is stored yet";
        return false;
    }
    const PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(stored);
    if (!decoded.ok()) {
        problem = "the stored progress record cannot be read: " + decoded.error;
        return false;
    }
    const PlayerPointCount& record = *decoded.record;
    // Gathers the keys of all five maps and skips a map that is not there. The counts are ignored,
    // and a key held by two maps is added twice, which does not matter for a test of presence.
    for (const auto& map : {record.BusinessPoint.Down, record.BusinessPoint.Up, record.EconomyPoint.Down,
                            record.EconomyPoint.Up, record.BothPoint})
        if (map)
            for (const auto& [key, count] : *map) keys.push_back(key);
    return true;
}

}  // namespace

// Starts the log position at the current size, so messages from before the runner stay out of the
// transcript. The script is held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Runtime& runtime, const Script& script, std::ostream& out, std::ostream& err)
    : runtime_(runtime), script_(script), out_(out), err_(err), visitor_(runtime),
      reportedLogLines_(Log::Lines().size()) {}

int ScriptRunner::RunHeadless(const HeadlessOptions& options) {
    std::ostream& out = options.out ? *options.out : std::cout;
    std::ostream& err = options.err ? *options.err : std::cerr;
    Runtime runtime(std::make_unique<ManualClock>(kFrameTime));
    Log::SetEcho(false);
    SceneManager& scenes = runtime.Service<SceneManager>();
    std::vector<SceneManager::BuildEntry> buildList;
    for (const auto& entry : options.scenes.scenes) buildList.push_back({entry.name, entry.path});
    scenes.SetBuildList(std::move(buildList));
    // Created before the start scene is asked for, so that whatever LoadScene logs lies after the
    // runner's log position and ReportNews() can show it.
    ScriptRunner runner(runtime, options.script, out, err);
    if (!scenes.LoadScene(options.startScene)) {
        err << "cabin-tour: the start scene " << options.startScene << " cannot be loaded\n";
        runner.ReportNews();
        return kFailed;
    }
    return runner.Run();
}

int ScriptRunner::Run() {
    Line() << "script " << script_.file << ", " << script_.steps.size() << " actions\n";
    if (!EnterStartScene()) {
        ReportNews();
        err_ << script_.file << ": " << failure_ << "\n";
        return kFailed;
    }
    ReportNews();
    for (const ScriptStep& step : script_.steps) {
        Line() << script_.file << ":" << step.line << " " << step.ToString() << "\n";
        const bool done = Do(step);
        // Comes before the check of done, so the warnings and errors that led to a failure are in
        // the transcript too.
        ReportNews();
        if (!done) {
            err_ << script_.file << ":" << step.line << ": " << step.ToString() << ": " << failure_ << "\n";
            return kFailed;
        }
    }
    Line() << "script done: every action done, every expectation met\n";
    return kPassed;
}

bool ScriptRunner::Do(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::LookAt: return LookAt(step);
        case Kind::Tap: return Tap(step);
        case Kind::Drag:
            visitor_.Drag(step.from, step.to, step.frames);
            runtime_.Step();  // the lift
            return true;
        case Kind::Wait: WaitSeconds(step.seconds); return true;
        case Kind::WaitForScene: return WaitForScene(step.name);
        case Kind::LoadScene:
            // Only the request has to succeed here; a script that needs the scene follows with
            // `wait for scene`.
            if (!visitor_.LoadScene(step.name)) return Fail("no scene " + step.name + " in the scene list");
            runtime_.Step();
            return true;
        case Kind::Mode:
            if (!visitor_.ChooseViewMode(step.headMounted))
                return Fail("no tour camera to switch (the camera rig comes with the start scene)");
            runtime_.Step(kModeSwitchFrames);
            return true;
        case Kind::Language:
            visitor_.ChooseLanguage(step.english);
            runtime_.Step();
            return true;
        case Kind::ExpectText: return ExpectText(step);
        case Kind::ExpectScene: return ExpectScene(step.name);
        case Kind::ExpectSeen: return ExpectSeen(step.name);
    }
    return Fail("unknown action");
}

bool ScriptRunner::LookAt(const ScriptStep& step) {
    SceneObject* target = Find(step.path);
    if (!target) return false;
    if (!visitor_.TurnToward(*target)) return Fail("no tour camera to turn");
    // Zero counts as a duration: "for 0" turns the camera, takes one frame and waits no more. A
    // negative value means that no `for` was given.
    if (step.seconds >= 0) {
        runtime_.Step();  // the camera takes its new heading
        WaitSeconds(step.seconds);
        return true;
    }
    if (!target->GetComponent<FocusPoint>()) {
        runtime_.Step();
        return true;
    }
    if (!visitor_.StepUntilFinished(*target, kDwellFrames))
        return Fail("the gaze dwell did not finish within " + std::to_string(kDwellFrames / 60) +
                    " s (hand-held, a hot spot finishes by a tap)");
    runtime_.Step(kAfterFinishFrames);
    return true;
}

bool ScriptRunner::Tap(const ScriptStep& step) {
    SceneObject* target = Find(step.path);
    if (!target) return false;
    if (!visitor_.TapButton(step.path) && !visitor_.TapObject(*target))
        return Fail("not in view of the tour camera (look at it first)");
    runtime_.Step(kTapFrames);
    return true;
}

bool ScriptRunner::WaitForScene(const std::string& name) {
    // An unknown name fails at once instead of after the full 60 s.
    if (runtime_.Service<SceneManager>().PathOf(name).empty()) return Fail("no scene " + name + " in the scene list");
    const std::vector<std::string>& loads = visitor_.loadedScenes();
    // Looks first at loads that no earlier wait has used. With loads Start, Business and
    // waitedLoads_ at 0, waiting for Business matches index 1 and sets waitedLoads_ to 2. A second
    // wait for Business then needs a new load, and a wait for Start no longer matches the old one.
    for (size_t i = waitedLoads_; i < loads.size(); ++i) {
        if (loads[i] == name) {
            waitedLoads_ = i + 1;
            return true;
        }
    }
    if (!visitor_.StepUntilSceneLoaded(name, kSceneLoadFrames))
        return Fail("the scene did not load within " + std::to_string(kSceneLoadFrames / 60) + " s");
    waitedLoads_ = loads.size();
    runtime_.Step(kAfterLoadFrames);
    return true;
}

bool ScriptRunner::ExpectText(const ScriptStep& step) {
    SceneObject* object = Find(step.path);
    if (!object) return false;
    auto* text = object->GetComponent<Text>();
    if (!text) return Fail("the object has no Text");
    // Compares exactly, blanks and case included, and steps no frame: text that is still to change
    // needs a wait before the expectation.
    if (text->text != step.text) return Fail("the text is " + Quote(text->text));
    return true;
}

bool ScriptRunner::ExpectScene(const std::string& name) {
    Scene* active = runtime_.activeScene();
    if (!active) return Fail("no scene is active");
    if (active->name() != name) return Fail("the active scene is " + active->name());
    return true;
}

bool ScriptRunner::ExpectSeen(const std::string& key) {
    std::vector<std::string> keys;
    std::string problem;
    if (!StoredKeys(keys, problem)) return Fail(problem);
    std::string listed;
    for (const std::string& seen : keys) {
        if (seen == key) return true;
        listed += (listed.empty() ? "" : ", ") + seen;
    }
    return Fail("the progress record holds " + (listed.empty() ? "no key" : listed));
}

bool ScriptRunner::EnterStartScene() {
    // Steps only until a scene is active, at most 3 frames, then gives that scene 3 more before
    // the first action.
    for (int frame = 0; frame < kStartFrames && !runtime_.activeScene(); ++frame) runtime_.Step();
    if (!runtime_.activeScene()) return Fail("the start scene did not load");
    runtime_.Step(kStartFrames);
    return true;
}

// Steps whole frames, so 0.5 s takes 30 and 0.01 s takes one. The 1e-9 absorbs rounding in the
// summed frame times, which could otherwise leave the clock just short of the end and cost an
// extra frame.
void ScriptRunner::WaitSeconds(double seconds) {
    // Real time on the manual clock runs with the frames, whatever the time scale.
    const double until = runtime_.realtimeSinceStartup() + seconds - 1e-9;
    while (runtime_.realtimeSinceStartup() < until) runtime_.Step();
}

// The active scene is searched first, so its object wins when another loaded scene has the same
// path.
SceneObject* ScriptRunner::Find(const std::string& path) {
    if (Scene* active = runtime_.activeScene())
        if (SceneObject* found = active->FindByPath(path)) return found;
    for (Scene* scene : runtime_.LoadedScenes())
        if (SceneObject* found = scene->FindByPath(path)) return found;
    Scene* active = runtime_.activeScene();
    Fail("no object " + path + " in the scene " + (active ? active->name() : "(none)"));
    return nullptr;
}

bool ScriptRunner::Fail(std::string reason) {
    failure_ = std::move(reason);
    return false;
}

// Prints loads first, then log lines, all stamped with the time of this call: a scene that loaded
// early in a long wait appears with the time at its end. Info lines are not printed but still move
// the position on.
void ScriptRunner::ReportNews() {
    const std::vector<std::string>& loads = visitor_.loadedScenes();
    for (; reportedLoads_ < loads.size(); ++reportedLoads_) Line() << "scene " << loads[reportedLoads_] << " loaded\n";
    const std::vector<Log::Line> lines = Log::Lines();
    for (; reportedLogLines_ < lines.size(); ++reportedLogLines_) {
        const Log::Line& line = lines[reportedLogLines_];
        if (line.level != Log::Level::Info)
            Line() << (line.level == Log::Level::Error ? "error: " : "warning: ") << line.text << "\n";
    }
}

// Writes the time stamp and leaves the rest of the line, with its "\n", to the caller. A time of
// 1.5 comes out as "[   1.50 s] ". The fixed format and precision stay set on the stream
// afterwards.
std::ostream& ScriptRunner::Line() {
    return out_ << "[" << std::fixed << std::setprecision(2) << std::setw(7) << runtime_.time() << " s] ";
}
