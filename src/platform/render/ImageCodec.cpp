/*
 * Converts between encoded images and Color32 pixels through the stb libraries, whose
 * implementations are compiled here and must not be defined in a second source file. Their stdio
 * parts are switched off, so DecodeFile loads the bytes itself and hands them to Decode. Both
 * directions flip the rows, since files hold the top row first.
 */
#include "platform/render/ImageCodec.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

bool ImageCodec::Decode(const uint8_t* bytes, size_t size, Image& image, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // Asks for four channels whatever the file holds, so each pixel takes 4 bytes; `channels`
    // still reports the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!data) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return false;
    }
    image.width = width;
    image.height = height;
    // Two channels are grey with alpha and four are RGBA; one and three have no alpha.
    image.hasAlpha = channels == 2 || channels == 4;
    image.pixels.resize(static_cast<size_t>(width) * height);
    // Image files store the top row first.
    for (int y = 0; y < height; ++y) {
        // With a height of 3, y = 0 copies file row 2 and y = 2 copies file row 0.
        const stbi_uc* row = data + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = row + x * 4;
            image.pixels[static_cast<size_t>(y) * width + x] = {p[0], p[1], p[2], p[3]};
        }
    }
    stbi_image_free(data);
    return true;
}

bool ImageCodec::DecodeFile(const std::string& path, Image& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be read";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size(), image, error);
}

namespace {
// Callback for the PNG writer: `context` is the output vector, and appending lets the data arrive
// in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> ImageCodec::EncodePng(const std::vector<Color32>& pixels, int width, int height) {
    std::vector<uint8_t> png;
    // Too few pixels also give an empty result, since the loop below would read past the end.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return png;
    std::vector<uint8_t> topFirst(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color32& c = pixels[static_cast<size_t>(height - 1 - y) * width + x];
            uint8_t* p = &topFirst[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    stbi_write_png_to_func(AppendBytes, &png, width, height, 4, topFirst.data(), width * 4);
    return png;
}
