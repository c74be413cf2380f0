#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/SpriteState.h"

class Image;
template <class T>
class TypeBuilder;

/// The base of the controls a pointer works: it follows the pointer over it (enter, exit)
/// and pressing it (down, up, left button) and shows its state through its target graphic.
///
/// States: disabled while not interactable (its own flag and every canvas group above),
/// else pressed while the pointer is pressed and over it, else highlighted while the
/// pointer is over it, else normal. The state is re-evaluated on every pointer event and
/// in every update, so a change of `interactable` (or of the state sprites) shows within a
/// frame.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    /// The graphic that shows the state; when empty, the graphic on this object.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    SelectionState currentSelectionState() const { return state_; }
    /// targetGraphic, else the graphic on this object (nullptr for none).
    Graphic* target() const;
    /// The target as an image (the sprite-swap transition needs one).
    Image* image() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Selectable>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    /// Works out the state and shows it when it changed.
    void EvaluateAndTransition();

private:
    SelectionState EvaluateState() const;
    void Show(SelectionState state, bool instant);
    void ShowTint(SelectionState state, bool instant);
    void ShowSprite(SelectionState state);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState state_ = SelectionState::Normal;
    bool shown_ = false;
};
