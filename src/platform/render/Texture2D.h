#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/core/SceneError.h"
#include "platform/math/Color.h"
#include "platform/render/Color32.h"
#include "platform/render/Texture.h"

/// How a texture keeps its pixels. ARGB32 and RGBA32 differ only in the byte order the
/// graphics device uploads; RGB24 has no alpha (every pixel reads back opaque).
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5, RGB24 = 3 };

/// A picture with its pixels in memory: made at run time, loaded from an image file, or
/// filled from the active render texture. Pixel (0, 0) is the bottom-left one. Changes
/// reach the graphics device at Apply().
class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }

    /// Out-of-range coordinates clamp, or wrap for TextureWrapMode::Repeat.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    /// Replaces every pixel; a list of the wrong size is refused (logged).
    void SetPixels32(const std::vector<Color32>& pixels);
    void Fill(const Color& color);
    /// Changes the size (and format); the pixels become transparent black.
    void Reinitialize(int width, int height, TextureFormat format);

    /// Hands the pixels to the graphics device; `updateCount()` counts the uploads.
    void Apply();
    uint64_t updateCount() const { return updateCount_; }

    /// Copies the rectangle `source` of the active render texture's pixels to (destX,
    /// destY) of this texture; the parts outside either texture are skipped. Without an
    /// active render texture nothing is read (logged).
    void ReadPixels(const RectTransform::Rect& source, int destX, int destY);

    /// Replaces size and pixels with an encoded image (PNG, JPEG, …); false, unchanged,
    /// when the bytes are not one. The format becomes RGBA32, or RGB24 without alpha.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> EncodeToPNG() const;

    /// The asset loader for image files.
    static std::unique_ptr<Asset> LoadAsset(const std::filesystem::path& fullPath, const std::string& assetPath,
                                            SceneErrors& errors);

private:
    size_t IndexOf(int x, int y) const;

    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false;
    std::vector<Color32> pixels_;
    uint64_t updateCount_ = 0;
};
