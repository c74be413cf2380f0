#pragma once
#include <cstdint>
#include <memory>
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
/// in the overview it spins the aircraft with a drag until the class panels show and
/// picks the business cabin's panel; in the cabin it visits every hot spot of the Down
/// registry, walks up, visits the Up registry and takes the way back to the overview;
/// then the economy cabin the same way, until the progress counter reports the tour
/// complete. In the head-mounted mode it turns the camera rig until the gaze rests on a
/// hot spot and waits for the dwell (and presses the viewer's trigger on panels); in the
/// hand-held mode it turns toward the hot spot and taps it through the event system.
/// Before each hot spot it waits for the reaction that holds the stage; before leaving a
/// cabin it looks away and waits for the reactions to withdraw. Every step is written to
/// `out` as a transcript line that starts with the game time.
class GuidedRun {
public:
    enum class ViewMode { HandHeld, HeadMounted };

    struct Options {
        SceneList scenes;  // the first entry is the start scene
        ViewMode mode = ViewMode::HeadMounted;
        std::ostream* out = nullptr;  // nullptr: standard output
    };

    /// Returns the process exit code: 0 when every hot spot was seen and the tour's
    /// completion was reported, 1 otherwise.
    static int Run(const Options& options);

private:
    GuidedRun(const Options& options, Runtime& runtime);

    bool EnterStartScene();
    /// The language and viewing mode the stored settings hold as the start scene comes up,
    /// and the picture the localised Start button shows for it.
    void ReportStoredChoices();
    bool ChooseLanguageAndMode();
    /// Taps Start and waits for the overview.
    bool EnterOverview();
    /// Spins the model until the class panels show, then picks the cabin's panel.
    bool PickCabin(const std::string& cabin);
    /// Waits for a scene that the last action asked for and reports its load time.
    bool AwaitScene(const std::string& name);
    void TourCabin(Scene& cabin);
    /// Takes the cabin's way back to the overview.
    bool LeaveCabin(Scene& cabin);

    void ReportRestoredKeys(Scene& cabin);
    int VisitRegistry(Scene& cabin, const std::string& registry);
    bool Visit(PointObj& point);
    bool WalkUp(Scene& cabin);
    /// Looks at (head-mounted) or taps (hand-held) a hot spot that carries no key.
    void UseHotSpot(SceneObject& spot);
    void WaitUntilShown(SceneObject& spot);
    /// Turns the gaze to the floor, where no hot spot is, and waits for the reactions.
    void LookAwayAndWaitForReactions();
    /// What the cabin's reactions left behind.
    void ReportCabin(Scene& cabin);
    void ReportEnd();
    void ReportLogProblems();

    /// Taps a button of the active scene; a missing button is reported.
    bool TapButton(const std::string& path);
    std::string ProgressText(Scene& cabin) const;

    std::ostream& Line();

    /// What the scene manager's and the counter's callbacks note; shared with them, since
    /// they may outlive this run.
    struct Notes {
        std::ostream* out = nullptr;
        uint64_t loadFrame = 0;
        int completions = 0;
    };

    const Options& options_;
    Runtime& runtime_;
    Visitor visitor_;
    std::ostream& out_;
    std::shared_ptr<Notes> notes_ = std::make_shared<Notes>();
    std::vector<Ref<PointObj>> visitedPoints_;
    std::vector<std::string> cabinsToured_;
    double requestedAt_ = 0.0;
    int seen_ = 0;
    int missed_ = 0;
};
