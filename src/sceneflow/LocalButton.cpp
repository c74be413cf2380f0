/*
 * Applies the current language's sprites to a button, choosing them through the index checks
 * inherited from LocalSprite. RefleshSprite sets the button's state sprites and its own image
 * together, while the focus methods change just the image they are given.
 */
#include "sceneflow/LocalButton.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

void LocalButton::RefleshSprite() {
    if (!TargetButton) return;
    // Both lists are checked before anything is written, so a missing pressed entry leaves the
    // button wholly as it was.
    if (!HasEntryFor(languageSp, "languageSp") || !HasEntryFor(languageSpPressed, "languageSpPressed")) return;
    const Ref<Sprite>& normal = EntryOf(languageSp);
    SpriteState sprites;
    sprites.highlightedSprite = normal;
    sprites.disabledSprite = normal;
    sprites.pressedSprite = EntryOf(languageSpPressed);
    // A button sitting in a state other than normal shows that state's new sprite at its
    // next update.
    TargetButton->spriteState = sprites;
    // The normal state is not part of SpriteState; it is the image's own sprite, if the button's
    // object has an image.
    if (Image* own = TargetButton->GetComponent<Image>()) own->sprite = normal;
}

void LocalButton::FocusIn(Ref<Image> img) {
    if (!img) {
        Log::Error(Describe(this) + ": FocusIn needs an image");
        return;
    }
    // Without an entry for the language the image keeps its present sprite.
    if (HasEntryFor(languageSpPressed, "languageSpPressed")) img->sprite = EntryOf(languageSpPressed);
}

void LocalButton::FocusOut(Ref<Image> img) {
    if (!img) {
        Log::Error(Describe(this) + ": FocusOut needs an image");
        return;
    }
    if (HasEntryFor(languageSp, "languageSp")) img->sprite = EntryOf(languageSp);
}

void LocalButton::Reflect(TypeBuilder<LocalButton>& type) {
    type.field("languageSpPressed", &LocalButton::languageSpPressed)
        .field("TargetButton", &LocalButton::TargetButton)
        .method("FocusIn", &LocalButton::FocusIn)
        .method("FocusOut", &LocalButton::FocusOut);
}
