/*
 * Paints a sprite as straight-alpha RGBA bytes: a background by style, then centred white text
 * from a TrueType font. Paint drives the work: it lays the text out at shrinking sizes until it
 * fits, gathers the letters in a separate coverage layer and blends that over the background.
 * Measuring and drawing share one scale and one advance rule, so lines land where the layout
 * expects them. The font is loaded once by the constructor and only read afterwards.
 */
#include "SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Kept private to this file, like every other copy of the font code in the project.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// The font info points into bytes instead of copying them, so the buffer must not change once the
// font is initialised. The three metrics are in font units, and descent is normally negative.
struct SpritePainter::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence length: 0x41 gives 1, 0xC3 gives 2, 0xE4
        // gives 3 and 0xF0 gives 4. A stray continuation byte gives 0.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out += U'\uFFFD';
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte.
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, and each further byte adds six bits:
        // E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += code;
        i += static_cast<size_t>(length);
    }
    return out;
}

/// Letters between which a line may break: after a space, or around a Chinese letter.
bool IsWide(char32_t c) { return c >= 0x2E80; }

// Lengths are in pixels and colours in 0..1. The text size starts from startPx and only shrinks
// while fitting.
struct Look {
    glm::vec4 fill;
    glm::vec4 border;
    float corner;
    float borderWidth;
    float padX, padY;
    float startPx;
};

Look LookOf(const SpriteEntry& sprite) {
    const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
    switch (sprite.style) {
        case SpriteEntry::Style::Button:
            // For a height of 100 the corner is 28 (30, capped), the border about 4.2, the padding
            // 30 by 16 and the starting text size 50.
            return {{0.1f, 0.3f, 0.58f, 0.94f}, {0.62f, 0.8f, 1.0f, 1.0f}, std::min(h * 0.3f, 28.0f),
                    std::max(2.0f, h / 24), std::max(h * 0.3f, 10.0f), h * 0.16f, h * 0.5f};
        case SpriteEntry::Style::Panel:
            return {{0.06f, 0.08f, 0.14f, 0.88f}, {0.95f, 0.78f, 0.38f, 1.0f}, std::min(18.0f, h * 0.2f), 3,
                    std::min(28.0f, w * 0.08f), std::min(22.0f, h * 0.1f), std::min(h * 0.3f, 56.0f)};
        case SpriteEntry::Style::Label: break;
    }
    // A label has no box: its fill alpha of 0 makes Background return early.
    return {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 4, 3, h * 0.7f};
}

// Signed distance to the outline: negative inside, 0 on it, positive outside. With half (50, 20)
// and corner 10, the point (50, 0) gives q = (10, -10) and a distance of 0, while the centre gives
// -20.
float RoundedBoxDistance(glm::vec2 point, glm::vec2 half, float corner) {
    const glm::vec2 q = glm::abs(point) - half + glm::vec2(corner);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

/// Straight-alpha "over".
glm::vec4 Over(const glm::vec4& top, const glm::vec4& below) {
    const float alpha = top.a + below.a * (1 - top.a);
    if (alpha <= 0) return {0, 0, 0, 0};
    // Each colour is weighted by its alpha, then divided by the total so the result is straight
    // again. White at alpha 0.5 over opaque black gives mid grey at alpha 1; over a clear pixel it
    // stays white at 0.5. The return above avoids dividing by 0.
    const glm::vec3 colour = (glm::vec3(top) * top.a + glm::vec3(below) * below.a * (1 - top.a)) / alpha;
    return {colour, alpha};
}

std::vector<glm::vec4> Background(const SpriteEntry& sprite, const Look& look) {
    const int w = sprite.width, h = sprite.height;
    std::vector<glm::vec4> pixels(static_cast<size_t>(w) * h, glm::vec4(0));
    if (look.fill.a <= 0) return pixels;
    // One pixel is left free on each side so that the softened edge is not cut off.
    const glm::vec2 half(w / 2.0f - 1, h / 2.0f - 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 at(x + 0.5f - w / 2.0f, y + 0.5f - h / 2.0f);
            const float distance = RoundedBoxDistance(at, half, look.corner);
            // Turns distance into coverage over one pixel: -0.5 gives 1, 0 gives 0.5 and 0.5 gives
            // 0.
            const float inside = std::clamp(0.5f - distance, 0.0f, 1.0f);
            // The border is a band reaching inwards from the outline. With a width of 4, a
            // distance of -2 lies in its middle and gives 1, while -4 is its inner edge and gives
            // 0.5.
            const float onBorder = std::clamp(0.5f - std::abs(distance + look.borderWidth / 2) + look.borderWidth / 2,
                                              0.0f, 1.0f);
            // A soft sheen towards the top.
            const float sheen = 1.0f + 0.25f * (1.0f - static_cast<float>(y) / static_cast<float>(h));
            // The sheen can push a channel past 1, hence the limit. The shape is carried by alpha
            // alone.
            glm::vec4 colour(glm::min(glm::vec3(look.fill) * sheen, glm::vec3(1)), look.fill.a * inside);
            colour = Over({glm::vec3(look.border), look.border.a * onBorder * inside}, colour);
            pixels[static_cast<size_t>(y) * w + x] = colour;
        }
    }
    return pixels;
}

}  // namespace

SpritePainter::SpritePainter(const std::filesystem::path& fontFile) : font_(std::make_unique<Font>()) {
    std::ifstream in(fontFile, std::ios::binary);
    font_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened also leaves the buffer empty, so this one test covers both
    // cases.
    if (font_->bytes.empty()) throw std::runtime_error("cannot read the font " + fontFile.string());
    // Index 0 takes the first font of a collection; a negative offset means the data is not a
    // known font.
    const int offset = stbtt_GetFontOffsetForIndex(font_->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font_->info, font_->bytes.data(), offset))
        throw std::runtime_error("not a TrueType font: " + fontFile.string());
    stbtt_GetFontVMetrics(&font_->info, &font_->ascent, &font_->descent, &font_->lineGap);
}

// Defined here, where Font is complete, because std::unique_ptr needs the full type to delete it.
SpritePainter::~SpritePainter() = default;

// Adds up advances and the kerning between neighbours. DrawLine moves its pen by the same rule, so
// a change to one needs the same change in the other, or centring drifts.
float SpritePainter::LineWidth(const std::u32string& text, float scale) const {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_->info, static_cast<int>(text[i]), &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        if (i + 1 < text.size())
            width += static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(text[i]),
                                                                      static_cast<int>(text[i + 1]))) *
                     scale;
    }
    return width;
}

std::vector<SpritePainter::Line> SpritePainter::Wrap(const std::u32string& text, float scale, float maxWidth,
                                                     bool wrap) const {
    std::vector<Line> lines;
    auto finish = [&](std::u32string line) {
        while (!line.empty() && line.back() == U' ') line.pop_back();
        lines.push_back({line, LineWidth(line, scale)});
    };
    size_t start = 0;
    // Reaching text.size() still counts as a paragraph, so an empty text gives one empty line and
    // "a\n" gives two.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string paragraph = text.substr(start, end - start);
        std::u32string line;
        size_t lastBreak = std::u32string::npos;  // in `line`: where it may be cut
        for (char32_t c : paragraph) {
            line += c;
            if (c == U' ' || IsWide(c)) lastBreak = line.size();
            // A word with no break in it stays whole even when too wide; the excess width then
            // makes Paint try a smaller size.
            if (!wrap || LineWidth(line, scale) <= maxWidth || lastBreak == std::u32string::npos) continue;
            // A wide letter that overflows moves to the next line itself. Otherwise the cut is at
            // the last break: if "ab cd" overflows at "d", lastBreak is 3, "ab " is finished as
            // "ab" and "cd" starts the next line.
            const size_t cut = lastBreak == line.size() && IsWide(c) ? line.size() - 1 : lastBreak;
            // A single wide letter broader than the room is kept, as cutting before it would only
            // add an empty line.
            if (cut == 0) continue;
            finish(line.substr(0, cut));
            line = line.substr(cut);
            while (!line.empty() && line.front() == U' ') line.erase(line.begin());
            lastBreak = std::u32string::npos;
        }
        finish(line);
        start = end + 1;
    }
    return lines;
}

void SpritePainter::DrawLine(std::vector<float>& coverage, int width, int height, const Line& line, float scale,
                             float left, float baseline) const {
    float pen = left;
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < line.text.size(); ++i) {
        const int code = static_cast<int>(line.text[i]);
        // The rasteriser gets the fraction of the pen position and ox the whole part: pen 12.3
        // splits into 0.3 and 12. Letter spacing thus is not rounded letter by letter.
        const float shift = pen - std::floor(pen);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&font_->info, code, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances below.
        if (gw > 0 && gh > 0) {
            glyph.assign(static_cast<size_t>(gw) * gh, 0);
            stbtt_MakeCodepointBitmapSubpixel(&font_->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, code);
            const int ox = static_cast<int>(std::floor(pen)) + x0;
            // The glyph box is relative to the baseline with y downwards, so y0 is usually
            // negative. The baseline is rounded to a whole row to match the vertical shift of 0.
            const int oy = static_cast<int>(std::lround(baseline)) + y0;
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x) {
                    const int px = ox + x, py = oy + y;
                    if (px < 0 || py < 0 || px >= width || py >= height) continue;
                    float& cell = coverage[static_cast<size_t>(py) * width + px];
                    // Taking the larger value keeps overlapping letters within 0..1, which a sum
                    // would not.
                    cell = std::max(cell, glyph[static_cast<size_t>(y) * gw + x] / 255.0f);
                }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_->info, code, &advance, &bearing);
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < line.text.size())
            pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, code, static_cast<int>(line.text[i + 1]))) *
                   scale;
    }
}

std::vector<uint8_t> SpritePainter::Paint(const SpriteEntry& sprite, const std::string& text) const {
    const int w = sprite.width, h = sprite.height;
    const Look look = LookOf(sprite);
    std::vector<glm::vec4> pixels = Background(sprite, look);

    const std::u32string letters = DecodeUtf8(text);
    const float roomX = w - 2 * look.padX, roomY = h - 2 * look.padY;
    // Only panels wrap by width; the other styles break just at line feeds.
    const bool wrap = sprite.style == SpriteEntry::Style::Panel;
    float px = std::max(6.0f, look.startPx);
    float scale = 0, lineHeight = 0;
    std::vector<Line> lines;
    // The largest size at which every line fits, down to a floor where it is clipped.
    for (;; px = std::max(6.0f, px * 0.94f)) {
        scale = stbtt_ScaleForPixelHeight(&font_->info, px);
        // Subtracting the negative descent adds the part below the baseline.
        lineHeight = static_cast<float>(font_->ascent - font_->descent + font_->lineGap) * scale;
        lines = Wrap(letters, scale, roomX, wrap);
        float widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        // The size shrinks by 6 % a round, such as 50, 47, 44.18, and the limit pins it at 6, so
        // the loop ends even for text that never fits.
        if ((widest <= roomX && lineHeight * static_cast<float>(lines.size()) <= roomY) || px <= 6.0f) break;
    }

    std::vector<float> coverage(static_cast<size_t>(w) * h, 0.0f);
    const float textHeight = lineHeight * static_cast<float>(lines.size()) -
                             static_cast<float>(font_->lineGap) * scale;
    // The gap after the last line is left out so the visible block is centred. With h = 120, two
    // lines and a scaled ascent of 40, descent of -10 and gap of 5, the block is 105 high and the
    // baselines are 47.5 and 102.5.
    float baseline = (h - textHeight) / 2 + static_cast<float>(font_->ascent) * scale;
    for (const Line& line : lines) {
        DrawLine(coverage, w, h, line, scale, (w - line.width) / 2, baseline);
        baseline += lineHeight;
    }

    const bool outlined = sprite.style == SpriteEntry::Style::Label;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            glm::vec4 colour = pixels[static_cast<size_t>(y) * w + x];
            if (outlined) {
                // A dark rim keeps a label readable on any background.
                float rim = 0;
                // The largest coverage in a 5 by 5 square widens the letters by two pixels each
                // way. This needs the finished coverage of all lines, so the text is not blended
                // as it is drawn.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                            rim = std::max(rim, coverage[static_cast<size_t>(sy) * w + sx]);
                    }
                // Laid before the white letters, so it shows only where they do not fully cover
                // the pixel.
                colour = Over({0.05f, 0.05f, 0.08f, rim * 0.8f}, colour);
            }
            colour = Over({1, 1, 1, coverage[static_cast<size_t>(y) * w + x]}, colour);
            for (int c = 0; c < 4; ++c)
                rgba[(static_cast<size_t>(y) * w + x) * 4 + c] =
                    static_cast<uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return rgba;
}
