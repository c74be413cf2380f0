#pragma once
#include <string>

#include "platform/math/Vector3.h"

/// The one text form of a vector in read-outs: "(x, y, z)" with one decimal each, as in
/// "(0.0, 330.0, 12.5)". A value that rounds to zero reads "0.0", never "-0.0".
class VectorText {
public:
    static std::string Format(const Vector3& vector);
};
