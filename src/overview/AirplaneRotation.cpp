/*
 * Each frame runs from wanted yaw to drag to new target to glide: `moveY` is read back from
 * `targetRotation`, changed by ReadDrag, and combined with the curve's pitch and zero roll into
 * the next target. The phase `t` comes from the rotation the model has now, not from the target,
 * so the pitch follows the visible heading.
 */
#include "overview/AirplaneRotation.h"

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace {
/// Share of the screen width the pointer must travel (strictly more) before a drag turns the model.
constexpr float kDeadZone = 0.05f;
/// Share of the remaining angle the model turns each frame.
constexpr float kGlide = 0.1f;

Vector2 PointerPosition() {
    const Vector3 position = Input::mousePosition();
    return {position.x, position.y};
}
}  // namespace

void AirplaneRotation::Start() { targetRotation = transform().rotation(); }

void AirplaneRotation::Update() {
    // Overwritten every frame, so a yaw written to `moveY` from outside does not last.
    moveY = targetRotation.eulerAngles().y;
    // Yaw 90 gives 0, yaw 0 gives 0.25 and yaw 270 gives 0.5. Headings equally far from 90, such
    // as 80 and 100, share one phase.
    t = std::fabs(transform().eulerAngles().y - 90.0f) / 360.0f;
    if (canRoll) ReadDrag();
    targetRotation = Quaternion::Euler(RotationX.Evaluate(t), moveY, 0.0f);
    // With a fixed target, a gap of 100 degrees shrinks to 90, then 81, and to about 35 after ten
    // frames.
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), targetRotation, kGlide));
}

void AirplaneRotation::ReadDrag() {
    // Must come before the held-button block, so that the press frame measures its travel from the
    // new anchor.
    if (Input::GetMouseButtonDown(0)) {
        lastTouchPos = PointerPosition();
        Rolling = false;
    }
    if (Input::GetMouseButton(0)) {
        const Vector2 pointer = PointerPosition();
        const float travel = pointer.x - lastTouchPos.x;
        if (std::fabs(travel) > kDeadZone * static_cast<float>(Screen::width())) Rolling = true;
        if (Rolling) {
            // At `Speed` 60 and a fixed step of 0.02 s, 10 pixels give 12 degrees; a `maxSpeed` of
            // 5 cuts that to 5. The excess is dropped, because the anchor still moves to the
            // pointer.
            const float step = Mathf::Clamp(travel * Speed * Time::fixedDeltaTime(), -maxSpeed, maxSpeed);
            endSpeed = step;
            moveY -= step;
            lastTouchPos = pointer;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        lastTouchPos = PointerPosition();
        Rolling = false;
    }
}

void AirplaneRotation::Reflect(TypeBuilder<AirplaneRotation>& type) {
    type.field("RotationX", &AirplaneRotation::RotationX)
        .field("t", &AirplaneRotation::t)
        .field("canRoll", &AirplaneRotation::canRoll)
        .field("Speed", &AirplaneRotation::Speed)
        .field("euler", &AirplaneRotation::euler)
        .field("lastTouchPos", &AirplaneRotation::lastTouchPos)
        .privateField("targetRotation", &AirplaneRotation::targetRotation)
        .field("Rolling", &AirplaneRotation::Rolling)
        .field("moveY", &AirplaneRotation::moveY)
        .field("endSpeed", &AirplaneRotation::endSpeed)
        .field("maxSpeed", &AirplaneRotation::maxSpeed)
        .method("setRoll", &AirplaneRotation::setRoll)
        .method("SetRolling", &AirplaneRotation::SetRolling);
}
