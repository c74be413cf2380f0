#pragma once
#include "platform/math/Color.h"

template <class T>
class TypeBuilder;

/// The tints a selectable with the colour-tint transition lays over its target graphic in
/// its states, multiplied by colorMultiplier.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    /// Seconds a change of tint takes.
    float fadeDuration = 0.1f;

    static void Reflect(TypeBuilder<ColorBlock>& type);
};
