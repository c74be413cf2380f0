/*
 * Starts tweens on transforms and on values reached through a getter and a setter. Each starter
 * hands its target, property name, accessors, end value and mixing function to StartValue, which
 * builds a ValueTween and gives it to the current runtime's TweenService; the caller gets back
 * only a handle. The service keeps one running tween per target and property name, so starters
 * that share a name replace each other's tweens. Kills and queries use a service only if there
 * already is one.
 */
#include "platform/tweening/Tweens.h"

#include <memory>
#include <utility>

#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/tweening/TweenService.h"
#include "platform/tweening/ValueTween.h"

namespace {
// The mixing functions must not clamp, since back and elastic eases leave 0 … 1: from 0 to 10, an
// eased share of 1.1 has to give 11.
float MixFloat(const float& from, const float& to, float eased) { return Mathf::LerpUnclamped(from, to, eased); }
Vector2 MixVector2(const Vector2& from, const Vector2& to, float eased) {
    return Vector2::LerpUnclamped(from, to, eased);
}
Vector3 MixVector3(const Vector3& from, const Vector3& to, float eased) {
    return Vector3::LerpUnclamped(from, to, eased);
}
Color MixColor(const Color& from, const Color& to, float eased) { return Color::LerpUnclamped(from, to, eased); }
// Turns along the arc between the two rotations instead of mixing their components.
Quaternion MixRotation(const Quaternion& from, const Quaternion& to, float eased) {
    return Quaternion::SlerpUnclamped(from, to, eased);
}
Vector2 MixVector2Snapped(const Vector2& from, const Vector2& to, float eased) {
    const Vector2 value = Vector2::LerpUnclamped(from, to, eased);
    // Rounds the mixed value, not the share: from 0 to 10, a share of 0.26 gives 3 instead of 2.6.
    return {Mathf::Round(value.x), Mathf::Round(value.y)};
}

// Each angle heads for the end angle's equivalent nearest to its start.
Vector3 ShorterWayRound(const Vector3& start, const Vector3& end) {
    // From 350 to 10 the difference is 20, so the path ends at 370 instead of swinging back
    // through 340 degrees. It also means a full turn cannot be asked for: from 0, an end of 360
    // has a difference of 0.
    return {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
            start.z + Mathf::DeltaAngle(start.z, end.z)};
}

template <class T>
Tween StartValue(const Object& target, std::string property, std::function<T()> getter,
                 std::function<void(T)> setter, const T& end, float duration, typename ValueTween<T>::Mix mix,
                 typename ValueTween<T>::PathEnd pathEnd = nullptr) {
    // Throws when there is no runtime, before the tween is built or the getter is called.
    TweenService& service = TweenService::Current();
    // No start value is passed: the service has the tween read it when it takes it on, and a
    // delayed tween reads it again when it begins to move.
    return service.Start(std::make_shared<ValueTween<T>>(target, std::move(property), duration, std::move(getter),
                                                         std::move(setter), end, mix, pathEnd));
}

// The queries and kills do not create the service: without one there is nothing to find.
TweenService* ExistingService() {
    // Unlike starting a tween, a missing runtime is no error here; the callers turn null into 0 or
    // false.
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindService<TweenService>() : nullptr;
}
}  // namespace

// The accessors hold the target by reference. The service checks that the target is alive before
// it steps or completes a tween, so they are not called on a destroyed one.
Tween Tweens::LocalScale(Transform& target, const Vector3& end, float duration) {
    return StartValue<Vector3>(
        target, "localScale", [&target] { return target.localScale(); },
        [&target](Vector3 scale) { target.SetLocalScale(scale); }, end, duration, MixVector3);
}

Tween Tweens::Position(Transform& target, const Vector3& end, float duration) {
    return StartValue<Vector3>(
        target, "position", [&target] { return target.position(); },
        [&target](Vector3 position) { target.SetPosition(position); }, end, duration, MixVector3);
}

// Shares the name "position" with the world-space starter, because both move the same transform;
// the newer of the two takes over.
Tween Tweens::LocalPosition(Transform& target, const Vector3& end, float duration) {
    return StartValue<Vector3>(
        target, "position", [&target] { return target.localPosition(); },
        [&target](Vector3 position) { target.SetLocalPosition(position); }, end, duration, MixVector3);
}

// Mixes the three angles separately, each along its shorter way round.
Tween Tweens::Rotation(Transform& target, const Vector3& eulerEnd, float duration) {
    return StartValue<Vector3>(
        target, "rotation", [&target] { return target.eulerAngles(); },
        [&target](Vector3 euler) { target.SetEulerAngles(euler); }, eulerEnd, duration, MixVector3,
        ShorterWayRound);
}

// All four rotation starters use the name "rotation", so an Euler tween and a quaternion tween of
// one transform do not run together.
Tween Tweens::Rotation(Transform& target, const Quaternion& end, float duration) {
    return StartValue<Quaternion>(
        target, "rotation", [&target] { return target.rotation(); },
        [&target](Quaternion rotation) { target.SetRotation(rotation); }, end, duration, MixRotation);
}

Tween Tweens::LocalRotation(Transform& target, const Vector3& eulerEnd, float duration) {
    return StartValue<Vector3>(
        target, "rotation", [&target] { return target.localEulerAngles(); },
        [&target](Vector3 euler) { target.SetLocalEulerAngles(euler); }, eulerEnd, duration, MixVector3,
        ShorterWayRound);
}

Tween Tweens::LocalRotation(Transform& target, const Quaternion& end, float duration) {
    return StartValue<Quaternion>(
        target, "rotation", [&target] { return target.localRotation(); },
        [&target](Quaternion rotation) { target.SetLocalRotation(rotation); }, end, duration, MixRotation);
}

// The choice of snapping is made once, at the start, by picking the mixing function.
Tween Tweens::AnchoredPosition(RectTransform& target, const Vector2& end, float duration, bool snapping) {
    return StartValue<Vector2>(
        target, "anchoredPosition", [&target] { return target.anchoredPosition; },
        [&target](Vector2 position) { target.anchoredPosition = position; }, end, duration,
        snapping ? MixVector2Snapped : MixVector2);
}

// The name is the caller's choice but shares one space with the names above: "position" on a
// transform would take over its position tween. Only the target's life is watched, so anything
// else the accessors refer to must outlast the tween.
Tween Tweens::Float(const Object& target, std::string property, std::function<float()> getter,
                    std::function<void(float)> setter, float end, float duration) {
    return StartValue<float>(target, std::move(property), std::move(getter), std::move(setter), end, duration,
                             MixFloat);
}

Tween Tweens::Vector2Value(const Object& target, std::string property, std::function<Vector2()> getter,
                           std::function<void(Vector2)> setter, const Vector2& end, float duration) {
    return StartValue<Vector2>(target, std::move(property), std::move(getter), std::move(setter), end, duration,
                               MixVector2);
}

Tween Tweens::Vector3Value(const Object& target, std::string property, std::function<Vector3()> getter,
                           std::function<void(Vector3)> setter, const Vector3& end, float duration) {
    return StartValue<Vector3>(target, std::move(property), std::move(getter), std::move(setter), end, duration,
                               MixVector3);
}

// With an overshooting ease a channel can pass its end value, so the setter has to accept values
// outside the range between start and end.
Tween Tweens::ColorValue(const Object& target, std::string property, std::function<Color()> getter,
                         std::function<void(Color)> setter, const Color& end, float duration) {
    return StartValue<Color>(target, std::move(property), std::move(getter), std::move(setter), end, duration,
                             MixColor);
}

// With `complete`, the end values are written and the callbacks run before this returns.
int Tweens::Kill(const Object& target, bool complete) {
    TweenService* service = ExistingService();
    return service ? service->Kill(target, complete) : 0;
}

// A tween still waiting out its delay counts as well.
bool Tweens::IsTweening(const Object& target) {
    TweenService* service = ExistingService();
    return service && service->IsTweening(target);
}

// Covers all targets of the current runtime, delayed tweens included.
int Tweens::RunningCount() {
    TweenService* service = ExistingService();
    return service ? static_cast<int>(service->RunningCount()) : 0;
}
