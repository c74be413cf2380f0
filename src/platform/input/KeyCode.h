#pragma once

/// The keyboard keys the desktop viewer reads.
enum class KeyCode {
    None,
    Escape,
    R,
    F,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
};
