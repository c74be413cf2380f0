#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

template <class T>
class TypeBuilder;

/// Steps a window's tint through five levels, 0 to 4 and round again: each step tweens
/// the colour of the sprite renderer on its own object to the level's colour over one
/// second, linearly. A step taken while the previous tween still runs takes over from
/// where that one left the colour.
///
/// A level without a colour (LevelofColor holds fewer than five, or Level was set out of
/// range) is logged and its tween skipped; the level still advances.
class WindowColorController : public Component {
public:
    static constexpr int kLevels = 5;
    static constexpr float kTintTime = 1.0f;

    // Scene data.
    /// Current tint level, 0 to 4.
    int Level = 0;
    /// Tint per level; needs at least five entries.
    std::vector<Color> LevelofColor;

    void AddLevel();

    static void Reflect(TypeBuilder<WindowColorController>& type);

private:
    bool HasColor(int level) const;
};
