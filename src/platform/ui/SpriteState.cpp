/*
 * Publishes the four state sprites under their member names, each chained call adding one field to
 * the same type description.
 */
#include "platform/ui/SpriteState.h"

#include "platform/core/TypeBuilder.h"

void SpriteState::Reflect(TypeBuilder<SpriteState>& type) {
    type.field("highlightedSprite", &SpriteState::highlightedSprite)
        .field("pressedSprite", &SpriteState::pressedSprite)
        .field("selectedSprite", &SpriteState::selectedSprite)
        .field("disabledSprite", &SpriteState::disabledSprite);
}
