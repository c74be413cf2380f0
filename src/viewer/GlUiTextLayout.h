#pragma once
#include <string>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "viewer/GlyphAtlas.h"

/// Where the glyphs of a text go in its rect: lines broken at line feeds and wrapped at
/// the rect's width (after spaces, or between any two CJK characters), each line placed
/// by the text's alignment, the lines one font line height × lineSpacing apart and the
/// block placed by the alignment too. Text that does not fit runs over the rect.
///
/// Sizes are in the element's own units: `fontSize` units is one em. The glyphs are baked
/// at the pixel size the text is seen at (`pixelsPerUnit` screen pixels per unit).
class GlUiTextLayout {
public:
    struct Quad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // lower-left and upper-right corners
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the glyph's box in the atlas (v0 at its top)
    };
    struct Settings {
        int fontSize = 14;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1.0f;
        bool richText = true;
        float pixelsPerUnit = 1.0f;
    };

    /// The glyph quads of `text` in `rect`; empty when the atlas has no font.
    static std::vector<Quad> Arrange(GlyphAtlas& atlas, const std::string& text, const RectTransform::Rect& rect,
                                     const Settings& settings);
    /// The text without the markup tags a rich text may hold (b, i, size, color, material).
    static std::string StripMarkup(const std::string& text);

private:
    struct Line {
        std::u32string codes;
        float width = 0;
    };
    static std::vector<Line> BreakLines(GlyphAtlas& atlas, const std::u32string& codes, int pixelSize, float maxWidth);
};
