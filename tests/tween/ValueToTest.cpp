/*
 * Checks ValueTo::to, which picks an easing curve by its enum value: each kind against the
 * function listed for it in kEaseCases, and values without an enumerator against the exception
 * they raise.
 */
#include "tween/ValueTo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tween/EaseCases.h"
#include "tween/EaseNotFound.h"

namespace {

using Quenlar::EaseType;
using Quenlar::ValueTo;

TEST(ValueTo, EveryKindEvaluatesTheCurveOfTheSameName) {
    for (const EaseCase& c : kEaseCases) {
        for (float time : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
            // Compared exactly, since both sides should run the same curve; the second range falls
            // instead of rising.
            EXPECT_EQ(ValueTo::to(-5.0f, 5.0f, time, c.type), c.ease(-5.0f, 5.0f, time)) << c.name << " " << time;
            EXPECT_EQ(ValueTo::to(2.0f, -4.0f, time, c.type), c.ease(2.0f, -4.0f, time)) << c.name << " " << time;
        }
    }
}

TEST(ValueTo, TimeIsProgressNotDuration) {
    EXPECT_FLOAT_EQ(ValueTo::to(-5.0f, 5.0f, 1.0f, EaseType::InBack), 5.0f);
    EXPECT_FLOAT_EQ(ValueTo::to(0.0f, 10.0f, 0.5f, EaseType::Linear), 5.0f);
}

TEST(ValueTo, KindWithoutEnumeratorThrowsWithItsValue) {
    // 31 is the first value past the last enumerator, and the negative ones would slip through a
    // check of the upper bound alone.
    for (std::int32_t value : {31, -1, 1000, std::numeric_limits<std::int32_t>::min()}) {
        const std::string digits = std::to_string(value);
        SCOPED_TRACE(digits);
        try {
            ValueTo::to(0.0f, 1.0f, 0.5f, static_cast<EaseType>(value));
            ADD_FAILURE() << "no exception";
        } catch (const EaseNotFound& error) {
            EXPECT_EQ(error.name(), digits);
            EXPECT_NE(std::string(error.what()).find(digits), std::string::npos);
        }
    }
}

}  // namespace
