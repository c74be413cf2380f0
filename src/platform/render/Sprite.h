#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Bounds.h"
#include "platform/render/Texture2D.h"

/// A rectangle of a texture drawn as a flat picture (UI images, sprite renderers).
/// `rect` is in the texture's pixels from its bottom-left corner; `pivot` is the point
/// the sprite is placed by, as a fraction of the rectangle (0.5, 0.5 is the centre).
class Sprite : public Asset {
public:
    Sprite(Ref<Texture2D> texture, const RectTransform::Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100.0f);

    /// A run-time sprite, owned by the asset store (destroy it when replacing it).
    static Sprite& Create(Texture2D& texture, const RectTransform::Rect& rect, const Vector2& pivot,
                          float pixelsPerUnit = 100.0f);
    /// The sprite covering all of `texture`, pivot at the centre: made once per texture
    /// and kept (this is what an image path in a sprite field gives).
    static Sprite& WholeTexture(Texture2D& texture);

    Texture2D* texture() const { return texture_.get(); }
    const RectTransform::Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The sprite's box in its own space, in world units (rect / pixels per unit, about the pivot).
    Bounds bounds() const;

private:
    Ref<Texture2D> texture_;
    RectTransform::Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

/// A sprite field takes an image path ("assets/ui/arrow.png"): the sprite covering the
/// whole image.
template <>
struct FieldCodec<Ref<Sprite>> {
    static void Read(const nlohmann::ordered_json& json, Ref<Sprite>& out, LoadContext& context,
                     const std::string& pointer);
};
