#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "SceneList.h"
#include "Visitor.h"
#include "platform/core/Ref.h"

class Runtime;
class Scene;
class SceneObject;
class PointObj;

/// Runs the tour as a visitor would, without a window, on the manual clock (1/60 s
/// frames): in the start scene it taps English and the chosen viewing mode, then Start;
/// once the cabin has loaded through the scene loader it visits every hot spot of the
/// Down registry, then of the Up registry. In the head-mounted mode it turns the camera
/// rig until the gaze ray rests on the hot spot and waits for the dwell; in the hand-held
/// mode it turns toward the hot spot and taps it through the event system. Before each
/// hot spot it waits for the reaction that holds the stage (the registry's hot spots come
/// back on); at the end it looks away and waits for the reactions to withdraw. Every step
/// is written to `out` as a transcript line that starts with the game time.
class GuidedRun {
public:
    enum class ViewMode { HandHeld, HeadMounted };

    struct Options {
        SceneList scenes;  // the first entry is the start scene
        ViewMode mode = ViewMode::HeadMounted;
        std::ostream* out = nullptr;  // nullptr: standard output
    };

    /// Returns the process exit code: 0 when every hot spot was seen, 1 otherwise.
    static int Run(const Options& options);

private:
    GuidedRun(const Options& options, Runtime& runtime);

    bool EnterStartScene();
    bool ChooseLanguageAndMode();
    bool EnterCabin(const std::string& cabin);
    void ReportRestoredKeys(Scene& cabin);
    int VisitRegistry(Scene& cabin, const std::string& registry);
    bool Visit(PointObj& point);
    void WaitUntilShown(PointObj& point);
    /// Turns the gaze to the floor, where no hot spot is, and waits for the reactions.
    void LookAwayAndWaitForReactions();
    /// What the cabin's reactions left behind.
    void ReportCabin(Scene& cabin);
    void ReportCompletion(Scene& cabin);
    void ReportLogProblems();

    /// Taps a button of the active scene; a missing button is reported.
    bool TapButton(const std::string& path);
    std::string ProgressText(Scene& cabin) const;

    std::ostream& Line();

    const Options& options_;
    Runtime& runtime_;
    Visitor visitor_;
    std::ostream& out_;
    std::vector<Ref<PointObj>> visitedPoints_;
    int seen_ = 0;
    int missed_ = 0;
};
