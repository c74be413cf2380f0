/*
 * Covers the way from a text's bytes to the quads it is drawn with. Bytes are decoded to code
 * points and rich-text tags are stripped, both without a font; the fixture's tests then arrange
 * texts in a rect against one shared glyph atlas and measure the quads. In the layout y grows
 * upwards, so a rect's top is y + height and later lines have smaller y. Where the font is absent
 * the layout tests are skipped, while the decoding and markup tests still run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "viewer/GlUiTextLayout.h"
#include "viewer/GlyphAtlas.h"

namespace {

// The malformed cases pin how many replacements appear, not just that one does: each rejected byte
// gives its own U+FFFD. The truncated E4 B8 gives two, the surrogate ED A0 80 three and the
// out-of-range F4 90 80 80 four. Decoding resumes at the next byte, so the letter after a bad one
// survives.
TEST(UiText, DecodesUtf8AndReplacesWhatIsMalformed) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string codes;
    };
    const std::vector<Case> cases = {
        {"ASCII", "Ab", U"Ab"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"Chinese", "中文", U"\u4E2D\u6587"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"cut short at the end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"a stray continuation byte", "\x80z", U"\uFFFDz"},
        {"an invalid byte between letters", "a\xFF" "b", U"a\uFFFDb"},
        {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"empty", "", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(GlyphAtlas::DecodeUtf8(c.bytes), c.codes) << c.name;
}

// A bracket goes only as part of a tag the layout knows. An unknown tag such as <br>, a bare
// comparison and a tag left unclosed at the end must come out unchanged, or ordinary text would
// lose characters.
TEST(UiText, RichTextLosesItsTagsButKeepsOtherAngleBrackets) {
    struct Case {
        const char* text;
        const char* plain;
    };
    for (const Case& c : {Case{"<b>Bold</b> and <i>it</i>", "Bold and it"}, Case{"<color=#FF0000>red</color>", "red"},
                          Case{"<size=40>big</size>", "big"}, Case{"a < b > c", "a < b > c"},
                          Case{"<br>kept", "<br>kept"}, Case{"open <b", "open <b"}})
        EXPECT_EQ(GlUiTextLayout::StripMarkup(c.text), c.plain) << c.text;
}

/// Layouts with the texts' font; skipped where it is not installed.
class UiTextLayout : public ::testing::Test {
protected:
    // One atlas for the suite: the font is read once.
    static void SetUpTestSuite() {
        if (std::filesystem::exists(GlyphAtlas::kDefaultFont)) atlas_.Load(GlyphAtlas::kDefaultFont);
    }
    void SetUp() override {
        // A missing font skips the test, but a font that is there and did not load fails it with
        // the atlas's own error.
        if (!std::filesystem::exists(GlyphAtlas::kDefaultFont)) GTEST_SKIP() << "no " << GlyphAtlas::kDefaultFont;
        ASSERT_TRUE(atlas_.loaded()) << atlas_.error();
    }

    struct Box {
        // The bounds start inside out, so the first quad replaces all four. With no quads minX
        // stays above maxX, which is how a caller can tell that nothing was drawn.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    };
    // Reduces the arranged quads to the box around their ink. The count, when asked for, is the
    // number of quads, not of characters.
    Box Layout(const std::string& text, RectTransform::Rect rect, GlUiTextLayout::Settings settings,
               size_t* count = nullptr) {
        const std::vector<GlUiTextLayout::Quad> quads = GlUiTextLayout::Arrange(atlas_, text, rect, settings);
        if (count) *count = quads.size();
        Box box;
        for (const auto& q : quads) {
            box.minX = std::min(box.minX, q.x0);
            box.minY = std::min(box.minY, q.y0);
            box.maxX = std::max(box.maxX, q.x1);
            box.maxY = std::max(box.maxY, q.y1);
        }
        return box;
    }
    static GlUiTextLayout::Settings Sized(int fontSize, TextAnchor alignment = TextAnchor::UpperLeft) {
        GlUiTextLayout::Settings settings;
        settings.fontSize = fontSize;
        settings.alignment = alignment;
        return settings;
    }

    static GlyphAtlas atlas_;
};

GlyphAtlas UiTextLayout::atlas_;

TEST_F(UiTextLayout, TheAlignmentPlacesTheTextInItsRect) {
    const RectTransform::Rect rect{-100, -50, 200, 100};
    // The ink does not fill its line box, so edges are compared with a tolerance of 0.35 × 20 = 7
    // units.
    const float size = 20, slack = 0.35f * size;
    for (int anchor = 0; anchor < 9; ++anchor) {
        const Box box = Layout("Hi", rect, Sized(static_cast<int>(size), static_cast<TextAnchor>(anchor)));
        // Relies on TextAnchor running row by row from the upper left: anchor 5 gives row 1 and
        // column 2, so the ink's right edge is expected near x = 100 and its vertical middle near
        // y = 0.
        const int row = anchor / 3, column = anchor % 3;
        ASSERT_LT(box.minX, box.maxX) << "anchor " << anchor;
        EXPECT_GE(box.minX, rect.x) << anchor;
        EXPECT_LE(box.maxX, rect.x + rect.width) << anchor;
        EXPECT_GE(box.minY, rect.y) << anchor;
        EXPECT_LE(box.maxY, rect.y + rect.height) << anchor;
        // Left, centre, right; upper, middle, lower: the ink's edge or middle at the rect's.
        const float across[3] = {box.minX, (box.minX + box.maxX) / 2, box.maxX};
        const float wantAcross[3] = {rect.x, rect.x + rect.width / 2, rect.x + rect.width};
        // The upper row compares the ink's top and the lower row its bottom, as y grows upwards.
        const float down[3] = {box.maxY, (box.minY + box.maxY) / 2, box.minY};
        const float wantDown[3] = {rect.y + rect.height, rect.y + rect.height / 2, rect.y};
        EXPECT_NEAR(across[column], wantAcross[column], slack) << "anchor " << anchor;
        EXPECT_NEAR(down[row], wantDown[row], slack) << "anchor " << anchor;
    }
}

// The wrap cases follow from the widths: 45 units hold two Chinese characters of 20, so six make
// three lines; a word with no space to break at is split in the same way when it outgrows the
// rect.
TEST_F(UiTextLayout, LinesBreakAtLineFeedsAndWrapAtTheRectsWidth) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        size_t lines;
    };
    // At 20 units a Chinese character is 20 wide, a Latin letter about 10.
    const std::vector<Case> cases = {
        {"one line", "on to it go", 400, 1},
        {"a line feed", "on\nto", 400, 2},
        {"words wrapped after spaces", "on to it go", 60, 2},
        {"Chinese wrapped between characters", "中文中文中文", 45, 3},
        {"a word longer than the rect is cut", "mmmmmm", 40, 3},
    };
    const float lineHeight = atlas_.MetricsAt(20).lineHeight();
    for (const Case& c : cases) {
        const RectTransform::Rect rect{0, 0, c.width, 400};
        const std::vector<GlUiTextLayout::Quad> quads = GlUiTextLayout::Arrange(atlas_, c.text, rect, Sized(20));
        std::set<int> lines;  // a glyph's top lies less than half a line below its line's top
        for (const auto& q : quads) {
            // Turns a glyph's top into a line number counted down from the rect's top at 400. The
            // set keeps one entry a line however many glyphs the line holds.
            lines.insert(static_cast<int>(std::floor((400 - q.y1) / lineHeight)));
            EXPECT_LE(q.x1, c.width + 0.5f) << c.name << ": inside the width";
        }
        EXPECT_EQ(lines.size(), c.lines) << c.name;
    }
}

TEST_F(UiTextLayout, LinesAreALineHeightTimesTheSpacingApartAtAnyPixelSize) {
    const RectTransform::Rect rect{0, 0, 300, 300};
    const float lineHeight = atlas_.MetricsAt(20).lineHeight();
    for (float spacing : {1.0f, 2.0f, 0.5f}) {
        GlUiTextLayout::Settings settings = Sized(20);
        settings.lineSpacing = spacing;
        const auto quads = GlUiTextLayout::Arrange(atlas_, "A\nA", rect, settings);
        // The line feed makes no quad, so just the two letters remain. As they are the same glyph,
        // the distance between their bottoms is exactly the distance between the lines.
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_NEAR(quads[0].y0 - quads[1].y0, lineHeight * spacing, 0.01f) << spacing;
    }
    // Baked at 60 pixels (seen three times larger), placed in the same units.
    GlUiTextLayout::Settings sharp = Sized(20);
    // Raising the pixels per unit may change the detail of the glyphs but not their place, so the
    // two boxes must agree to within one unit.
    sharp.pixelsPerUnit = 3.0f;
    const Box one = Layout("A", rect, Sized(20)), crisp = Layout("A", rect, sharp);
    EXPECT_NEAR(crisp.minX, one.minX, 1.0f);
    EXPECT_NEAR(crisp.maxX, one.maxX, 1.0f);
    EXPECT_NEAR(crisp.minY, one.minY, 1.0f);
    EXPECT_NEAR(crisp.maxY, one.maxY, 1.0f);
    // Starts at 1 so that a zero afterwards shows that the layout ran and set it.
    size_t inked = 1;
    Layout("   ", rect, Sized(20), &inked);
    EXPECT_EQ(inked, 0u) << "spaces have no ink";
}

}  // namespace
