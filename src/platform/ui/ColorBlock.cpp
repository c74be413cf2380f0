/*
 * Registers the state tints, their multiplier and the fade time with the type builder, each under
 * the name of its member, and has no other behaviour.
 */
#include "platform/ui/ColorBlock.h"

#include "platform/core/TypeBuilder.h"

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& type) {
    type.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("selectedColor", &ColorBlock::selectedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("colorMultiplier", &ColorBlock::colorMultiplier)
        .field("fadeDuration", &ColorBlock::fadeDuration);
}
