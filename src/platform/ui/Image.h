#pragma once
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

template <class T>
class TypeBuilder;

/// A sprite drawn in a rect, whole or filled part-way: a filled image shows `fillAmount`
/// (0 … 1) of itself, cut horizontally, vertically or radially from `fillOrigin`.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    /// The values of fillOrigin for each fill method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Ref<Sprite> sprite;
    /// Shown instead of `sprite` while set (a button's sprite states set it).
    Ref<Sprite> overrideSprite;
    /// Scene data calls it "imageType": "type" names the component there.
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    int fillOrigin = 0;

    /// The part shown, always within 0 … 1: setting clamps (2 shows full, -1 empty).
    float fillAmount() const;
    void SetFillAmount(float amount);
    /// The sprite drawn: overrideSprite when set, else sprite (nullptr for none).
    Sprite* activeSprite() const;
    /// Sizes the rect to the active sprite's pixel size.
    void SetNativeSize();

    static void Reflect(TypeBuilder<Image>& type);

private:
    float fillAmount_ = 1.0f;
};
