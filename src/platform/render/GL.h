#pragma once

/// Global switches of the graphics device.
class GL {
public:
    /// When set, front and back faces swap for culling (a mirrored view keeps its
    /// visible faces). Back ends read it at each draw.
    static bool invertCulling();
    static void SetInvertCulling(bool inverted);
};
