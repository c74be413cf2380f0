/*
 * Tests the easing functions by calling them directly and by name through EaseCurve::Send. Most
 * tests walk the rows of kEaseCases, call each row's function over the spans in kSpans, and
 * compare the result with fixed values, with the row's own Expected result, or with the other way
 * of calling. Tolerance scales the permitted error to the numbers in play, while SameBits and the
 * plain equality checks permit none. The remaining tests pin down shape: bounce peaks, overshoot,
 * the meeting point of two halves, and results for progress outside 0 to 1.
 */
#include "tween/EaseCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tween/EaseCases.h"
#include "tween/EaseNotFound.h"

namespace {

struct Span {
    float from;
    float to;
};

// Rising, falling and unit spans; each from + (to - from) is exact in float.
constexpr Span kSpans[] = {{0.0f, 1.0f}, {-3.0f, 5.0f}, {10.0f, -6.0f}};

// Rounding of the single-precision formulas, relative to the size of the numbers involved.
double Tolerance(Span span, double value = 0.0) {
    // The error grows with the start, the distance and the result, so one factor serves every
    // span. For -3 to 5 with no value given it is 4e-6 * (3 + 8) = 4.4e-5. The value matters where
    // a curve runs far beyond its span.
    return 4e-6 * (std::abs(span.from) + std::abs(span.to - span.from) + std::abs(value));
}

// The same float, bit for bit (so a NaN matches the same NaN).
::testing::AssertionResult SameBits(float actual, float expected) {
    // Unlike ==, this also tells +0 from -0.
    if (std::bit_cast<std::uint32_t>(actual) == std::bit_cast<std::uint32_t>(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

bool IsExpo(Quenlar::EaseType type) {
    using enum Quenlar::EaseType;
    return type == InExpo || type == OutExpo || type == InOutExpo;
}

bool IsElastic(Quenlar::EaseType type) {
    using enum Quenlar::EaseType;
    return type == InElastic || type == OutElastic || type == InOutElastic;
}

// 0, 1/256, ..., 1: dense enough to land inside every arc of every curve.
std::vector<float> ProgressGrid() {
    std::vector<float> grid;
    // Dividing by a power of two is exact, so the 257 points carry no rounding, and the inclusive
    // bound makes the last one exactly 1.
    for (int i = 0; i <= 256; ++i) grid.push_back(static_cast<float>(i) / 256.0f);
    return grid;
}

TEST(EaseCurve, KindsAreNumberedInTableOrderAndNamedAfterTheirCurve) {
    for (std::size_t index = 0; index < kEaseCases.size(); ++index) {
        const EaseCase& c = kEaseCases[index];
        // The enum value doubles as the row's index, so a new curve has to take the same place in
        // both the enum and the table.
        EXPECT_EQ(static_cast<std::int32_t>(c.type), static_cast<std::int32_t>(index)) << c.name;
        EXPECT_EQ(Quenlar::EaseTypeName(c.type), c.name);
    }
}

TEST(EaseCurve, EveryCurveStartsAtFromAndEndsAtTo) {
    for (const EaseCase& c : kEaseCases) {
        // InExpo starts a 1024th of the span late: over a span of 8 that is about 0.0078, far more
        // than the 4.4e-5 permitted here.
        if (IsExpo(c.type)) continue;  // their ends are checked on their own below
        for (Span span : kSpans) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(span.from) + " -> " + std::to_string(span.to));
            EXPECT_NEAR(c.ease(span.from, span.to, 0.0f), span.from, Tolerance(span));
            EXPECT_NEAR(c.ease(span.from, span.to, 1.0f), span.to, Tolerance(span));
        }
    }
}

TEST(EaseCurve, ElasticEndsAreExact) {
    for (const EaseCase& c : kEaseCases) {
        if (!IsElastic(c.type)) continue;
        for (Span span : kSpans) {
            SCOPED_TRACE(c.name);
            // No tolerance here, so a result that is one rounding step away from the end already
            // fails.
            EXPECT_EQ(c.ease(span.from, span.to, 0.0f), span.from);
            EXPECT_EQ(c.ease(span.from, span.to, 1.0f), span.to);
        }
    }
}

TEST(EaseCurve, ExponentialEndsMissByAFractionOfTheSpan) {
    struct ExpoEnds {
        float (*ease)(float, float, float);
        float startOffset;  // multiple of the span added to `from` at t = 0
        float endOffset;    // multiple of the span taken from `to` at t = 1
    };
    // The offsets follow from powers of two: 2^(10 * (0 - 1)) is 1/1024, and the in-out curve
    // halves it at each end.
    const ExpoEnds cases[] = {
        {&EaseCurve::InExpo, 1.0f / 1024, 0.0f},
        {&EaseCurve::OutExpo, 0.0f, 1.0f / 1024},
        {&EaseCurve::InOutExpo, 1.0f / 2048, 1.0f / 2048},
    };
    for (const ExpoEnds& e : cases) {
        for (Span span : kSpans) {
            const float c = span.to - span.from;
            // The span may be negative and the formula still holds: for 10 to -6, c is -16 and
            // InExpo starts at 10 - 16/1024 = 9.984375.
            EXPECT_FLOAT_EQ(e.ease(span.from, span.to, 0.0f), span.from + c * e.startOffset);
            EXPECT_FLOAT_EQ(e.ease(span.from, span.to, 1.0f), span.to - c * e.endOffset);
        }
    }
    EXPECT_EQ(EaseCurve::InExpo(0.0f, 1024.0f, 0.0f), 1.0f);
}

TEST(EaseCurve, HalfwayValuesOfTheUnitCurves) {
    // Worked out by hand from the closed forms at t = 0.5.
    const std::pair<std::string_view, double> halfway[] = {
        {"Linear", 0.5},        {"InQuad", 0.25},        {"OutQuad", 0.75},
        {"InOutQuad", 0.5},     {"InCubic", 0.125},      {"OutCubic", 0.875},
        {"InOutCubic", 0.5},    {"InQuart", 0.0625},     {"OutQuart", 0.9375},
        {"InOutQuart", 0.5},    {"InQuint", 0.03125},    {"OutQuint", 0.96875},
        {"InOutQuint", 0.5},    {"InSine", 0.29289322},  {"OutSine", 0.70710678},
        {"InOutSine", 0.5},     {"InExpo", 0.03125},     {"OutExpo", 0.96875},
        {"InOutExpo", 0.5},     {"InCirc", 0.13397460},  {"OutCirc", 0.86602540},
        {"InOutCirc", 0.5},     {"InBounce", 0.234375},  {"OutBounce", 0.765625},
        {"InOutBounce", 0.5},   {"InElastic", -0.015625}, {"OutElastic", 1.015625},
        {"InOutElastic", 0.5},  {"InBack", -0.0876975},  {"OutBack", 1.0876975},
        {"InOutBack", 0.5},
    };
    // Catches a row lost or doubled while the table is edited.
    static_assert(std::size(halfway) == 31);
    for (const auto& [name, expected] : halfway) {
        SCOPED_TRACE(name);
        // Going through Send checks the spelling of each name as well as the value. For InBack the
        // expected number is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
        EXPECT_NEAR(EaseCurve::Send(0.0f, 1.0f, 0.5f, name), expected, 1e-6);
    }
}

TEST(EaseCurve, EveryCurveFollowsItsClosedFormAcrossTheWholeProgress) {
    // The extra points below include the neighbours of 0.5, where the in-out curves change halves,
    // and the last float before 1.
    std::vector<float> grid = ProgressGrid();
    // The formulas also hold a little outside [0, 1]; nothing is clamped.
    grid.insert(grid.end(), {-0.25f, 1.25f, 0.33333334f, 0.49999997f, 0.50000006f, 0.99999994f});
    for (const EaseCase& c : kEaseCases) {
        for (Span span : kSpans) {
            for (float t : grid) {
                const double expected = c.Expected(span.from, span.to, t);
                const float actual = c.ease(span.from, span.to, t);
                SCOPED_TRACE(std::string(c.name) + " t=" + std::to_string(t));
                // EXPECT_NEAR fails whenever a NaN is involved, so NaN needs its own branch.
                // InCirc gets there at t = 1.25, where 1 - t * t is -0.5625.
                if (std::isnan(expected)) {
                    EXPECT_TRUE(std::isnan(actual));
                } else {
                    EXPECT_NEAR(actual, expected, Tolerance(span, expected));
                }
            }
        }
    }
}

TEST(EaseCurve, ProgressOutsideTheUnitRangeIsNotClamped) {
    EXPECT_FLOAT_EQ(EaseCurve::Linear(0.0f, 2.0f, 1.5f), 3.0f);
    EXPECT_FLOAT_EQ(EaseCurve::InQuad(0.0f, 1.0f, 1.5f), 2.25f);
    EXPECT_FLOAT_EQ(EaseCurve::Linear(1.0f, 2.0f, -1.0f), 0.0f);
    // 2^(10 * (2 - 1)) is 1024, so a clamp at 1 would show up as a result of 1.
    EXPECT_FLOAT_EQ(EaseCurve::InExpo(0.0f, 1.0f, 2.0f), 1024.0f);
}

TEST(EaseCurve, CircularCurvesGiveNaNWhereTheRootIsOfANegativeNumber) {
    EXPECT_TRUE(std::isnan(EaseCurve::InCirc(0.0f, 1.0f, 2.0f)));
    EXPECT_TRUE(std::isnan(EaseCurve::OutCirc(0.0f, 1.0f, -1.0f)));
    // The in-out form doubles t first: -0.75 becomes -1.5, and 1 - 2.25 is negative. The 1.75
    // below mirrors it, as 3.5 - 2 = 1.5.
    EXPECT_TRUE(std::isnan(EaseCurve::InOutCirc(0.0f, 1.0f, -0.75f)));
    EXPECT_TRUE(std::isnan(EaseCurve::InOutCirc(0.0f, 1.0f, 1.75f)));
}

TEST(EaseCurve, OutBounceArcsTouchTheEndAtTheirEdgesAndDipBetween) {
    struct Point {
        float t;
        float value;
    };
    // Only gives nextafter its direction: the neighbour below each split is computed by the
    // earlier arc, the split itself by the later one, and both must reach 1.
    const float before = -std::numeric_limits<float>::infinity();
    const Point points[] = {
        // edges between arcs, on and just below the split
        {1.0f / 2.75f, 1.0f}, {std::nextafter(1.0f / 2.75f, before), 1.0f},
        {2.0f / 2.75f, 1.0f}, {std::nextafter(2.0f / 2.75f, before), 1.0f},
        {2.5f / 2.75f, 1.0f}, {std::nextafter(2.5f / 2.75f, before), 1.0f},
        // the bottom of the second, third and fourth arcs
        {1.5f / 2.75f, 0.75f}, {2.25f / 2.75f, 0.9375f}, {2.625f / 2.75f, 0.984375f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.t);
        EXPECT_NEAR(EaseCurve::OutBounce(0.0f, 1.0f, p.t), p.value, 1e-6);
        // The same point over a span of 8, with the tolerance scaled by 8 too: a value of 0.75
        // becomes -3 + 6 = 3.
        EXPECT_NEAR(EaseCurve::OutBounce(-3.0f, 5.0f, p.t), -3.0f + 8.0f * p.value, 8e-6);
    }
    // Each edge is a peak: the arcs on both sides fall away from it.
    for (float edge : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        const float peak = EaseCurve::OutBounce(0.0f, 1.0f, edge);
        // The shallowest fall is just after 2.5/2.75, where a step of 0.01 loses about 0.006, so
        // the 0.005 margin cannot be raised much.
        EXPECT_LT(EaseCurve::OutBounce(0.0f, 1.0f, edge - 0.01f), peak - 0.005f) << edge;
        EXPECT_LT(EaseCurve::OutBounce(0.0f, 1.0f, edge + 0.01f), peak - 0.005f) << edge;
    }
}

TEST(EaseCurve, BouncesStayInsideTheSpanWhileBackAndElasticLeaveIt) {
    using enum Quenlar::EaseType;
    const std::set<Quenlar::EaseType> bounces{InBounce, OutBounce, InOutBounce};
    const std::set<Quenlar::EaseType> overshooting{InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic};
    for (const EaseCase& c : kEaseCases) {
        if (!bounces.count(c.type) && !overshooting.count(c.type)) continue;
        for (Span span : kSpans) {
            // On a falling span `from` is the larger number, so the bounds are sorted first.
            const float low = std::min(span.from, span.to);
            const float high = std::max(span.from, span.to);
            bool leaves = false;
            for (float t : ProgressGrid()) {
                const float value = c.ease(span.from, span.to, t);
                if (bounces.count(c.type)) {
                    EXPECT_GE(value, low - Tolerance(span)) << c.name << " t=" << t;
                    EXPECT_LE(value, high + Tolerance(span)) << c.name << " t=" << t;
                }
                // The margin of 1e-3 is about ten times the largest Tolerance of these spans, so
                // rounding alone never counts as leaving.
                leaves = leaves || value < low - 1e-3f || value > high + 1e-3f;
            }
            // Works in both directions: back and elastic curves must leave the span at some grid
            // point, and bounces must not.
            EXPECT_EQ(leaves, overshooting.count(c.type) == 1) << c.name;
        }
    }
}

TEST(EaseCurve, BackDipsBelowTheStartBeforeRising) {
    EXPECT_FLOAT_EQ(EaseCurve::InBack(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseCurve::InBack(0.0f, 1.0f, 0.5f), -0.0876975f);
}

TEST(EaseCurve, InOutElasticMeetsInTheMiddle) {
    for (Span span : kSpans) {
        const float middle = span.from + (span.to - span.from) / 2;
        EXPECT_NEAR(EaseCurve::InOutElastic(span.from, span.to, 0.5f), middle, Tolerance(span));
        // The float just below 0.5 still belongs to the first half, so a jump between the two
        // formulas would show here.
        EXPECT_NEAR(EaseCurve::InOutElastic(span.from, span.to, std::nextafter(0.5f, 0.0f)), middle, Tolerance(span));
    }
}

TEST(EaseCurveSend, ResolvesEveryNameToItsFunction) {
    for (const EaseCase& c : kEaseCases) {
        for (Span span : kSpans) {
            // At -0.1 and 1.1 some circular curves return NaN, which is why the comparison is by
            // bits.
            for (float t : {-0.1f, 0.0f, 0.2f, 0.5f, 0.7f, 1.0f, 1.1f}) {
                EXPECT_TRUE(SameBits(EaseCurve::Send(span.from, span.to, t, c.name), c.ease(span.from, span.to, t)))
                    << c.name << " t=" << t;
            }
        }
    }
}

TEST(EaseCurveSend, UnknownNameThrowsNamingIt) {
    // Lookup is exact: case, surrounding blanks and extra letters all count, and a number is not
    // taken as an index.
    const std::string_view wrong[] = {
        "inQuad", "inquad", "INQUAD", "InQUad", "", " Linear", "Linear ", "InOutQuadd",
        "Send", "EaseCurve", "InQuad\n", "23",
    };
    for (std::string_view name : wrong) {
        SCOPED_TRACE(std::string(name));
        try {
            EaseCurve::Send(0.0f, 1.0f, 0.5f, name);
            // Reached only if Send returns normally. An exception of another type leaves the loop
            // and fails the test.
            ADD_FAILURE() << "no exception";
        } catch (const EaseNotFound& error) {
            EXPECT_EQ(error.name(), name);
            EXPECT_NE(std::string(error.what()).find("\"" + std::string(name) + "\""), std::string::npos);
        }
    }
    // EXPECT_THROW also accepts derived types, so this holds EaseNotFound to being an
    // std::invalid_argument.
    EXPECT_THROW(EaseCurve::Send(0.0f, 1.0f, 0.5f, "outBounce"), std::invalid_argument);
}

}  // namespace
