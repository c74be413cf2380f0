#pragma once
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"

/// A colour of four bytes, the form in which textures keep their pixels.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    /// Each channel clamped to 0 … 1 and rounded to the nearest byte.
    static Color32 FromColor(const Color& color) {
        return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend bool operator==(const Color32&, const Color32&) = default;

private:
    static uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }
};
