/*
 * Checks the easing curves against values worked out independently and against the symmetries that
 * tie them together. One table gives each curve's value at the halfway point, another groups the
 * curves into in, out and in-out families, and the tests walk these tables through EaseEvaluate.
 * Further tests sample every curve for jumps, check clamping and the default, and compare the
 * registered enumerator names with the enum. A new curve needs a row in the tables, because only
 * the continuity test finds curves by their number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/tweening/Ease.h"
#include "platform/tweening/TweeningTypes.h"

namespace {

struct EaseAtHalf {
    Ease ease;
    float atHalf;  // worked out from the curve's closed form
};

// The sine of 45 degrees, where the sine curves stand at t = 0.5. It must stay above the table,
// since globals of one file are initialized in order.
const float kSqrtHalf = std::sqrt(0.5f);

// An out value is 1 minus its in value, such as 0.9375 for OutQuart against 0.0625 for InQuart,
// and each in-out curve crosses 0.5 at the middle.
const std::vector<EaseAtHalf> kHalfway = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 1.0f - kSqrtHalf},
    {Ease::OutSine, kSqrtHalf},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},  // 2^-5
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.5f},
    {Ease::InElastic, -0.015625f},  // -2^-5 · sin(-23π/6): half a unit of the 2^-5 envelope
    {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
    {Ease::InBack, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // t²((s+1)t − s), below zero
    {Ease::OutBack, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
    {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},  // 1 − (7.5625 · (0.5 − 1.5/2.75)² + 0.75)
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

// Each in curve with its out curve, and whether the in-out curve is the in curve over
// its first half (back and elastic use their own overshoot and period for in-out).
struct Family {
    Ease in, out, inOut;
    bool inOutIsScaledIn;
};
const std::vector<Family> kFamilies = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

// Labels a failure with the enumerator's number, which needs no registered type names.
std::string NameOf(Ease ease) { return "ease #" + std::to_string(static_cast<int>(ease)); }

// The ends are compared exactly, so a finished animation lands on its target with no rounding left
// over; only the halfway value gets a tolerance.
TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsHalfwayValue) {
    for (const EaseAtHalf& row : kHalfway) {
        SCOPED_TRACE(NameOf(row.ease));
        EXPECT_EQ(EaseEvaluate(row.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(row.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseEvaluate(row.ease, 0.5f), row.atHalf, 1e-5f);
    }
}

TEST(EaseTest, OutCurvesMirrorInCurvesAndInOutJoinsThem) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(NameOf(family.in));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(EaseEvaluate(family.out, t), 1.0f - EaseEvaluate(family.in, 1.0f - t), 1e-5f) << "t " << t;
            EXPECT_NEAR(EaseEvaluate(family.inOut, t), 1.0f - EaseEvaluate(family.inOut, 1.0f - t), 1e-5f)
                << "t " << t;
            // The first half is the in curve at double speed and half height: InOutQuad(0.3) =
            // InQuad(0.6) / 2 = 0.18. The second half then follows from the symmetry checked
            // above.
            if (family.inOutIsScaledIn && t < 0.5f) {
                EXPECT_NEAR(EaseEvaluate(family.inOut, t), EaseEvaluate(family.in, 2.0f * t) / 2.0f, 1e-5f)
                    << "t " << t;
            }
        }
    }
}

TEST(EaseTest, InOutBackAndElasticUseTheirOwnOvershootAndPeriod) {
    // InBack(0.5) / 2 with overshoot 1.70158 × 1.525, InElastic(0.5) / 2 with period 0.45.
    EXPECT_NEAR(EaseEvaluate(Ease::InOutBack, 0.25f), 0.0625f * (1.0f - 1.70158f * 1.525f), 1e-5f);
    // At t = 0.25 the inner curve is at 0.5, so the sine's argument uses 0.5 plus a quarter of the
    // period, 0.5 + 0.1125 = 0.6125. The envelope 2^-5, halved, gives the 1/64.
    EXPECT_NEAR(EaseEvaluate(Ease::InOutElastic, 0.25f), std::sin(0.6125f * 2.0f * 3.14159265f / 0.45f) / 64.0f,
                1e-5f);
}

TEST(EaseTest, EveryCurveIsContinuous) {
    // A jump shows as a step far larger than both its neighbours; the exponential and
    // elastic curves' exact ends differ from their formulas by less than the floor.
    constexpr int kSteps = 10000;
    // Walks the enum by number, so it relies on the curves being numbered without gaps and on
    // InOutBounce being the last.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        SCOPED_TRACE(NameOf(ease));
        std::vector<float> steps;
        for (int i = 0; i < kSteps; ++i)
            steps.push_back(std::abs(EaseEvaluate(ease, float(i + 1) / kSteps) - EaseEvaluate(ease, float(i) / kSteps)));
        // The first and last steps are left out because each lacks a neighbour on one side.
        for (int i = 1; i + 1 < kSteps; ++i) {
            const float neighbours = std::max(steps[i - 1], steps[i + 1]);
            // For Linear each step is about 0.0001, so the limit is about 0.0024: a jump of one
            // hundredth would fail.
            ASSERT_LE(steps[i], 4.0f * neighbours + 2e-3f) << "at t " << float(i) / kSteps;
        }
    }
}

// Clamping applies to progress, not to the result: curves such as OutBack may still leave the
// range from 0 to 1 on the way.
TEST(EaseTest, ProgressOutsideZeroToOneIsClampedAndUnsetIsTheDefault) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (float t : {0.2f, 0.5f, 0.8f}) EXPECT_EQ(EaseEvaluate(Ease::Unset, t), EaseEvaluate(Ease::OutQuad, t));
    EXPECT_EQ(EaseEvaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EaseEvaluate(Ease::InElastic, 2.0f), 1.0f);
}

TEST(EaseTest, SceneDataNamesEveryEaseByItsEnumerator) {
    // Registration has to come before the lookup, which would otherwise depend on another test
    // having run first.
    RegisterTweeningTypes();
    const TypeInfo* info = TypeRegistry::Global().Of<Ease>();
    ASSERT_NE(info, nullptr);
    const std::vector<std::pair<std::string, Ease>> samples = {
        {"Unset", Ease::Unset}, {"Linear", Ease::Linear}, {"OutQuart", Ease::OutQuart},
        {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce}};
    for (const auto& [name, ease] : samples) {
        // No enumerator is -1, so a lookup that leaves the value untouched is noticed.
        int value = -1;
        EXPECT_TRUE(info->EnumValue(name, value)) << name;
        EXPECT_EQ(value, static_cast<int>(ease)) << name;
    }
    // The count matches only if the registered names cover the whole enum, numbered from zero to
    // InOutBounce without gaps.
    EXPECT_EQ(info->Enumerators().size(), static_cast<size_t>(Ease::InOutBounce) + 1);
}

}  // namespace
