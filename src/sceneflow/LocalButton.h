#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sceneflow/LocalSprite.h"

template <class T>
class TypeBuilder;

/// A localised button: the normal picture of the current language on the button's image
/// and in its highlighted and disabled states, the pressed picture in its pressed state.
/// FocusIn and FocusOut show the pressed or the normal picture on any image.
class LocalButton : public LocalSprite {
public:
    /// The pressed picture per language.
    std::vector<Ref<Sprite>> languageSpPressed = std::vector<Ref<Sprite>>(2);
    /// The button to re-skin.
    Ref<Button> TargetButton;

    /// Re-skins TargetButton (TargetImage is not used).
    void RefleshSprite() override;
    void FocusIn(Ref<Image> img);
    void FocusOut(Ref<Image> img);

    static void Reflect(TypeBuilder<LocalButton>& type);
};
