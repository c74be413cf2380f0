#pragma once

/// What a FocusRay sees. The ray itself enters only NotDetecting and Selecting.
enum class FocusEnum {
    NotDetecting = 0,
    Close = 1,
    Selecting = 2,
};
