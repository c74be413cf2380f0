#pragma once

/// Where a finger is in its contact with the screen, as seen in one frame.
enum class TouchPhase {
    Began,       ///< the finger touched the screen in this frame
    Moved,       ///< the finger moved since the previous frame
    Stationary,  ///< the finger is down and did not move since the previous frame
    Ended,       ///< the finger left the screen in this frame (last frame it is reported)
    Canceled,    ///< the system took the contact away in this frame (last frame it is reported)
};
