/*
 * Manages a render target's pixels in memory, the current target, and a pool of temporary
 * textures. Pixels exist only between Create and Release, and Fill creates them on demand. The
 * pool lists idle textures only: GetTemporary takes one out and ReleaseTemporary puts it back.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/core/AssetStore.h"

namespace {
Ref<RenderTexture>& ActiveTexture() {
    static Ref<RenderTexture> active;
    return active;
}
std::vector<Ref<RenderTexture>>& TemporaryPool() {
    static std::vector<Ref<RenderTexture>> pool;
    return pool;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(depth), format_(format) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

void RenderTexture::SetSize(int width, int height) {
    if (created_) Release();
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

bool RenderTexture::Create() {
    // Widening before the multiplication keeps large sizes from overflowing int. Calling Create
    // again resets the existing pixels.
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    pixels_.clear();
    // clear() alone would keep the vector's capacity, so the memory is asked back separately.
    pixels_.shrink_to_fit();
    created_ = false;
}

void RenderTexture::Fill(const Color& color) {
    if (!created_) Create();
    std::fill(pixels_.begin(), pixels_.end(), Color32::FromColor(color));
}

RenderTexture* RenderTexture::active() { return ActiveTexture().get(); }

void RenderTexture::SetActive(RenderTexture* texture) { ActiveTexture() = Ref<RenderTexture>(texture); }

RenderTexture& RenderTexture::GetTemporary(int width, int height, int depth) {
    auto& pool = TemporaryPool();
    // Textures destroyed while pooled are dropped first, because the loop below dereferences each
    // entry unchecked.
    std::erase_if(pool, [](const Ref<RenderTexture>& texture) { return !texture; });
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        // This refers to the texture and not to the pool entry, so it stays valid after the erase.
        // A reused texture is not cleared and may still show its last contents.
        RenderTexture& candidate = **it;
        if (candidate.width() == width && candidate.height() == height && candidate.depth() == depth) {
            pool.erase(it);
            return candidate;
        }
    }
    RenderTexture& created = AssetStore::Global().Create<RenderTexture>(width, height, depth);
    created.SetName("TempBuffer " + std::to_string(width) + "x" + std::to_string(height));
    created.persistent = true;
    return created;
}

void RenderTexture::ReleaseTemporary(RenderTexture& texture) {
    constexpr size_t kMaxPooled = 16;
    auto& pool = TemporaryPool();
    // A second release of the same texture is ignored; two entries for it would let two callers
    // receive the same texture.
    if (std::any_of(pool.begin(), pool.end(), [&](const Ref<RenderTexture>& pooled) { return pooled == &texture; }))
        return;
    // With 16 textures idle, a further one is destroyed instead of pooled, so the caller must not
    // use it after releasing it.
    if (pool.size() >= kMaxPooled) {
        Object::DestroyImmediate(&texture);
        return;
    }
    pool.push_back(Ref<RenderTexture>(texture));
}
