#pragma once
#include <string>

template <class T>
class TypeBuilder;

/// What FocusPoint_Manager remembers of one switched-off focus point.
struct FocusPointData {
    /// The name of the point's scene object; for reading only, points are matched by
    /// position.
    std::string fp_name;
    /// The point's Activate before the switch-off.
    bool fb_isactivate = false;

    static void Reflect(TypeBuilder<FocusPointData>& type);
};
