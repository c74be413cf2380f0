#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

class Camera;
class Runtime;
class SceneObject;
class ScriptedInput;
struct Vector3;

/// What a visitor does with the tour, on a runtime driven frame by frame: tap buttons and
/// points of the screen through the event system, turn the camera rig toward things, drag
/// a finger, and wait for scenes that load in the background. The guided run and scripted
/// runs are both made of these actions.
class Visitor {
public:
    explicit Visitor(Runtime& runtime);

    Runtime& runtime() { return runtime_; }

    /// The camera that the tour keeps across scenes, or nullptr before the start scene.
    static Camera* TourCamera();

    /// Taps the centre of a UI element of the active scene, found by its path. False when
    /// there is no such element on a screen canvas (world-space elements: TapObject).
    bool TapButton(const std::string& path);
    /// A finger down and up at a screen point (pixels, origin bottom left).
    void TouchAt(Vector2 screen);
    /// A finger down at `from`, moved in even steps to `to` over `frames` frames, then up.
    void Drag(Vector2 from, Vector2 to, int frames);
    /// Turns the camera rig so that the camera looks at the target (an element of a
    /// world-space canvas: at its rect's centre); the camera's own rotation under the rig
    /// (gyroscope or headset) stays as it is.
    bool TurnToward(const SceneObject& target);
    /// Turns the camera rig so that the camera looks along a world direction.
    bool TurnTo(const Vector3& direction);
    /// Taps the screen point where the tour camera sees the target (as TurnToward aims).
    /// False without a camera or when the target is behind it.
    bool TapObject(const SceneObject& target);

    /// Chooses the viewing mode as the start menu's buttons do: stores the choice (through
    /// the scene's mode choice where there is one) and switches the tour camera's mode.
    /// False without a tour camera to switch; the choice is stored all the same.
    bool ChooseViewMode(bool headMounted);
    /// Switches the interface language of every live language holder; with none, stores
    /// the choice for the scenes that come.
    void ChooseLanguage(bool english);
    /// Runs frames until the hot spot (any focus point) on the target reports its finish
    /// (true) or `maxFrames` went by (false); false at once when it has none.
    bool StepUntilFinished(SceneObject& target, int maxFrames);

    /// Asks for a scene of the scene list as the tour's own loader does: through the kept
    /// scene loader where there is one (its loading bar follows), else straight from the
    /// scene manager, in the background either way. False for a name the list lacks.
    bool LoadScene(const std::string& name);

    /// Runs frames until the named scene has loaded (true) or `maxFrames` went by (false).
    /// Between frames it gives the background loader a moment of real time.
    bool StepUntilSceneLoaded(const std::string& name, int maxFrames);
    /// Every scene that finished loading since this visitor began, in order.
    const std::vector<std::string>& loadedScenes() const { return *loadedScenes_; }

private:
    Runtime& runtime_;
    ScriptedInput& input_;
    // Shared with the scene manager's load callback, which may outlive the visitor.
    std::shared_ptr<std::vector<std::string>> loadedScenes_ = std::make_shared<std::vector<std::string>>();
};
