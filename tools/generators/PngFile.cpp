/*
 * Checks the buffer's size, creates the parent directories where the path has any, and writes the
 * pixels through stb_image_write as tightly packed rows.
 */
#include "PngFile.h"

#include <stdexcept>
#include <string>

// Kept private to this file: the engine's image codec links its own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

void PngFile::Write(const std::filesystem::path& file, const std::vector<uint8_t>& pixels, int width, int height,
                    int channels) {
    // The writer gets a bare pointer without a length, so a short buffer would be read past its
    // end.
    if (pixels.size() != static_cast<size_t>(width) * height * channels)
        throw std::invalid_argument("the pixels do not fill " + std::to_string(width) + " x " + std::to_string(height));
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (!stbi_write_png(file.string().c_str(), width, height, channels, pixels.data(), width * channels))
        throw std::runtime_error("cannot write " + file.string());
}
