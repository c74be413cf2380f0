#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tweening/Ease.h"
#include "platform/tweening/Tween.h"

class Object;
class RectTransform;
class Transform;

/// Fire-and-forget tweens: one value of a target moves to an end value over a duration
/// (seconds of scaled game time), eased (OutQuad unless SetEase says otherwise). The
/// TweenService of the current runtime advances them at FrameStep::Tweens.
///
/// Rules every starter follows:
/// - The target is the object whose property changes (the transform, the image, …).
/// - The start value is read when the tween is started (for a delayed tween, again when
///   its delay is over), so a tween always runs from the value the property has then.
/// - One tween per property of a target: starting a tween on a property that already has
///   a running tween ends the older one on the spot, without writing or completing it,
///   and the newer one runs from wherever the older one left the value.
/// - Timing: a tween started at game time T writes its values in the tween steps of the
///   following frames and ends in the first tween step whose clock reads at least
///   T + duration (+ delay): that step writes the exact end value, then OnComplete runs.
///   A tween started before the tween step of a frame has its first (zero) step in that
///   frame. Duration 0 (or less) writes the end value in the next tween step.
/// - A tween whose target is destroyed ends silently at the next tween step: nothing is
///   written, OnComplete does not run. Scene unloads take their tweens along this way.
///
/// Properties of the transform starters (the names count for take-over and are what a
/// generic tween on a transform should use): "localScale"; "position" for both Position
/// and LocalPosition (they move the same data); "rotation" for all four rotation forms;
/// "anchoredPosition".
///
/// Adding tweens for another type (images, texts, canvas groups, sprite renderers, line
/// renderers, lights, …): write the wrapper with the type, in its library, on top of the
/// generic starters below. Pass the component as the target (so that Tweens::Kill(image)
/// and its destruction reach the tween) and capture it by reference in the getter and
/// setter: the facility never calls them after the target was destroyed. Name the
/// property after the data the setter writes, so that tweens that would fight over it
/// take over from each other: "color" for colour and alpha tweens of the same colour
/// (an alpha tween keeps the other channels: read them in the setter), "alpha" for a
/// canvas group, "colors" for a line renderer's start and end colours set together,
/// "intensity" for a light. For example:
///
///     Tween ImageTweens::Alpha(Image& image, float end, float duration) {
///         return Tweens::Float(
///             image, "color", [&image] { return image.color.a; },
///             [&image](float a) { image.color.a = a; }, end, duration);
///     }
///
/// All starters need a current runtime and throw std::logic_error without one; Kill and
/// the queries find nothing without one.
class Tweens {
public:
    static Tween LocalScale(Transform& target, const Vector3& end, float duration);
    /// World position.
    static Tween Position(Transform& target, const Vector3& end, float duration);
    static Tween LocalPosition(Transform& target, const Vector3& end, float duration);
    /// World rotation to Euler angles (degrees): each angle turns the shorter way round
    /// from the current angle (350 to 10 passes 0). The last value written is exactly
    /// Quaternion::Euler(eulerEnd).
    static Tween Rotation(Transform& target, const Vector3& eulerEnd, float duration);
    /// World rotation by the shortest rotation (spherical interpolation).
    static Tween Rotation(Transform& target, const Quaternion& end, float duration);
    static Tween LocalRotation(Transform& target, const Vector3& eulerEnd, float duration);
    static Tween LocalRotation(Transform& target, const Quaternion& end, float duration);
    /// With `snapping` the values on the way are rounded to whole units (pixels); the end
    /// value is written as given.
    static Tween AnchoredPosition(RectTransform& target, const Vector2& end, float duration, bool snapping = false);

    /// A value of `target` reached through a getter and a setter; `property` names it for
    /// take-over.
    static Tween Float(const Object& target, std::string property, std::function<float()> getter,
                       std::function<void(float)> setter, float end, float duration);
    static Tween Vector2Value(const Object& target, std::string property, std::function<Vector2()> getter,
                              std::function<void(Vector2)> setter, const Vector2& end, float duration);
    static Tween Vector3Value(const Object& target, std::string property, std::function<Vector3()> getter,
                              std::function<void(Vector3)> setter, const Vector3& end, float duration);
    /// Channels blend linearly, alpha included.
    static Tween ColorValue(const Object& target, std::string property, std::function<Color()> getter,
                            std::function<void(Color)> setter, const Color& end, float duration);

    /// Ends every running tween of `target` (every property). Without `complete` the
    /// values stay where they are and no OnComplete runs; with it each tween writes its
    /// end value and runs its OnComplete. Returns the number of tweens ended.
    static int Kill(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static int RunningCount();
};
