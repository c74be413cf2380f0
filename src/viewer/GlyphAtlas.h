#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct stbtt_fontinfo;

/// The glyphs of one font, rasterised on first use into one single-channel picture
/// (coverage 0 … 255, top row first) that the renderer samples. Glyphs are kept per pixel
/// size. When the picture is full it starts over empty and `generation()` grows: glyphs
/// looked up before then are no longer in it.
class GlyphAtlas {
public:
    /// The font with Chinese and Latin glyphs that texts use.
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kSide = 1024;
    /// Sizes are baked between these (a larger text is drawn scaled).
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 128;

    /// A glyph's box around the pen on the baseline, in pixels with y up, and its place
    /// in the picture (texture coordinates, v growing downwards).
    struct Glyph {
        float left = 0, bottom = 0, width = 0, height = 0;
        float advance = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool inked() const { return width > 0 && height > 0; }
    };
    /// Heights above (ascent) and below (descent, negative) the baseline and the gap
    /// between lines, in pixels.
    struct Metrics {
        float ascent = 0, descent = 0, lineGap = 0;
        float lineHeight() const { return ascent - descent + lineGap; }
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Reads a font file (the first face of a collection); false with the reason in error().
    bool Load(const std::string& path);
    bool loaded() const { return font_ != nullptr; }
    const std::string& error() const { return error_; }

    /// The glyph of `code` at `pixelSize` (clamped to the baked range), rasterised now if new.
    const Glyph& Find(char32_t code, int pixelSize);
    Metrics MetricsAt(int pixelSize) const;
    static int ClampSize(int pixelSize);

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Grows whenever the picture changed (new glyphs or a restart).
    uint64_t version() const { return version_; }
    uint64_t generation() const { return generation_; }

    /// The code points of UTF-8 text; a malformed sequence gives one U+FFFD and decoding
    /// goes on at the next byte.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    bool Reserve(int width, int height, int& x, int& y);
    void StartOver();
    Glyph Rasterise(char32_t code, int pixelSize);

    std::vector<unsigned char> fontBytes_;
    std::unique_ptr<stbtt_fontinfo> font_;
    std::string error_;
    std::vector<uint8_t> pixels_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the row being filled
    uint64_t version_ = 0;
    uint64_t generation_ = 0;
};
