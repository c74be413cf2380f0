/*
 * Turns a UTF-8 string into positioned glyph quads. Arrange strips the markup, decodes the rest to
 * code points, has BreakLines cut them into lines measured in atlas pixels, then scales back to
 * element units to place each glyph. Both steps take advances from the same GlyphAtlas, and a
 * lookup may empty that atlas, so the atlas generation is compared around each whole pass.
 */
#include "viewer/GlUiTextLayout.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

bool IsSpace(char32_t code) { return code == U' ' || code == U'\t' || code == 0x3000; }

/// Scripts written without spaces: a line may break before or after any of their characters.
bool IsCjk(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF) || code >= 0x20000;
}

/// The length of a markup tag starting at `at` ('<'), or 0 when it is not one.
size_t TagLength(std::string_view text, size_t at) {
    // Names match exactly and in lower case, after one leading slash is dropped and anything from
    // '=' on is cut: "</b>" gives "b", "<color=red>" gives "color". Any other bracketed text stays
    // visible.
    static constexpr std::array<std::string_view, 6> kTags = {"b", "i", "size", "color", "material", "quad"};
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view inside = text.substr(at + 1, close - at - 1);
    if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    const std::string_view name = inside.substr(0, inside.find('='));
    for (std::string_view tag : kTags)
        if (name == tag) return close - at + 1;
    return 0;
}

}  // namespace

std::string GlUiTextLayout::StripMarkup(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t tag = text[i] == '<' ? TagLength(text, i) : 0;
        // One less than the tag's length, because the loop adds the last step: "<b>" at 0 moves i
        // to 2, then to 3.
        if (tag) i += tag - 1;
        else plain.push_back(text[i]);
    }
    return plain;
}

std::vector<GlUiTextLayout::Line> GlUiTextLayout::BreakLines(GlyphAtlas& atlas, const std::u32string& codes,
                                                             int pixelSize, float maxWidth) {
    std::vector<Line> lines;
    auto emit = [&](size_t from, size_t to) {
        while (to > from && IsSpace(codes[to - 1])) --to;  // trailing spaces take no room
        // Trimming comes before measuring, so centred and right-aligned lines ignore trailing
        // spaces. A blank line is still stored, with width 0, and keeps its height in the block.
        Line line{codes.substr(from, to - from), 0.0f};
        for (char32_t code : line.codes) line.width += atlas.Find(code, pixelSize).advance;
        lines.push_back(std::move(line));
    };
    size_t start = 0;
    // One turn per line feed. Empty input and a final line feed both yield an empty line, so the
    // result always holds at least one Line.
    while (true) {
        size_t end = codes.find(U'\n', start);
        if (end == std::u32string::npos) end = codes.size();
        // Wrap [start, end) greedily at the last place a line may break.
        size_t lineStart = start;
        while (true) {
            float width = 0.0f;
            size_t lastBreak = std::u32string::npos;
            size_t i = lineStart;
            for (; i < end; ++i) {
                const char32_t code = codes[i];
                const float advance = atlas.Find(code, pixelSize).advance;
                // Recorded before the overflow test, so a CJK character that does not fit can
                // itself open the next line.
                if (i > lineStart && IsCjk(code)) lastBreak = i;
                // The first character of a line is accepted even when wider than maxWidth;
                // otherwise the cut would not advance and the loop would never end. Spaces may
                // overhang, since emit trims them.
                if (i > lineStart && !IsSpace(code) && width + advance > maxWidth) break;
                width += advance;
                if (IsSpace(code) || IsCjk(code)) lastBreak = i + 1;
            }
            if (i == end) {
                emit(lineStart, end);
                break;
            }
            // With advances of 10 and maxWidth 35, "ab cde" overflows at 'c' and is cut after the
            // space, while "abcdef" has no break and is split before 'd'.
            const size_t cut = lastBreak != std::u32string::npos && lastBreak > lineStart ? lastBreak : i;
            emit(lineStart, cut);
            lineStart = cut;
            while (lineStart < end && IsSpace(codes[lineStart])) ++lineStart;
            if (lineStart == end) break;
        }
        if (end == codes.size()) break;
        start = end + 1;
    }
    return lines;
}

std::vector<GlUiTextLayout::Quad> GlUiTextLayout::Arrange(GlyphAtlas& atlas, const std::string& text,
                                                          const RectTransform::Rect& rect, const Settings& settings) {
    std::vector<Quad> quads;
    if (!atlas.loaded() || settings.fontSize <= 0 || text.empty()) return quads;
    const std::u32string codes = GlyphAtlas::DecodeUtf8(settings.richText ? StripMarkup(text) : text);
    const int pixelSize =
        GlyphAtlas::ClampSize(static_cast<int>(std::lround(settings.fontSize * settings.pixelsPerUnit)));
    // Taken from the clamped size, so the text keeps its fontSize in units whatever size is baked.
    // Font size 14 at 1.5 pixels per unit bakes at 21 if the clamp allows it, making a unit factor
    // of 14/21.
    const float unit = static_cast<float>(settings.fontSize) / static_cast<float>(pixelSize);  // units per pixel

    // A full atlas starts over while glyphs are looked up; then the layout is made again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Quads made before a restart hold coordinates of glyphs that are gone, so a changed
        // generation discards them and repeats the pass, once at most.
        const uint64_t generation = atlas.generation();
        quads.clear();
        const std::vector<Line> lines = BreakLines(atlas, codes, pixelSize, rect.width / unit);
        const GlyphAtlas::Metrics metrics = atlas.MetricsAt(pixelSize);
        const float lineAdvance = metrics.lineHeight() * settings.lineSpacing * unit;
        // Three lines have two gaps: ascent 16, descent -4 and a line advance of 24 give 20 + 48 =
        // 68. BreakLines never returns an empty list, so the subtraction cannot wrap.
        const float blockHeight =
            (metrics.ascent - metrics.descent) * unit + static_cast<float>(lines.size() - 1) * lineAdvance;
        // Relies on TextAnchor being numbered row by row, three columns each: value 5 gives row 1
        // and column 2, middle right.
        const int row = static_cast<int>(settings.alignment) / 3;     // upper, middle, lower
        const int column = static_cast<int>(settings.alignment) % 3;  // left, centre, right
        // The y axis points up, so top is the block's upper edge. In the middle row, a height of
        // 100 and a block of 60 put it 80 above rect.y, leaving 20 on either side.
        const float top = row == 0   ? rect.y + rect.height
                          : row == 1 ? rect.y + (rect.height + blockHeight) / 2
                                     : rect.y + blockHeight;
        float baseline = top - metrics.ascent * unit;
        for (const Line& line : lines) {
            // Negative when a line is wider than the rect; centred text then sticks out on both
            // sides and right-aligned text on the left.
            const float slack = rect.width - line.width * unit;
            float pen = rect.x + (column == 0 ? 0.0f : column == 1 ? slack / 2 : slack);
            for (char32_t code : line.codes) {
                // The reference is used up before the next lookup, which may clear the map it
                // points into.
                const GlyphAtlas::Glyph& glyph = atlas.Find(code, pixelSize);
                if (glyph.inked()) {
                    const float x0 = pen + glyph.left * unit, y0 = baseline + glyph.bottom * unit;
                    quads.push_back({x0, y0, x0 + glyph.width * unit, y0 + glyph.height * unit, glyph.u0, glyph.v0,
                                     glyph.u1, glyph.v1});
                }
                pen += glyph.advance * unit;
            }
            baseline -= lineAdvance;
        }
        if (atlas.generation() == generation) break;
    }
    return quads;
}
