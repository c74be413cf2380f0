/*
 * Picks a sprite by the manager's language index and puts it on an image. HasEntryFor guards each
 * use of EntryOf, which does not check for itself. Refreshes come from the manager or from
 * enabling, and both go through the virtual RefleshSprite, so a derived class changes what is
 * re-skinned.
 */
#include "sceneflow/LocalSprite.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

// With two entries, languages 0 and 1 pass and 2 is logged. Only the index is checked: an entry
// that exists but holds no sprite also passes.
bool LocalSprite::HasEntryFor(const std::vector<Ref<Sprite>>& sprites, const char* listName) const {
    if (!manager) {
        Log::Error(Describe(this) + ": it has no LocalManager to take the language from");
        return false;
    }
    const int language = manager->LanguageID;
    if (language >= 0 && static_cast<size_t>(language) < sprites.size()) return true;
    Log::Error(Describe(this) + ": " + listName + " has no entry for language " + std::to_string(language));
    return false;
}

// Returns a reference into the list, valid only while the list is not resized.
const Ref<Sprite>& LocalSprite::EntryOf(const std::vector<Ref<Sprite>>& sprites) const {
    return sprites[static_cast<size_t>(manager->LanguageID)];
}

Ref<Sprite> LocalSprite::getSprite() {
    return HasEntryFor(languageSp, "languageSp") ? EntryOf(languageSp) : Ref<Sprite>();
}

void LocalSprite::PutSprite(Ref<Image> img) {
    if (!img) {
        Log::Error(Describe(this) + ": PutSprite needs an image");
        return;
    }
    // Checked here as well, because the empty result of getSprite would otherwise blank the image.
    if (HasEntryFor(languageSp, "languageSp")) img->sprite = getSprite();
}

void LocalSprite::RefleshSprite() {
    if (TargetImage) PutSprite(TargetImage);
}

// An element without a manager waits quietly; the manager's refresh binds it and shows its
// picture.
void LocalSprite::OnEnable() {
    if (manager) RefleshSprite();
}

void LocalSprite::Reflect(TypeBuilder<LocalSprite>& type) {
    type.field("languageSp", &LocalSprite::languageSp)
        .field("manager", &LocalSprite::manager)
        .field("TargetImage", &LocalSprite::TargetImage)
        .method("getSprite", &LocalSprite::getSprite)
        .method("PutSprite", &LocalSprite::PutSprite)
        .method("RefleshSprite", &LocalSprite::RefleshSprite);
}
