/*
 * Turns engine textures into GL texture names a draw can sample, uploading pixels again only when
 * a counter on the texture has moved. Copies are keyed by instance id, and uploads run under an
 * UploadBinding so that the draw's own units keep their textures. For a render texture the order
 * is TargetOf, the drawing, then FinishDrawing; from then on Texture and DeviceTexture answer with
 * the GPU picture instead of a copy. DropStale releases the entries whose source is gone. The GL
 * context has to be current throughout.
 */
#include "viewer/GlTextureCache.h"

#include <algorithm>
#include <vector>

#include "platform/render/Cubemap.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace {

// Uploads bind their texture on a unit of their own, so that those bound for a draw stay.
constexpr GLenum kUploadUnit = GL_TEXTURE7;

/// Binds on the upload unit for the scope.
class UploadBinding {
public:
    // The destructor does not unbind the texture; it only makes unit 0 active again, whichever
    // unit was active before.
    UploadBinding(GLenum target, GLuint texture) {
        glActiveTexture(kUploadUnit);
        glBindTexture(target, texture);
    }
    ~UploadBinding() { glActiveTexture(GL_TEXTURE0); }
    UploadBinding(const UploadBinding&) = delete;
    UploadBinding& operator=(const UploadBinding&) = delete;
};

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
    }
}

void SetSampling(const ::Texture& texture, bool mipmaps) {
    const GLint magnify = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    // Minifying uses mip levels only when the caller has generated them; with a mipmap filter and
    // no levels the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    const uint8_t blackPixel[4] = {0, 0, 0, 255};
    white_ = MakeTexture(GL_TEXTURE_2D);
    black_ = MakeTexture(GL_TEXTURE_2D);
    blackCube_ = MakeTexture(GL_TEXTURE_CUBE_MAP);
    {
        // MakeTexture has already switched back to unit 0, so each pixel upload binds its texture
        // again.
        const UploadBinding binding(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    }
    {
        const UploadBinding binding(GL_TEXTURE_2D, black_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blackPixel);
    }
    const UploadBinding binding(GL_TEXTURE_CUBE_MAP, blackCube_);
    for (int face = 0; face < Cubemap::kFaces; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blackPixel);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, copy] : copies_) glDeleteTextures(1, &copy.id);
    const GLuint defaults[3] = {white_, black_, blackCube_};
    glDeleteTextures(3, defaults);
}

GLuint GlTextureCache::Texture(const ::Texture* texture) {
    if (const auto* image = dynamic_cast<const Texture2D*>(texture)) return Upload(*image);
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        auto found = targets_.find(target->GetInstanceID());
        // A target that TargetOf made but FinishDrawing has not completed holds no finished
        // picture, so until drawn is set the pixels in memory are used.
        if (found != targets_.end() && found->second.drawn) return found->second.picture->colourTexture();
        return Upload(*target);
    }
    return white_;
}

GLuint GlTextureCache::DeviceTexture(const ::Texture& texture) const {
    if (!dynamic_cast<const RenderTexture*>(&texture)) return 0;
    auto found = targets_.find(texture.GetInstanceID());
    return found != targets_.end() && found->second.drawn ? found->second.picture->colourTexture() : 0;
}

GLuint GlTextureCache::Upload(const Texture2D& texture) {
    Copy& copy = copies_[texture.GetInstanceID()];
    // The stored version is the count plus one: a texture with updateCount 0 is stored as 1, which
    // differs from the 0 of a fresh entry. When the count rises to 1 the expected value becomes 2
    // and the pixels are uploaded again.
    if (copy.id && copy.version == texture.updateCount() + 1) return copy.id;
    if (!copy.id) copy.id = MakeTexture(GL_TEXTURE_2D);
    copy.source = Ref<::Texture>(const_cast<Texture2D*>(&texture));
    const UploadBinding binding(GL_TEXTURE_2D, copy.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.GetPixels32().data());
    // Point-filtered textures get no mip levels, since SetSampling would otherwise choose a filter
    // that blends between them.
    const bool mipmaps = texture.mipChain() && texture.filterMode != FilterMode::Point;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(texture, mipmaps);
    copy.version = texture.updateCount() + 1;
    return copy.id;
}

GLuint GlTextureCache::Upload(const RenderTexture& texture) {
    const size_t expected = static_cast<size_t>(texture.width()) * texture.height();
    // glTexImage2D reads width × height pixels through a bare pointer, so a store of any other
    // size must not get past this line.
    if (!texture.IsCreated() || expected == 0 || texture.pixels().size() != expected) return black_;
    Copy& copy = copies_[texture.GetInstanceID()];
    if (copy.id && copy.version == texture.renderCount() + 1) return copy.id;
    if (!copy.id) copy.id = MakeTexture(GL_TEXTURE_2D);
    copy.source = Ref<::Texture>(const_cast<RenderTexture*>(&texture));
    const UploadBinding binding(GL_TEXTURE_2D, copy.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    SetSampling(texture, false);
    copy.version = texture.renderCount() + 1;
    return copy.id;
}

GLuint GlTextureCache::Cube(const Cubemap* cubemap) {
    if (!cubemap || cubemap->size() <= 0) return blackCube_;
    Copy& copy = copies_[cubemap->GetInstanceID()];
    if (copy.id && copy.version == cubemap->updateCount() + 1) return copy.id;
    if (!copy.id) copy.id = MakeTexture(GL_TEXTURE_CUBE_MAP);
    copy.source = Ref<::Texture>(const_cast<Cubemap*>(cubemap));
    const UploadBinding binding(GL_TEXTURE_CUBE_MAP, copy.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int size = cubemap->size();
    std::vector<Color32> topDown(static_cast<size_t>(size) * size);
    for (int face = 0; face < Cubemap::kFaces; ++face) {
        // The engine keeps the bottom row first; cube faces are uploaded top row first.
        const std::vector<Color32>& pixels = cubemap->face(static_cast<CubemapFace>(face));
        // Row r lands in row size - 1 - r: with a size of 4, row 0 goes to row 3 and row 1 to row
        // 2.
        for (int row = 0; row < size; ++row)
            std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * size, size,
                        topDown.begin() + static_cast<ptrdiff_t>(size - 1 - row) * size);
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     topDown.data());
    }
    copy.version = cubemap->updateCount() + 1;
    return copy.id;
}

GlRenderTarget& GlTextureCache::TargetOf(RenderTexture& texture) {
    Target& target = targets_[texture.GetInstanceID()];
    target.source = Ref<RenderTexture>(texture);
    if (!target.picture) target.picture = std::make_unique<GlRenderTarget>();
    // Resize runs at every call, so a texture whose size changed gets a new picture before it is
    // drawn into.
    target.picture->Resize(texture.width(), texture.height());
    return *target.picture;
}

void GlTextureCache::FinishDrawing(RenderTexture& texture) {
    Target& target = targets_[texture.GetInstanceID()];
    // Without a preceding TargetOf there is no picture to read back. The empty entry that the
    // lookup just made has no source, so DropStale removes it.
    if (!target.picture) return;
    target.drawn = true;
    // Reading the picture back keeps the texture's pixels what the GPU drew, for code that
    // reads them (Texture2D::ReadPixels of the active render texture).
    if (!texture.IsCreated() || texture.pixels().size() != static_cast<size_t>(texture.width()) * texture.height())
        texture.Create();
    // The picture's framebuffer stays bound after the read, so whoever draws next has to bind its
    // own.
    target.picture->Bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    texture.CountRender();
}

void GlTextureCache::DropStale() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.source) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = copies_.erase(it);
    }
    // Erasing an entry destroys its GlRenderTarget, whose destructor frees the GL objects, so
    // nothing is deleted by hand here.
    std::erase_if(targets_, [](const auto& entry) { return !entry.second.source; });
}

GLuint GlTextureCache::MakeTexture(GLenum target) {
    GLuint id = 0;
    glGenTextures(1, &id);
    const UploadBinding binding(target, id);
    // GL's default minifying filter wants mip levels, which the one-pixel defaults and the cube
    // copies do not have. Cube sets no sampling of its own, so these values stay in force for its
    // copies.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (target == GL_TEXTURE_CUBE_MAP) glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    return id;
}
