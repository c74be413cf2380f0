#pragma once
#include <map>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/ui/BaseInput.h"
#include "platform/ui/BaseInputModule.h"

template <class T>
class TypeBuilder;

/// The touch-and-mouse input module. Each finger is a pointer of its own: it enters and
/// presses what it touches down on, moves its hover and drags while down, and on lifting
/// sends up, the click when lifted over the press object, and then its exits (a lifted
/// finger is over nothing). A canceled touch sends up without a click. While there are no
/// touches the mouse is the pointer: it hovers, and its left button presses and clicks.
///
/// The finger that drives the system pointer leaves the mouse where it lifted; the mouse
/// stays out of play after touches until it moves or its button is pressed, so that a
/// tap does not leave a phantom hover behind.
class StandaloneInputModule : public BaseInputModule {
public:
    /// Read instead of the input source on this object.
    Ref<BaseInput> inputOverride;

    void Process() override;
    void DeactivateModule() override;

    /// The input read: inputOverride, else the source on this object (added when missing).
    BaseInput& input();

    static void Reflect(TypeBuilder<StandaloneInputModule>& type);

private:
    bool ProcessTouches(BaseInput& source);
    void ProcessTouch(const Touch& touch);
    void ProcessMouse(BaseInput& source);
    void ClearMouse();

    std::map<int, std::unique_ptr<PointerEventData>> touches_;
    std::unique_ptr<PointerEventData> mouse_;
    bool mouseAsleep_ = false;
    Vector2 mouseAsleepAt_{};
};
