#pragma once
#include "platform/input/TouchPhase.h"
#include "platform/math/Vector2.h"

/// One finger on the screen in the current frame. Positions are in screen pixels from the
/// bottom-left corner.
struct Touch {
    /// Stays the same for the whole contact, from Began to Ended or Canceled.
    int fingerId = 0;
    Vector2 position;
    /// Movement since the previous frame; zero in the frame the finger began.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};
