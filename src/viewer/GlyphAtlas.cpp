/*
 * Bakes glyphs of one font on demand into a single square coverage bitmap and remembers where each
 * one lies. After Load, Find answers from its cache or calls Rasterise, which gets room from
 * Reserve and draws there. When the bitmap is full, everything is dropped and generation_ rises,
 * telling callers that earlier glyphs are void; version_ rises whenever the pixels change.
 * DecodeUtf8 stands apart and supplies the code points to look up.
 */
#include "viewer/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering does not bleed

/// The length of the sequence a lead byte starts and the bits it carries; 0 for a byte
/// that cannot start one.
int SequenceLength(unsigned char lead, char32_t& bits) {
    // The comma stores the payload bits, then yields the length. Lead byte 0xC3 leaves 3 with
    // length 2, and a following 0xA9 makes (3 << 6) | 0x29 = 0xE9.
    if (lead < 0x80) return bits = lead, 1;
    if ((lead & 0xE0) == 0xC0) return bits = lead & 0x1F, 2;
    if ((lead & 0xF0) == 0xE0) return bits = lead & 0x0F, 3;
    if ((lead & 0xF8) == 0xF0) return bits = lead & 0x07, 4;
    return 0;
}

// The length indexes kSmallest, so it must be 1 to 4. The bytes C0 80 decode to 0 with length 2,
// which is below 0x80 and therefore refused.
bool ValidCodePoint(char32_t code, int length) {
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= kSmallest[length] && code <= 0x10FFFF && !surrogate;
}

}  // namespace

// One byte per pixel, row after row, kSide bytes to a row.
GlyphAtlas::GlyphAtlas() : pixels_(static_cast<size_t>(kSide) * kSide, 0) {}

GlyphAtlas::~GlyphAtlas() = default;

// Members holding the font are replaced only after the new one has parsed, so a failed load sets
// error_ and leaves the previous font and its glyphs usable.
bool GlyphAtlas::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        error_ = "cannot read the font " + path;
        return false;
    }
    auto font = std::make_unique<stbtt_fontinfo>();
    // Index 0 picks the first font of a collection; the result is negative when the bytes are no
    // known font format.
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font.get(), bytes.data(), offset)) {
        error_ = path + " is not a font";
        return false;
    }
    fontBytes_ = std::move(bytes);  // the font keeps pointing into these bytes (moving keeps the buffer)
    font_ = std::move(font);
    glyphs_.clear();
    StartOver();
    return true;
}

int GlyphAtlas::ClampSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

// Uses the same clamp and em scale as the glyphs, so lines and glyphs agree in size. The descent
// is normally negative, as it lies below the baseline.
GlyphAtlas::Metrics GlyphAtlas::MetricsAt(int pixelSize) const {
    if (!font_) return {};
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font_.get(), &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForMappingEmToPixels(font_.get(), static_cast<float>(ClampSize(pixelSize)));
    return {ascent * scale, descent * scale, lineGap * scale};
}

// The clamped size is part of the key, so all sizes beyond a limit share one entry. The returned
// reference lasts only until the glyphs are cleared, which a later Find may do.
const GlyphAtlas::Glyph& GlyphAtlas::Find(char32_t code, int pixelSize) {
    static const Glyph kNone{};
    if (!font_) return kNone;
    const int size = ClampSize(pixelSize);
    auto found = glyphs_.find({code, size});
    if (found != glyphs_.end()) return found->second;
    // Rasterise may clear glyphs_, so the glyph is made first and inserted afterwards.
    Glyph glyph = Rasterise(code, size);
    return glyphs_.emplace(std::pair{code, size}, glyph).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(char32_t code, int pixelSize) {
    const float scale = stbtt_ScaleForMappingEmToPixels(font_.get(), static_cast<float>(pixelSize));
    const int index = stbtt_FindGlyphIndex(font_.get(), static_cast<int>(code));  // 0: the font's "missing" box
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(font_.get(), index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y down from the baseline
    stbtt_GetGlyphBitmapBox(font_.get(), index, scale, scale, &x0, &y0, &x1, &y1);

    Glyph glyph;
    // Set before the early returns, so a glyph without pixels still moves the pen.
    glyph.advance = advance * scale;
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 0 || height <= 0) return glyph;  // a space
    int x = 0, y = 0;
    // The padding counts on both sides: a 10 by 12 glyph reserves 12 by 14.
    if (!Reserve(width + 2 * kPadding, height + 2 * kPadding, x, y)) {
        // Full: start over; the glyphs handed out so far have to be looked up again.
        glyphs_.clear();
        StartOver();
        ++generation_;
        // On an empty atlas this fails only if the padded glyph exceeds kSide in width or height;
        // it is then returned with its advance alone.
        if (!Reserve(width + 2 * kPadding, height + 2 * kPadding, x, y)) return glyph;
    }
    x += kPadding;
    y += kPadding;
    // The row stride is kSide, not the glyph's width, because the glyph is written straight into
    // the atlas.
    stbtt_MakeGlyphBitmap(font_.get(), pixels_.data() + static_cast<size_t>(y) * kSide + x, width, height, kSide, scale,
                          scale, index);
    ++version_;
    glyph.left = static_cast<float>(x0);
    // Flips the downward y axis: a box from y0 = -10 to y1 = 3 has height 13 and its bottom at -3.
    glyph.bottom = static_cast<float>(-y1);
    glyph.width = static_cast<float>(width);
    glyph.height = static_cast<float>(height);
    glyph.u0 = static_cast<float>(x) / kSide;
    glyph.v0 = static_cast<float>(y) / kSide;
    glyph.u1 = static_cast<float>(x + width) / kSide;
    glyph.v1 = static_cast<float>(y + height) / kSide;
    return glyph;
}

// Fills rows from left to right, each as tall as its tallest entry. With a side of 100, a width of
// 20 at shelfX_ 90 would reach 110, so it opens a new row.
bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
    if (width > kSide || height > kSide) return false;
    if (shelfX_ + width > kSide) {  // the row is full: open the next one under it
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height > kSide) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Wiping the pixels keeps remnants of old glyphs out of the padding around new ones. The glyph map
// is not touched here; both callers clear it themselves.
void GlyphAtlas::StartOver() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
}

std::u32string GlyphAtlas::DecodeUtf8(std::string_view text) {
    std::u32string codes;
    codes.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const int length = SequenceLength(static_cast<unsigned char>(text[i]), code);
        // The length is checked against the text's end first, so the loop below cannot read past
        // it.
        bool complete = length > 0 && i + length <= text.size();
        for (int k = 1; complete && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            complete = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (complete && ValidCodePoint(code, length)) {
            codes.push_back(code);
            i += length;
        } else {
            codes.push_back(kReplacement);
            // Skips one byte, not the announced length, so a good character after a broken
            // sequence survives: E2 82 41 gives two replacements and then 'A'.
            ++i;
        }
    }
    return codes;
}
