#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Color32.h"

/// Decodes image files (PNG, JPEG, TGA, BMP) and encodes PNG. Pixels are kept with the
/// bottom row first, the way textures address them (y = 0 at the bottom).
class ImageCodec {
public:
    struct Image {
        int width = 0;
        int height = 0;
        bool hasAlpha = false;
        std::vector<Color32> pixels;
    };

    /// False with `error` set when the bytes are not an image this codec reads.
    static bool Decode(const uint8_t* bytes, size_t size, Image& image, std::string& error);
    static bool DecodeFile(const std::string& path, Image& image, std::string& error);
    /// RGBA PNG bytes of `pixels` (bottom row first); empty when the size is empty.
    static std::vector<uint8_t> EncodePng(const std::vector<Color32>& pixels, int width, int height);
};
