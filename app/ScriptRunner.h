#pragma once
#include <ostream>
#include <string>

#include "SceneList.h"
#include "Script.h"
#include "Visitor.h"

class Runtime;
class SceneObject;

/// Runs a tour script (ScriptParser.h) on a runtime whose start scene was asked for,
/// through the visitor's actions, and writes a transcript: each action with the tour
/// time and its script line, the scenes that loaded, and the engine's warnings and
/// errors as they come. The first action that fails (an expectation not met, an object
/// that is not there, a scene or a gaze dwell that does not come in time) ends the run
/// with "FILE:LINE: <action>: <what was found>" on the error stream.
class ScriptRunner {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadScript = 2;

    /// `out` and `err` must outlive the runner.
    ScriptRunner(Runtime& runtime, const Script& script, std::ostream& out, std::ostream& err);

    /// kPassed when every action was done and every expectation met, else kFailed.
    int Run();

    struct HeadlessOptions {
        SceneList scenes;  // the build list
        std::string startScene;
        Script script;
        std::ostream* out = nullptr;  // nullptr: standard output
        std::ostream* err = nullptr;  // nullptr: standard error
    };
    /// Runs the script without a window on the manual clock (1/60 s frames), from the
    /// start scene. Returns kPassed or kFailed.
    static int RunHeadless(const HeadlessOptions& options);

private:
    /// Whether the action was done; otherwise failure_ says why.
    bool Do(const ScriptStep& step);
    bool LookAt(const ScriptStep& step);
    bool Tap(const ScriptStep& step);
    bool WaitForScene(const std::string& name);
    bool ExpectText(const ScriptStep& step);
    bool ExpectScene(const std::string& name);
    bool ExpectSeen(const std::string& key);

    bool EnterStartScene();
    void WaitSeconds(double seconds);
    /// An object of the active scene by path, else of the other loaded scenes (the
    /// objects kept across loads); nullptr, with failure_ set, when there is none.
    SceneObject* Find(const std::string& path);
    bool Fail(std::string reason);
    /// Writes the scene loads and the log's warnings and errors that came since the last call.
    void ReportNews();
    std::ostream& Line();

    Runtime& runtime_;
    const Script& script_;
    std::ostream& out_;
    std::ostream& err_;
    Visitor visitor_;
    std::string failure_;
    size_t reportedLoads_ = 0;
    size_t reportedLogLines_ = 0;
    /// Loads up to here satisfied an earlier `wait for scene`.
    size_t waitedLoads_ = 0;
};
