/*
 * Moves the window to its next tint level and fades the sprite on the same object to that level's
 * colour. HasColor guards the list access, so a level without a colour is logged and leaves the
 * sprite as it is.
 */
#include "reactions/WindowColorController.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tweening/Tweens.h"

namespace {
Tween TweenColor(SpriteRenderer& renderer, const Color& end, float duration) {
    return Tweens::ColorValue(
        renderer, "color", [&renderer] { return renderer.color; },
        [&renderer](Color value) { renderer.color = value; }, end, duration);
}
}  // namespace

void WindowColorController::AddLevel() {
    // Wraps after kLevels - 1: if kLevels were 4, level 3 would go to 0. The level moves before
    // the colour check, so a level without a colour still counts and the next call goes past it.
    if (++Level > kLevels - 1) Level = 0;
    if (!HasColor(Level)) return;
    if (auto* renderer = GetComponent<SpriteRenderer>())
        TweenColor(*renderer, LevelofColor[Level], kTintTime).SetEase(Ease::Linear);
}

bool WindowColorController::HasColor(int level) const {
    if (level >= 0 && level < static_cast<int>(LevelofColor.size())) return true;
    Log::Error(Describe(this) + ": tint level " + std::to_string(level) + " has no colour (LevelofColor holds " +
               std::to_string(LevelofColor.size()) + "); the tint stays");
    return false;
}

void WindowColorController::Reflect(TypeBuilder<WindowColorController>& type) {
    type.field("Level", &WindowColorController::Level)
        .field("LevelofColor", &WindowColorController::LevelofColor)
        .method("AddLevel", &WindowColorController::AddLevel);
}
