#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "sceneflow/LocalManager.h"

template <class T>
class TypeBuilder;

/// A localised picture: one sprite per language, shown on a UI image in the language of
/// its manager.
class LocalSprite : public Component {
public:
    /// The picture per language, indexed by the manager's LanguageID.
    std::vector<Ref<Sprite>> languageSp = std::vector<Ref<Sprite>>(2);
    /// The manager to read the language from; the manager fills it in when empty.
    Ref<LocalManager> manager;
    /// The image to re-skin (optional).
    Ref<Image> TargetImage;

    /// The picture of the current language (empty when there is none).
    virtual Ref<Sprite> getSprite();
    /// Puts the picture of the current language on `img`.
    virtual void PutSprite(Ref<Image> img);
    /// Puts it on TargetImage, when one is set.
    virtual void RefleshSprite();

    static void Reflect(TypeBuilder<LocalSprite>& type);

protected:
    void OnEnable() override;
    /// True when `sprites` has an entry for the manager's language; logs when not.
    bool HasEntryFor(const std::vector<Ref<Sprite>>& sprites, const char* listName) const;
    /// The entry of `sprites` for the manager's language; check HasEntryFor first.
    const Ref<Sprite>& EntryOf(const std::vector<Ref<Sprite>>& sprites) const;
};
