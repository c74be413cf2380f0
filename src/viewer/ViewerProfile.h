#pragma once
#include "platform/math/Vector2.h"

/// The optics of the head-mounted viewer the phone sits in, and the size of the phone
/// screen the window stands for. Lengths in metres. Default() is a common folded-card
/// viewer, built in (no viewer code is scanned).
///
/// The lenses magnify with a pincushion distortion; the picture on the screen is drawn
/// with the opposite, barrel distortion so that the eye sees it straight. A point of the
/// screen seen at tangent-angle p from the lens axis shows what the eye's camera sees at
/// p · (1 + k1·|p|² + k2·|p|⁴).
struct ViewerProfile {
    float screenToLensDistance = 0.039f;
    /// Between the two lens centres; the eyes' cameras sit this far apart, too.
    float interLensDistance = 0.0639f;
    /// From the bottom edge of the screen (the viewer's tray) up to the lens centres.
    float trayToLensDistance = 0.035f;
    float k1 = 0.34f;
    float k2 = 0.55f;
    /// The largest angle from the lens axis that the lenses show, degrees.
    float fieldOfViewLimit = 40.0f;
    /// Width of the phone's screen; its height follows from the window's shape.
    float screenWidth = 0.110f;

    static const ViewerProfile& Default();

    /// The tangent-angle in the eye's picture that the screen shows at `screenTangent`.
    Vector2 Distort(const Vector2& screenTangent) const;
};
