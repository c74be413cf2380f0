/*
 * Checks Color's interpolation, per-channel arithmetic, named constants, grayscale and conversion
 * to and from Vector4.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform_math/MathAssertions.h"

namespace {

TEST(ColorLerp, ClampsTButLerpUnclampedDoesNot) {
    const Color from{0, 0.5f, 1, 0};
    const Color to{1, 0.5f, 0, 1};
    // Each row holds t, the clamped result and the unclamped one. At t = 3 red runs on to 0 + 3 ×
    // 1 = 3 and blue to 1 − 3 × 1 = −2, while Lerp stops at the end colour. Alpha is interpolated
    // like the other channels.
    const std::vector<std::tuple<float, Color, Color>> cases = {
        {-1, from, {-1, 0.5f, 2, -1}},
        {0, from, from},
        {0.25f, {0.25f, 0.5f, 0.75f, 0.25f}, {0.25f, 0.5f, 0.75f, 0.25f}},
        {1, to, to},
        {3, to, {3, 0.5f, -2, 3}},
    };
    for (const auto& [t, clamped, unclamped] : cases) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Color::Lerp(from, to, t), clamped);
        EXPECT_EQ(Color::LerpUnclamped(from, to, t), unclamped);
    }
}

TEST(ColorArithmetic, WorksPerChannel) {
    const Color c{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ((c + Color{0.1f, 0.1f, 0.1f, 0.1f}), (Color{0.3f, 0.5f, 0.7f, 0.9f}));
    EXPECT_EQ(c - c, Color::clear());
    EXPECT_EQ((c * Color{0.5f, 0, 1, 2}), (Color{0.1f, 0, 0.6f, 1.6f}));
    EXPECT_EQ(c * 2, (Color{0.4f, 0.8f, 1.2f, 1.6f}));
    EXPECT_EQ(0.5f * c, c / 2);
    // A difference of 0.01 in alpha alone is enough to make two colours unequal.
    EXPECT_NE(c, (Color{0.2f, 0.4f, 0.6f, 0.81f}));
    EXPECT_EQ(c[3], 0.8f);
}

TEST(ColorConstants, DefaultIsClearAndNamedColoursAreOpaque) {
    EXPECT_EQ(Color{}, (Color{0, 0, 0, 0}));
    EXPECT_EQ(Color::white(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(Color::black(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(Color::red(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    // Green alone yields its own weight in the sum. White gives 1, so the three weights add up to
    // 1.
    EXPECT_FLOAT_EQ(Color::green().grayscale(), 0.587f);
    const Vector4 asVector = Color::magenta();
    const Color back = asVector;
    EXPECT_EQ(back, Color::magenta());
}

}  // namespace
