/*
 * Creates sprites through the asset store and reads sprite fields from scenes. An image path is
 * loaded as a texture, and WholeTexture then returns the one sprite cached for it, so fields
 * naming the same image share a sprite.
 */
#include "platform/render/Sprite.h"

#include <map>
#include <mutex>

#include "platform/core/AssetStore.h"

// A pixelsPerUnit of zero or less becomes 100, which keeps bounds() from dividing by zero.
Sprite::Sprite(Ref<Texture2D> texture, const RectTransform::Rect& rect, const Vector2& pivot, float pixelsPerUnit)
    : Asset(texture ? texture->name() : std::string()),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

Sprite& Sprite::Create(Texture2D& texture, const RectTransform::Rect& rect, const Vector2& pivot, float pixelsPerUnit) {
    return AssetStore::Global().Create<Sprite>(Ref<Texture2D>(texture), rect, pivot, pixelsPerUnit);
}

Sprite& Sprite::WholeTexture(Texture2D& texture) {
    // Scene fields are decoded on the background loader's thread too.
    static std::mutex mutex;
    // Keyed by the texture's instance id. An entry whose sprite was destroyed tests empty and is
    // made again.
    static std::map<int, Ref<Sprite>> made;
    std::lock_guard lock(mutex);
    Ref<Sprite>& sprite = made[texture.GetInstanceID()];
    if (!sprite) {
        RectTransform::Rect whole{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
        Sprite& created = Create(texture, whole, {0.5f, 0.5f});
        created.persistent = true;
        sprite = Ref<Sprite>(created);
    }
    return *sprite;
}

// A 200 x 100 rectangle at 100 pixels per unit is 2 x 1 units; with pivot (0, 0) its centre is (1,
// 0.5) and its half size (1, 0.5).
Bounds Sprite::bounds() const {
    Vector2 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    Vector3 center{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0.0f};
    return {center, {size.x * 0.5f, size.y * 0.5f, 0.0f}};
}

void FieldCodec<Ref<Sprite>>::Read(const nlohmann::ordered_json& json, Ref<Sprite>& out, LoadContext& context,
                                   const std::string& pointer) {
    out.reset();
    if (json.is_null()) return;
    if (!json.is_string()) return codec_detail::WrongType(context, pointer, "an image path", json);
    Object* asset = context.LoadAsset(json.get<std::string>(), typeid(Texture2D), pointer);
    if (!asset) return;
    if (auto* texture = dynamic_cast<Texture2D*>(asset)) out = Ref<Sprite>(Sprite::WholeTexture(*texture));
    else if (auto* sprite = dynamic_cast<Sprite*>(asset)) out = Ref<Sprite>(sprite);
    else context.Error(pointer, "\"" + json.get<std::string>() + "\" is not an image");
}
