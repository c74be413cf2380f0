#pragma once
#include <cstdint>

namespace Quenlar {

/// What kind of member a ValueToAction animates.
enum class ValueType : std::int32_t {
    _float = 0,        ///< a single float (or double) field or property
    _float_array = 1,  ///< one element of a float-array field
    other = 2,         ///< one float field inside a compound value (e.g. the x of a vector)
};

}  // namespace Quenlar
