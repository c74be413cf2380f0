/*
 * Holds an image as one row-major array of width_ x height_ pixels that can be edited, decoded
 * from a file or copied from the active render texture. For RGB24 the editing methods force alpha
 * to 255, so a new one has to do the same. Edits leave updateCount_ alone; Apply and LoadImage
 * raise it, so a caller finishes a batch of edits with Apply.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderTexture.h"

namespace {
// In C++ the remainder keeps the sign of the value, hence the second step: for size 4, -1 gives
// -1, then 3, while 5 gives 1. The size must be above zero.
int WrapCoordinate(int value, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) return ((value % size) + size) % size;
    return std::clamp(value, 0, size - 1);
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : mipChain_(mipChain) {
    Reinitialize(width, height, format);
}

// Drops the old pixels. Negative sizes become 0 and leave an empty array; new pixels are black,
// opaque for RGB24 and transparent for the other formats.
void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    format_ = format;
    Color32 blank{0, 0, 0, static_cast<uint8_t>(format == TextureFormat::RGB24 ? 255 : 0)};
    // The cast makes the product a size_t; 50000 x 50000 would overflow an int.
    pixels_.assign(static_cast<size_t>(width_) * height_, blank);
}

// In a 4 x 4 repeating texture (-1, 5) wraps to (3, 1), which is index 1 * 4 + 3 = 7.
size_t Texture2D::IndexOf(int x, int y) const {
    return static_cast<size_t>(WrapCoordinate(y, height_, wrapMode)) * width_ + WrapCoordinate(x, width_, wrapMode);
}

Color Texture2D::GetPixel(int x, int y) const {
    // An empty texture has to stop here, since wrapping by a size of zero would divide by zero.
    if (pixels_.empty()) return {};
    return pixels_[IndexOf(x, y)].ToColor();
}

// Unlike GetPixel this does not wrap: a position outside the texture is ignored.
void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color32 value = Color32::FromColor(color);
    if (format_ == TextureFormat::RGB24) value.a = 255;
    pixels_[static_cast<size_t>(y) * width_ + x] = value;
}

// All or nothing: on a wrong count the old pixels stay. Only the total is compared, so the caller
// must supply rows of this texture's width.
void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture2D '" + name() + "': SetPixels32 got " + std::to_string(pixels.size()) + " pixels for " +
                   std::to_string(width_) + " x " + std::to_string(height_));
        return;
    }
    pixels_ = pixels;
    if (format_ == TextureFormat::RGB24)
        for (Color32& pixel : pixels_) pixel.a = 255;
}

void Texture2D::Fill(const Color& color) {
    Color32 value = Color32::FromColor(color);
    if (format_ == TextureFormat::RGB24) value.a = 255;
    std::fill(pixels_.begin(), pixels_.end(), value);
}

void Texture2D::Apply() { ++updateCount_; }

// Clips pixel by pixel against both images, so cut-off parts do not shift the rest: with source x
// -2, width 5 and destX 0, columns 0 and 1 are skipped and source 0 to 2 lands at 2 to 4.
// Fractions in the rectangle are cut off.
void Texture2D::ReadPixels(const RectTransform::Rect& source, int destX, int destY) {
    RenderTexture* active = RenderTexture::active();
    if (!active) {
        Log::Warning("Texture2D '" + name() + "': ReadPixels without an active render texture reads nothing");
        return;
    }
    if (!active->IsCreated()) active->Create();
    const int left = static_cast<int>(source.x), bottom = static_cast<int>(source.y);
    const int columns = static_cast<int>(source.width), rows = static_cast<int>(source.height);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int sx = left + column, sy = bottom + row, dx = destX + column, dy = destY + row;
            if (sx < 0 || sy < 0 || sx >= active->width() || sy >= active->height()) continue;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            Color32 pixel = active->pixels()[static_cast<size_t>(sy) * active->width() + sx];
            if (format_ == TextureFormat::RGB24) pixel.a = 255;
            pixels_[static_cast<size_t>(dy) * width_ + dx] = pixel;
        }
    }
}

// Decodes into a local image first, so a failure leaves the texture as it was. On success size and
// format come from the image, whatever they were before.
bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    ImageCodec::Image image;
    std::string error;
    if (!ImageCodec::Decode(bytes.data(), bytes.size(), image, error)) return false;
    width_ = image.width;
    height_ = image.height;
    format_ = image.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    pixels_ = std::move(image.pixels);
    ++updateCount_;
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return ImageCodec::EncodePng(pixels_, width_, height_); }

std::unique_ptr<Asset> Texture2D::LoadAsset(const std::filesystem::path& fullPath, const std::string& assetPath,
                                            SceneErrors& errors) {
    // Opening is not checked separately: a file that cannot be opened simply gives the decoder no
    // bytes.
    std::ifstream in(fullPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageCodec::Image image;
    std::string error;
    if (!ImageCodec::Decode(bytes.data(), bytes.size(), image, error)) {
        // A file that starts like a PNG is damaged further in; anything else is no image at all.
        static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // The length test has to come first, because std::equal would read past the end of a
        // shorter file.
        bool looksLikePng = bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
        errors.push_back({assetPath, looksLikePng ? "image data" : "byte 0", "not a readable image (" + error + ")"});
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>();
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->format_ = image.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    texture->pixels_ = std::move(image.pixels);
    return texture;
}
