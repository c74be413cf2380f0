#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quenlar {

/// The easing kinds; each enumerator's name is the name of its function in EaseCurve.
enum class EaseType : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuart = 7,
    OutQuart = 8,
    InOutQuart = 9,
    InQuint = 10,
    OutQuint = 11,
    InOutQuint = 12,
    InSine = 13,
    OutSine = 14,
    InOutSine = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InBounce = 22,
    OutBounce = 23,
    InOutBounce = 24,
    InElastic = 25,
    OutElastic = 26,
    InOutElastic = 27,
    InBack = 28,
    OutBack = 29,
    InOutBack = 30,
};

/// Enumerator names, indexed by value.
inline constexpr std::array<std::string_view, 31> kEaseTypeNames{
    "Linear",
    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",
    "InSine",    "OutSine",    "InOutSine",
    "InExpo",    "OutExpo",    "InOutExpo",
    "InCirc",    "OutCirc",    "InOutCirc",
    "InBounce",  "OutBounce",  "InOutBounce",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack",    "OutBack",    "InOutBack",
};

/// The enumerator name of `type`, or its decimal value when it has no enumerator.
inline std::string EaseTypeName(EaseType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (value >= 0 && value < static_cast<std::int32_t>(kEaseTypeNames.size())) {
        return std::string(kEaseTypeNames[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

}  // namespace Quenlar
