/*
 * Streams video to disk one frame at a time. The constructor opens the file and writes the stream
 * header; each AddFrame then converts RGB to a full-size luma plane and two quarter-size colour
 * planes and appends them. The dimensions fixed at construction decide what frame size is
 * accepted.
 */
#include "Y4mWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {
uint8_t Clamp(float value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }
}  // namespace

std::string Y4mWriter::Header(int width, int height, int fps) {
    return "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) + " F" + std::to_string(fps) +
           ":1 Ip A1:1 C420jpeg\n";
}

Y4mWriter::Y4mWriter(const std::filesystem::path& file, int width, int height, int fps)
    : width_(width), height_(height) {
    // Each colour sample covers a 2 by 2 block of pixels, so an odd side would leave a partial
    // block.
    if (width <= 0 || height <= 0 || width % 2 || height % 2)
        throw std::invalid_argument("a 4:2:0 frame has an even, positive width and height");
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    out_.open(file, std::ios::binary);
    if (!out_) throw std::runtime_error("cannot write " + file.string());
    out_ << Header(width, height, fps);
}

void Y4mWriter::AddFrame(const std::vector<uint8_t>& rgb) {
    if (rgb.size() != static_cast<size_t>(width_) * height_ * 3) throw std::invalid_argument("a frame of the wrong size");
    std::vector<uint8_t> luma(static_cast<size_t>(width_) * height_);
    std::vector<uint8_t> blue(luma.size() / 4), red(luma.size() / 4);
    auto at = [&](int x, int y, int c) { return static_cast<float>(rgb[(static_cast<size_t>(y) * width_ + x) * 3 + c]); };
    // The weights add up to 219, so black gives 16 and white 235.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            luma[static_cast<size_t>(y) * width_ + x] =
                Clamp(16 + (65.481f * at(x, y, 0) + 128.553f * at(x, y, 1) + 24.966f * at(x, y, 2)) / 255.0f);
    for (int y = 0; y < height_ / 2; ++y)
        for (int x = 0; x < width_ / 2; ++x) {
            float r = 0, g = 0, b = 0;
            // k walks the block's four pixels, its low bit choosing the column and its high bit
            // the row; each adds a quarter, making r, g and b averages.
            for (int k = 0; k < 4; ++k) {
                r += at(2 * x + k % 2, 2 * y + k / 2, 0) / 4;
                g += at(2 * x + k % 2, 2 * y + k / 2, 1) / 4;
                b += at(2 * x + k % 2, 2 * y + k / 2, 2) / 4;
            }
            const size_t i = static_cast<size_t>(y) * (width_ / 2) + x;
            // In both formulas the weights cancel for grey, leaving 128; pure blue reaches 240
            // here.
            blue[i] = Clamp(128 + (-37.797f * r - 74.203f * g + 112.0f * b) / 255.0f);
            red[i] = Clamp(128 + (112.0f * r - 93.786f * g - 18.214f * b) / 255.0f);
        }
    out_ << "FRAME\n";
    for (const auto* plane : {&luma, &blue, &red})
        out_.write(reinterpret_cast<const char*>(plane->data()), static_cast<std::streamsize>(plane->size()));
    // Stream errors persist, so a header that failed to write is caught here too.
    if (!out_) throw std::runtime_error("cannot write a video frame");
    ++frames_;
}
